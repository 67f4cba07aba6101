// Reading Wine's registry text: the forms Wine writes, and files that are broken or hostile.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <streambuf>
#include <string>

#include "sysinfo/registry.h"
#include "sysinfo/wine_reg_file.h"

namespace pelko::sysinfo {
namespace {

using namespace std::string_literals;

// The start of a system.reg as Wine writes it, and the key the cases look in.
const std::string kHead =
    "WINE REGISTRY Version 2\n;; All keys relative to REGISTRY\\\\Machine\n\n#arch=win64\n\n";
const std::string kKey = "[Software\\\\Test] 1797063600\n#time=1dd8a1194ba9082\n";

StoredValue Units(std::uint32_t type, std::u16string_view units) {
    StoredValue value{type, {}};
    for (const char16_t unit : units) {
        value.bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        value.bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return value;
}

KeyScan Scan(const std::string& file, std::u16string_view key = u"Software\\Test",
             std::u16string_view value = u"V") {
    std::istringstream in(file);
    return ScanWineRegistry(in, key, value);
}

struct FileCase {
    const char* name;
    std::string file;
    bool keyFound;
    std::optional<StoredValue> value;
};

void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.name;
}

class WineRegFileCases : public ::testing::TestWithParam<FileCase> {};

TEST_P(WineRegFileCases, FindsTheKeyAndReadsTheValue) {
    const FileCase& c = GetParam();
    const KeyScan scan = Scan(c.file);
    EXPECT_EQ(scan.keyFound, c.keyFound);
    EXPECT_EQ(scan.value, c.value);
}

INSTANTIATE_TEST_SUITE_P(
    WrittenByWine, WineRegFileCases,
    ::testing::Values(
        FileCase{"text",
                 kHead + kKey +
                     R"("V"="C:\\windows\\msinfo32.exe")"
                     "\n",
                 true, Units(kRegSz, u"C:\\windows\\msinfo32.exe\0"s)},
        FileCase{"escaped_characters",
                 kHead + kKey +
                     R"("V"="q\"t\" \\ \[\] \a\b\e\f\n\r\t\v")"
                     "\n",
                 true, Units(kRegSz, u"q\"t\" \\ [] \a\b\x1b\f\n\r\t\v\0"s)},
        // Wine pads \x to four digits when a hexadecimal digit follows.
        FileCase{"hexadecimal_escapes",
                 kHead + kKey +
                     R"("V"="\xfc\x00fcab\x20ac1\xd83d\xde00x")"
                     "\n",
                 true, Units(kRegSz, u"\u00fc\u00fcab\u20ac1\U0001F600x\0"s)},
        // ... and octal escapes to three digits when an octal digit follows.
        FileCase{"octal_escapes",
                 kHead + kKey +
                     R"("V"="A\0\1\0007\777")"
                     "\n",
                 true,
                 Units(kRegSz,
                       u"A\0\1\0"
                       u"7\u01ff\0"s)},
        FileCase{"raw_utf8", kHead + kKey + "\"V\"=\"\xc3\xbc\xe2\x82\xac\"\n", true,
                 Units(kRegSz, u"\u00fc\u20ac\0"s)},
        FileCase{"empty_text",
                 kHead + kKey +
                     R"("V"="")"
                     "\n",
                 true, Units(kRegSz, u"\0"s)},
        FileCase{"text_of_type_2",
                 kHead + kKey +
                     R"("V"=str(2):"%SystemRoot%\\x")"
                     "\n",
                 true, Units(kRegExpandSz, u"%SystemRoot%\\x\0"s)},
        FileCase{"text_of_type_7",
                 kHead + kKey +
                     R"("V"=str(7):"a\0b\0")"
                     "\n",
                 true, Units(kRegMultiSz, u"a\0b\0\0"s)},
        FileCase{"number", kHead + kKey + "\"V\"=dword:12345678\n", true,
                 StoredValue{kRegDword, {0x78, 0x56, 0x34, 0x12}}},
        FileCase{"short_number", kHead + kKey + "\"V\"=dword:2a\n", true,
                 StoredValue{kRegDword, {0x2a, 0, 0, 0}}},
        FileCase{"bytes", kHead + kKey + "\"V\"=hex:01,02,ff\n", true,
                 StoredValue{kRegBinary, {0x01, 0x02, 0xff}}},
        FileCase{"no_bytes", kHead + kKey + "\"V\"=hex:\n", true, StoredValue{kRegBinary, {}}},
        FileCase{"bytes_of_a_type_over_two_lines",
                 kHead + kKey + "\"V\"=hex(1):41,00,\\\n  42,00,00,00\n", true,
                 Units(kRegSz, u"AB\0"s)},
        FileCase{"bytes_of_type_b", kHead + kKey + "\"V\"=hex(b):01,02,03,04,05,06,07,08\n", true,
                 StoredValue{0xb, {1, 2, 3, 4, 5, 6, 7, 8}}},
        FileCase{"crlf_line_ends",
                 "WINE REGISTRY Version 2\r\n[Software\\\\Test] 1\r\n\"V\"=\"x\"\r\n", true,
                 Units(kRegSz, u"x\0"s)},
        FileCase{"names_in_any_case", kHead + "[SOFTWARE\\\\test] 1\n\"v\"=\"x\"\n", true,
                 Units(kRegSz, u"x\0"s)},
        FileCase{"other_keys_ignored",
                 kHead + "[Software\\\\Other] 1\n\"V\"=\"no\"\n" + kKey + "\"V\"=\"yes\"\n" +
                     "[Software\\\\Test\\\\Sub] 1\n\"V\"=\"no\"\n",
                 true, Units(kRegSz, u"yes\0"s)},
        FileCase{"last_entry_counts",
                 kHead + kKey + "\"V\"=\"first\"\n\"V\"=\"second\"\n" + kKey + "\"V\"=\"last\"\n",
                 true, Units(kRegSz, u"last\0"s)},
        FileCase{"junk_lines_before_the_key",
                 kHead + "\x01\x02\xff\n[\n[\\q]\n]]\n\"\n@\n\0\0\0\n"s + kKey + "\"V\"=\"x\"\n",
                 true, Units(kRegSz, u"x\0"s)},
        FileCase{"key_found_through_a_key_below_it",
                 kHead + "[Software\\\\Test\\\\Sub] 1\n\"V\"=\"x\"\n", true, std::nullopt},
        FileCase{"value_missing", kHead + kKey + "\"W\"=\"x\"\n", true, std::nullopt},
        FileCase{"key_missing", kHead + "[Software\\\\Other] 1\n\"V\"=\"x\"\n", false,
                 std::nullopt},
        FileCase{"longer_key_name", kHead + "[Software\\\\Testing] 1\n\"V\"=\"x\"\n", false,
                 std::nullopt},
        FileCase{"escaped_bracket_in_key_name", kHead + "[Software\\\\Test\\]x] 1\n\"V\"=\"x\"\n",
                 false, std::nullopt}),
    [](const auto& test) { return std::string(test.param.name); });

// Lines of our value that cannot be read in full: the value counts as absent, never half read.
INSTANTIATE_TEST_SUITE_P(
    Broken, WineRegFileCases,
    ::testing::Values(
        FileCase{"empty_file", "", false, std::nullopt},
        FileCase{"no_header", kKey + "\"V\"=\"x\"\n", false, std::nullopt},
        FileCase{"other_header", "WINE REGISTRY Version 1\n" + kKey + "\"V\"=\"x\"\n", false,
                 std::nullopt},
        FileCase{"text_not_closed", kHead + kKey + "\"V\"=\"abc\n", true, std::nullopt},
        FileCase{"junk_behind_text", kHead + kKey + "\"V\"=\"abc\"x\n", true, std::nullopt},
        FileCase{"unknown_escape",
                 kHead + kKey +
                     R"("V"="a\qb")"
                     "\n",
                 true, std::nullopt},
        FileCase{"hexadecimal_escape_without_digits",
                 kHead + kKey +
                     R"("V"="a\xg")"
                     "\n",
                 true, std::nullopt},
        FileCase{"text_ending_in_backslash", kHead + kKey + "\"V\"=\"abc\\\n\"W\"=\"x\"\n", true,
                 std::nullopt},
        FileCase{"not_utf8", kHead + kKey + "\"V\"=\"\xff\"\n", true, std::nullopt},
        FileCase{"utf8_cut_short", kHead + kKey + "\"V\"=\"\xc3\"\n", true, std::nullopt},
        FileCase{"number_of_nine_digits", kHead + kKey + "\"V\"=dword:123456789\n", true,
                 std::nullopt},
        FileCase{"number_without_digits", kHead + kKey + "\"V\"=dword:\n", true, std::nullopt},
        FileCase{"number_not_hexadecimal", kHead + kKey + "\"V\"=dword:1234567g\n", true,
                 std::nullopt},
        FileCase{"byte_of_one_digit", kHead + kKey + "\"V\"=hex:1,02\n", true, std::nullopt},
        FileCase{"byte_not_hexadecimal", kHead + kKey + "\"V\"=hex:0g\n", true, std::nullopt},
        FileCase{"bytes_without_comma", kHead + kKey + "\"V\"=hex:0102\n", true, std::nullopt},
        FileCase{"type_without_colon", kHead + kKey + "\"V\"=hex(7)41,00\n", true, std::nullopt},
        FileCase{"type_not_hexadecimal", kHead + kKey + "\"V\"=hex(zz):00\n", true, std::nullopt},
        FileCase{"type_too_long", kHead + kKey + "\"V\"=hex(123456789):00\n", true, std::nullopt},
        FileCase{"typed_text_without_quote", kHead + kKey + "\"V\"=str(2):abc\n", true,
                 std::nullopt},
        FileCase{"unknown_form", kHead + kKey + "\"V\"=qword:12\n", true, std::nullopt},
        FileCase{"name_without_equals", kHead + kKey + "\"V\" \"x\"\n", true, std::nullopt},
        FileCase{"name_not_closed", kHead + kKey + "\"V=\"x\"\n", true, std::nullopt},
        FileCase{"file_ends_inside_the_bytes", kHead + kKey + "\"V\"=hex:01,\\", true,
                 std::nullopt},
        // Wine joins the line after a "\" onto the bytes, whatever it looks like.
        FileCase{"value_line_swallowed_by_the_bytes_before",
                 kHead + kKey + "\"W\"=hex:01,\\\n\"V\"=\"x\"\n", true, std::nullopt},
        FileCase{"later_broken_entry_counts", kHead + kKey + "\"V\"=\"x\"\n\"V\"=\"y\n", true,
                 std::nullopt}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(WineRegFile, LinesBeyondTheLimitCountAsAbsentWithoutDisturbingTheRest) {
    const std::string huge(kMaxLineBytes + 10, 'x');
    // a huge text and huge bytes of our value
    EXPECT_EQ(Scan(kHead + kKey + "\"V\"=\"" + huge + "\"\n").value, std::nullopt);
    std::string bytes = "\"V\"=hex:";
    for (std::size_t i = 0; i < kMaxLineBytes / 3 + 10; ++i) {
        bytes += "00,\\\n  ";
    }
    EXPECT_EQ(Scan(kHead + kKey + bytes + "00\n").value, std::nullopt);
    // a huge key line hides the values below it
    EXPECT_FALSE(Scan(kHead + "[Software\\\\Test" + huge + "] 1\n\"V\"=\"x\"\n").keyFound);
    // huge lines elsewhere change nothing
    const KeyScan scan = Scan(kHead + "\"" + huge + "\"=\"x\"\n" + huge + "\n" + kKey +
                              "\"V\"=\"x\"\n\"W\"=\"" + huge + "\"\n");
    EXPECT_EQ(scan.value, Units(kRegSz, u"x\0"s));
}

TEST(WineRegFile, EveryCutOfAFileGivesTheValueOrAPartOfItOrNothing) {
    const std::string file = kHead + kKey + "\"A\"=\"x\"\n\"V\"=hex(7):41,00,\\\n  42,00,00,00\n";
    const StoredValue whole = Units(kRegMultiSz, u"AB\0"s);
    ASSERT_EQ(Scan(file).value, whole);
    int found = 0;
    for (std::size_t length = 0; length < file.size(); ++length) {
        SCOPED_TRACE(length);
        const std::optional<StoredValue> value = Scan(file.substr(0, length)).value;
        if (value) {
            ++found;
            EXPECT_EQ(value->type, whole.type);
            ASSERT_LE(value->bytes.size(), whole.bytes.size());
            EXPECT_TRUE(std::equal(value->bytes.begin(), value->bytes.end(), whole.bytes.begin()));
        }
    }
    EXPECT_GT(found, 0) << "no cut kept a value: the loop checked nothing";
}

// Endless input, as from a device posing as the registry file: a valid start, then more and
// more comment lines.
class EndlessRegistry final : public std::streambuf {
public:
    EndlessRegistry() : start_(kHead + kKey + "\"V\"=\"x\"\n") {
        setg(start_.data(), start_.data(), start_.data() + start_.size());
    }

protected:
    int_type underflow() override {
        filler_.assign(64 * 1024, '\n');
        setg(filler_.data(), filler_.data(), filler_.data() + filler_.size());
        return traits_type::to_int_type(filler_.front());
    }

private:
    std::string start_;
    std::string filler_;
};

TEST(WineRegFile, InputBeyondTheFileLimitHoldsNothing) {
    for (const std::uint64_t limit : {std::uint64_t{1}, std::uint64_t{1} << 20}) {
        SCOPED_TRACE(limit);
        EndlessRegistry endless;
        std::istream in(&endless);
        const KeyScan scan = ScanWineRegistry(in, u"Software\\Test", u"V", limit);
        EXPECT_FALSE(scan.keyFound);
        EXPECT_EQ(scan.value, std::nullopt);
    }
    const std::string file = kHead + kKey + "\"V\"=\"x\"\n";
    std::istringstream in(file);
    EXPECT_TRUE(ScanWineRegistry(in, u"Software\\Test", u"V", file.size()).value)
        << "a file of exactly the limit is read";
}

TEST(WineRegFile, UnnamedValueAndLatinLettersInAnyCase) {
    const std::string file = kHead + "[Software\\\\Caf\\xe9] 1\n@=\"default\"\n\"V\"=\"x\"\n";
    EXPECT_EQ(Scan(file, u"SOFTWARE\\CAF\u00c9", u"").value, Units(kRegSz, u"default\0"s));
    EXPECT_EQ(Scan(file, u"Software\\Caf\u00e9", u"v").value, Units(kRegSz, u"x\0"s));
    EXPECT_FALSE(Scan(file, u"Software\\Cafe", u"V").keyFound);
}

}  // namespace
}  // namespace pelko::sysinfo
