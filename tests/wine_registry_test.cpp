// The registry calls answered from a Wine prefix's system.reg: handles, sizes, text conversion,
// and GetKeyValue's 1024-byte buffer on top of them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "sysinfo/launcher.h"
#include "sysinfo/wine_registry.h"

namespace pelko::sysinfo {
namespace {

using namespace std::string_literals;
using pelko::testing::TempDir;

class WineRegistryTest : public ::testing::Test {
protected:
    void writeRegistry(const std::string& body) {
        std::ofstream(dir_.path() / "system.reg", std::ios::binary)
            << "WINE REGISTRY Version 2\n\n[Software\\\\Test] 1\n"
            << body;
    }

    // The value as the 8-bit query hands it out; fails the test when the query fails.
    std::string query(const std::string& name, std::uint32_t& type) {
        KeyHandle key = 0;
        EXPECT_EQ(registry_.openKey(kHKeyLocalMachine, "SOFTWARE\\TEST", 0, kKeyAccess, key),
                  kErrorSuccess);
        std::vector<char> buffer(64, '\x7f');
        std::uint32_t size = 64;
        EXPECT_EQ(registry_.queryValue(key, name, type, buffer.data(), size), kErrorSuccess);
        EXPECT_EQ(registry_.closeKey(key), kErrorSuccess);
        return {buffer.data(), std::min<std::size_t>(size, buffer.size())};
    }

    TempDir dir_;
    WineRegistry registry_{dir_.path()};
};

struct NarrowCase {
    const char* name;
    std::string line;
    std::uint32_t type;
    std::string bytes;
};

void PrintTo(const NarrowCase& c, std::ostream* os) {
    *os << c.name;
}

class WineRegistryNarrowCases : public WineRegistryTest,
                                public ::testing::WithParamInterface<NarrowCase> {};

TEST_P(WineRegistryNarrowCases, HandsOutTextAsUtf8AndOtherValuesByteForByte) {
    const NarrowCase& c = GetParam();
    writeRegistry(c.line + "\n");
    std::uint32_t type = 0xFFFF;
    EXPECT_EQ(query("V", type), c.bytes);
    EXPECT_EQ(type, c.type);
}

INSTANTIATE_TEST_SUITE_P(
    Wine, WineRegistryNarrowCases,
    ::testing::Values(
        NarrowCase{"text_with_closing_zero", R"("V"="C:\\x.exe")", kRegSz, "C:\\x.exe\0"s},
        NarrowCase{"umlaut_and_euro", R"("V"="\xfc\x20ac")", kRegSz, "\xc3\xbc\xe2\x82\xac\0"s},
        NarrowCase{"text_stored_without_zero", R"("V"=hex(1):41,00,42,00)", kRegSz, "AB"},
        NarrowCase{"odd_last_byte_dropped", R"("V"=hex(1):41,00,42)", kRegSz, "A"},
        NarrowCase{"lone_surrogate", R"("V"="a\xd800b")", kRegSz, "a?b\0"s},
        NarrowCase{"expandable_text", R"("V"=str(2):"%x%")", kRegExpandSz, "%x%\0"s},
        NarrowCase{"text_list", R"("V"=str(7):"a\0b\0")", kRegMultiSz, "a\0b\0\0"s},
        NarrowCase{"number", R"("V"=dword:12345678)", kRegDword, "\x78\x56\x34\x12"},
        NarrowCase{"bytes_unconverted", R"("V"=hex:41,00,ff)", kRegBinary, "A\0\xff"s},
        NarrowCase{"no_bytes", R"("V"=hex:)", kRegBinary, ""}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(WineRegistryTest, SizeGoesInAsCapacityAndComesBackAsTheValuesSize) {
    writeRegistry("\"V\"=\"abcd\"\n");  // 5 bytes with the closing zero
    KeyHandle key = 0;
    ASSERT_EQ(registry_.openKey(kHKeyLocalMachine, "Software\\Test", 0, kKeyAccess, key), 0);
    std::uint32_t type = 0;
    for (const std::uint32_t capacity : {0u, 4u, 5u, 6u}) {
        SCOPED_TRACE(capacity);
        std::string buffer(8, '#');
        std::uint32_t size = capacity;
        const RegResult result = registry_.queryValue(key, "V", type, buffer.data(), size);
        EXPECT_EQ(result, capacity < 5 ? kErrorMoreData : kErrorSuccess);
        EXPECT_EQ(size, 5u);
        EXPECT_EQ(buffer, capacity < 5 ? "########" : "abcd\0###"s) << "wrote beyond the value";
    }
    std::uint32_t size = 0;
    EXPECT_EQ(registry_.queryValue(key, "V", type, nullptr, size), kErrorSuccess);
    EXPECT_EQ(size, 5u) << "a query without a buffer tells the size";
    EXPECT_EQ(registry_.closeKey(key), kErrorSuccess);
}

TEST_F(WineRegistryTest, HandlesAndArgumentsFollowTheRegistryCalls) {
    writeRegistry("\"V\"=\"x\"\n[Software\\\\Test\\\\Sub] 1\n\"W\"=\"y\"\n");
    KeyHandle test = 0;
    KeyHandle sub = 0;
    KeyHandle unused = 0;
    std::uint32_t type = 0;
    std::uint32_t size = 8;
    char buffer[8] = {};
    EXPECT_EQ(registry_.openKey(0x80000001, "Software\\Test", 0, kKeyAccess, unused),
              kErrorInvalidHandle)
        << "only the machine part is there";
    EXPECT_EQ(registry_.openKey(kHKeyLocalMachine, "Software\\Test", 8, kKeyAccess, unused),
              kErrorInvalidParameter);
    ASSERT_EQ(registry_.openKey(kHKeyLocalMachine, "Software\\Test", 0, kKeyAccess, test), 0);
    ASSERT_EQ(registry_.openKey(test, "SUB", 0, kKeyAccess, sub), 0) << "below an open key";
    EXPECT_NE(test, sub);
    EXPECT_EQ(registry_.queryValue(sub, "w", type, buffer, size), kErrorSuccess);
    EXPECT_EQ(registry_.queryValue(sub, "V", type, buffer, size), kErrorFileNotFound);
    EXPECT_EQ(registry_.closeKey(sub), kErrorSuccess);
    EXPECT_EQ(registry_.closeKey(sub), kErrorInvalidHandle);
    EXPECT_EQ(registry_.queryValue(sub, "W", type, buffer, size), kErrorInvalidHandle);
    EXPECT_EQ(registry_.closeKey(test), kErrorSuccess);
}

TEST_F(WineRegistryTest, KeyPathsThatNameNoKey) {
    writeRegistry("\"V\"=\"x\"\n");
    for (const std::string path : {"Software\\Tes", "Software\\Test\\Sub", "\\Software\\Test",
                                   "Software\\Test\\", "Software\\\\Test", "Software\xff"}) {
        SCOPED_TRACE(path);
        KeyHandle key = 0;
        EXPECT_EQ(registry_.openKey(kHKeyLocalMachine, path, 0, kKeyAccess, key),
                  kErrorFileNotFound);
    }
}

TEST(WineRegistry, WithoutARegistryFileEveryKeyIsMissing) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "folder_as_file");
    std::filesystem::create_directory(dir.path() / "folder_as_file" / "system.reg");
    for (const std::filesystem::path& prefix :
         {std::filesystem::path(), dir.path() / "missing", dir.path() / "folder_as_file"}) {
        SCOPED_TRACE(prefix);
        WineRegistry registry(prefix);
        KeyHandle key = 0;
        EXPECT_EQ(registry.openKey(kHKeyLocalMachine, "Software", 0, kKeyAccess, key),
                  kErrorFileNotFound);
    }
}

TEST_F(WineRegistryTest, GetKeyValueReadsUpTo1024BytesOfUtf8) {
    const std::string fits(1023, 'a');  // with its closing zero 1024 bytes
    const std::string umlauts(511, 'a');
    writeRegistry("\"Fits\"=\"" + fits + "\"\n\"Over\"=\"" + fits + "a\"\n\"Wide\"=\"" + umlauts +
                  "\\xfc\\xfc\"\n");  // 511 + 2 * 2 + 1 = 516 bytes, 514 units
    std::string keyVal;
    EXPECT_TRUE(GetKeyValue(registry_, kHKeyLocalMachine, "Software\\Test", "Fits", keyVal));
    EXPECT_EQ(keyVal, fits);
    EXPECT_FALSE(GetKeyValue(registry_, kHKeyLocalMachine, "Software\\Test", "Over", keyVal));
    EXPECT_EQ(keyVal, "");
    EXPECT_TRUE(GetKeyValue(registry_, kHKeyLocalMachine, "Software\\Test", "Wide", keyVal));
    EXPECT_EQ(keyVal, umlauts + "\xc3\xbc\xc3\xbc");
}

}  // namespace
}  // namespace pelko::sysinfo
