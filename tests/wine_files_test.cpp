// Where the Wine prefix is, and the file search through its drive links.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/files.h"
#include "sysinfo/wine_prefix.h"

namespace pelko::sysinfo {
namespace {

namespace fs = std::filesystem;
using pelko::testing::TempDir;

TEST(WinePrefix, NamedByWineprefixElseTheHomeFolder) {
    struct Case {
        const char* winePrefix;
        const char* home;
        fs::path prefix;
    };
    const Case cases[] = {
        {"/opt/games", "/home/ute", "/opt/games"},
        {"", "/home/ute", "/home/ute/.wine"},
        {nullptr, "/home/ute", "/home/ute/.wine"},
        {nullptr, "", ""},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        EXPECT_EQ(WinePrefixFrom(c.winePrefix, c.home), c.prefix);
    }
}

TEST(WinePrefix, DrivePaths) {
    for (const char* path : {"C:\\windows", "c:/windows", "Z:", "z:\\"}) {
        EXPECT_TRUE(IsDrivePath(path)) << path;
    }
    for (const char* path : {"", "C", "C:windows", "1:\\x", "\\\\server\\share", "/usr/bin/x",
                             "&h12345678", "CC:\\x"}) {
        EXPECT_FALSE(IsDrivePath(path)) << path;
    }
}

// A prefix like the one Wine makes: drive c: linked to drive_c, which holds the program in
// lower case, and a folder that carries the program's name.
class WineFileSearchTest : public ::testing::Test {
protected:
    WineFileSearchTest() {
        const fs::path system32 = dir_.path() / "drive_c" / "windows" / "system32";
        fs::create_directories(system32);
        std::ofstream(system32 / "msinfo32.exe") << "MZ";
        fs::create_directories(dir_.path() / "drive_c" / "Tools" / "MSINFO32.EXE");
        fs::create_directory(dir_.path() / "dosdevices");
        fs::create_directory_symlink("../drive_c", dir_.path() / "dosdevices" / "c:");
    }

    TempDir dir_;
    WineFileSearch search_{dir_.path()};
};

TEST_F(WineFileSearchTest, FindsWindowsNamesInAnyCaseThroughTheDriveLinks) {
    struct Case {
        std::string fullName;
        std::string found;
    };
    const std::string native = (dir_.path() / "drive_c/windows/system32/msinfo32.exe").string();
    const Case cases[] = {
        {"C:\\windows\\system32\\MSINFO32.EXE", "msinfo32.exe"},
        {"c:/WINDOWS/System32/msinfo32.exe", "msinfo32.exe"},
        {"C:\\windows\\\\system32\\.\\MSINFO32.EXE", "msinfo32.exe"},
        {"C:\\..\\windows\\..\\windows\\system32\\MSINFO32.EXE", "msinfo32.exe"},
        {"C:\\windows\\MSINFO32.EXE", ""},
        {"C:\\Tools\\MSINFO32.EXE", ""},  // a folder, not a file
        {"C:\\windows\\system32\\MSINFO32.EXE\\x", ""},
        {"C:\\windows\\system32\\MSINFO*.EXE", ""},
        {"C:\\windows\\system32\\MSINFO32.EX?", ""},
        {"D:\\windows\\system32\\MSINFO32.EXE", ""},  // no such drive
        {"C:\\", ""},
        {"C:", ""},
        {"", ""},
        {native, "msinfo32.exe"},
        {(dir_.path() / "drive_c/windows/system32/MSINFO32.EXE").string(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fullName);
        EXPECT_EQ(search_.find(c.fullName), c.found);
    }
}

TEST_F(WineFileSearchTest, PrefersTheExactSpellingAndOtherwiseTheFirstInOrder) {
    const fs::path tools = dir_.path() / "drive_c" / "Tools";
    std::ofstream(tools / "Prog.exe") << "MZ";
    std::ofstream(tools / "PROG.EXE") << "MZ";
    std::ofstream(tools / "prog.exe") << "MZ";
    EXPECT_EQ(search_.find("C:\\Tools\\prog.exe"), "prog.exe");
    EXPECT_EQ(search_.find("C:\\Tools\\PROG.exe"), "PROG.EXE");
}

TEST(WineFileSearch, WithoutAPrefixOnlyNativePathsAreFound) {
    TempDir dir;
    std::ofstream(dir.path() / "tool") << "x";
    WineFileSearch search{fs::path()};
    EXPECT_EQ(search.find("C:\\windows\\system32\\MSINFO32.EXE"), "");
    EXPECT_EQ(search.find((dir.path() / "tool").string()), "tool");
}

}  // namespace
}  // namespace pelko::sysinfo
