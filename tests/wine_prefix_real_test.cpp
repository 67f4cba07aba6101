// The launcher on a real Wine prefix, made by Wine itself while the tests run
// (make_wine_prefixes.sh): what Wine wrote, our reader must read. A stand-in `wine` first in
// the search path shows how the program would be started.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/stand_in_program.h"
#include "sysinfo/launcher.h"
#include "sysinfo/native_sysinfo.h"
#include "sysinfo/posix_program_start.h"
#include "sysinfo/wine_prefix.h"
#include "sysinfo/wine_registry.h"

namespace pelko::sysinfo {
namespace {

namespace fs = std::filesystem;
using pelko::testing::StandInProgram;
using pelko::testing::TempDir;

fs::path Prefixes() {
    const char* dir = std::getenv("PELKO_WINE_PREFIXES");
    return dir != nullptr ? fs::path(dir) : fs::path();
}

// Passes every start on and remembers the paths.
class RecordingStarter final : public ProgramStarter {
public:
    explicit RecordingStarter(ProgramStarter& inner) : inner_(inner) {}

    bool start(const std::string& path, int windowStyle) override {
        paths.push_back(path);
        return inner_.start(path, windowStyle);
    }

    std::vector<std::string> paths;

private:
    ProgramStarter& inner_;
};

class WinePrefixTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(Prefixes().empty()) << "PELKO_WINE_PREFIXES names no folder";
        ASSERT_TRUE(fs::exists(Prefixes() / "prefix" / "system.reg"));
    }

    // Runs StartSysInfo on one state of the prefix; returns the messages shown.
    std::vector<std::string> launch(const fs::path& prefix) {
        WineRegistry registry(prefix);
        WineFileSearch files(prefix);
        PosixProgramStarter posix(prefix, bin_.string());
        RecordingStarter starter(posix);
        std::vector<std::string> messages;
        StartSysInfo({registry,
                      files,
                      starter,
                      [&](std::string_view text) { messages.emplace_back(text); },
                      {}});
        started_ = starter.paths;
        return messages;
    }

    TempDir dir_;
    fs::path bin_ = dir_.path();
    StandInProgram wine_{bin_, "wine"};
    std::vector<std::string> started_;
};

TEST_F(WinePrefixTest, FreshPrefixHasTheKeyButNoPathSoTheMessageShows) {
    const fs::path fresh = Prefixes() / "fresh";
    WineRegistry registry(fresh);
    KeyHandle key = 0;
    ASSERT_EQ(registry.openKey(kHKeyLocalMachine, std::string(kPathKey), 0, kKeyAccess, key), 0)
        << "Wine spells the key \"MSInfo\"";
    registry.closeKey(key);

    EXPECT_EQ(launch(fresh), std::vector<std::string>{std::string(kNotAvailable)});
    EXPECT_TRUE(started_.empty());
}

TEST_F(WinePrefixTest, PathAddedByWineIsStartedThroughWine) {
    const fs::path prefix = Prefixes() / "with_path";
    EXPECT_TRUE(launch(prefix).empty());
    EXPECT_EQ(started_, std::vector<std::string>{"C:\\windows\\system32\\msinfo32.exe"});
    EXPECT_EQ(wine_.record(),
              (std::vector<std::string>{prefix.string(), "C:\\windows\\system32\\msinfo32.exe"}));
}

TEST_F(WinePrefixTest, FolderAddedByWineIsSearchedThroughTheDriveLinks) {
    const fs::path prefix = Prefixes() / "with_location";
    EXPECT_EQ(WineFileSearch(prefix).find("C:\\windows\\system32\\MSINFO32.EXE"), "msinfo32.exe");
    EXPECT_TRUE(launch(prefix).empty());
    EXPECT_EQ(started_, std::vector<std::string>{"C:\\windows\\system32\\MSINFO32.EXE"});
    EXPECT_EQ(wine_.record(),
              (std::vector<std::string>{prefix.string(), "C:\\windows\\system32\\MSINFO32.EXE"}));
}

TEST_F(WinePrefixTest, ValuesOfEveryKindAsWineWroteThem) {
    struct Case {
        const char* name;
        bool found;
        std::string keyVal;  // after the call; each call starts from "keep"
    };
    const Case cases[] = {
        {"Text", true, "C:\\Program Files\\Pelko \"Test\" \xc3\xbc\xe2\x82\xac"},
        {"Fits", true, std::string(1023, '0')},
        {"TooLong", false, ""},
        {"Number", true, "&hkeep12345678"},
        {"One", true, "&hkeep001"},
        {"Expandable", true, "keep"},
        {"Bytes", true, "keep"},
        {"Missing", false, ""},
    };
    WineRegistry registry(Prefixes() / "with_path");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string keyVal = "keep";
        EXPECT_EQ(GetKeyValue(registry, kHKeyLocalMachine, "software\\PELKO TEST", c.name, keyVal),
                  c.found);
        EXPECT_EQ(keyVal, c.keyVal);
    }
    std::string keyVal;
    EXPECT_THROW(
        GetKeyValue(registry, kHKeyLocalMachine, "SOFTWARE\\Pelko Test", "NoBytes", keyVal),
        std::out_of_range);
}

// What the dialog uses: the prefix from WINEPREFIX, the folders from PATH.
TEST_F(WinePrefixTest, NativeServicesFollowTheEnvironment) {
    const fs::path prefix = Prefixes() / "with_path";
    ASSERT_EQ(::setenv("WINEPREFIX", prefix.c_str(), 1), 0);
    ASSERT_EQ(::setenv("PATH", bin_.c_str(), 1), 0);
    NativeSysInfo native;
    int messages = 0;
    StartSysInfo(native.services([&](std::string_view) { ++messages; }));
    EXPECT_EQ(messages, 0);
    EXPECT_EQ(wine_.record(),
              (std::vector<std::string>{prefix.string(), "C:\\windows\\system32\\msinfo32.exe"}));

    ASSERT_EQ(::setenv("WINEPREFIX", (dir_.path() / "no_prefix").c_str(), 1), 0);
    NativeSysInfo none;
    StartSysInfo(none.services([&](std::string_view) { ++messages; }));
    EXPECT_EQ(messages, 1);
}

}  // namespace
}  // namespace pelko::sysinfo
