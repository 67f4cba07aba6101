// The Wine prefixes of game launchers in a home folder: which count, what they are called, and
// that nothing in the home folder can cost more than its own entry.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/game_home.h"
#include "sysinfo/game_prefixes.h"

namespace pelko::sysinfo {
namespace {

namespace fs = std::filesystem;
using pelko::testing::GameHome;
using pelko::testing::TempDir;

std::vector<std::string> Labels(const std::vector<GamePrefix>& prefixes) {
    std::vector<std::string> labels;
    for (const GamePrefix& prefix : prefixes) {
        labels.push_back(prefix.label);
    }
    return labels;
}

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

TEST(GamePrefixes, EveryLauncherEachPrefixOnceByLabel) {
    const GameHome home;
    const std::vector<GamePrefix> found = FindGamePrefixes(home.path());
    const std::vector<GameHome::Expected> expected = home.expected();
    ASSERT_EQ(found.size(), expected.size()) << ::testing::PrintToString(Labels(found));
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].label, expected[i].label);
        EXPECT_EQ(found[i].driveC, fs::canonical(expected[i].driveC)) << found[i].label;
    }
}

// Older Steam wrote the libraries' paths as plain values; libraries may name each other, and
// the same library may be named by another spelling of its path. A relative path is no library,
// and a name shows on one line.
TEST(GamePrefixes, SteamLibrariesThatNameEachOtherAreReadOnce) {
    const TempDir home;
    const fs::path main = home.path() / ".local/share/Steam";
    const fs::path other = home.path() / "Bibliothek";
    const fs::path relative = fs::relative(home.path() / "relativ", fs::current_path());
    fs::create_directories(home.path() / "relativ/steamapps/compatdata/30/pfx/drive_c");
    Write(main / "steamapps/libraryfolders.vdf",
          "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\"1\"\n\t\"1\"\t\"" + other.string() +
              "\"\n\t\"2\"\t\"" + (other / "." / "").string() + "\"\n\t\"3\"\t\"" +
              relative.string() + "\"\n}\n");
    Write(other / "steamapps/libraryfolders.vdf", "\"libraryfolders\" { \"0\" { \"path\" \"" +
                                                      main.string() + "\" } \"1\" { \"path\" \"" +
                                                      other.string() + "\" } }");
    fs::create_directories(main / "steamapps/compatdata/10/pfx/drive_c");
    fs::create_directories(other / "steamapps/compatdata/20/pfx/drive_c");
    Write(other / "steamapps/appmanifest_20.acf", "\"AppState\" { \"name\" \"Zwan\\nzig\" }");
    Write(main / "steamapps/appmanifest_20.acf",
          "\"AppState\" { \"name\" \"falsche Bibliothek\" }");
    EXPECT_EQ(Labels(FindGamePrefixes(home.path())),
              (std::vector<std::string>{"c: (Steam: 10)", "c: (Steam: Zwan zig)"}));
}

TEST(GamePrefixes, SortedWithoutRegardToCase) {
    const TempDir home;
    for (const char* name : {"b", "C", "a"}) {
        fs::create_directories(home.path() / "Games" / name / "drive_c");
    }
    EXPECT_EQ(Labels(FindGamePrefixes(home.path())),
              (std::vector<std::string>{"c: (Lutris: a)", "c: (Lutris: b)", "c: (Lutris: C)"}));
}

TEST(GamePrefixes, NoneWithoutAHomeFolderOrLaunchers) {
    const TempDir home;
    EXPECT_TRUE(FindGamePrefixes(home.path()).empty());
    EXPECT_TRUE(FindGamePrefixes(home.path() / "fehlt").empty());
    EXPECT_TRUE(FindGamePrefixes({}).empty());
}

}  // namespace
}  // namespace pelko::sysinfo
