// The Wine prefixes and game folders of game launchers in a home folder and of Steam and GOG on
// Windows: which count, what they are called, and that nothing in the home folder can cost
// more than its own entries; the launchers' table against what is found and what the README
// tells players.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/language.h"
#include "core/messages.h"
#include "places/launchers.h"
#include "support/files.h"
#include "support/game_home.h"

namespace pelko::places {
namespace {

namespace fs = std::filesystem;
using pelko::testing::GameHome;
using pelko::testing::TempDir;

std::vector<std::string> Labels(const std::vector<Place>& places) {
    std::vector<std::string> labels;
    for (const Place& place : places) {
        labels.push_back(place.label);
    }
    return labels;
}

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

TEST(GamePlaces, EveryLauncherEachPrefixAndFolderOnceByLabel) {
    const GameHome home;
    const std::vector<Place> found = FindGamePlaces(home.path());
    const std::vector<GameHome::Expected> expected = home.expected();
    ASSERT_EQ(found.size(), expected.size()) << ::testing::PrintToString(Labels(found));
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].label, expected[i].label);
        EXPECT_EQ(found[i].path, fs::canonical(expected[i].driveC)) << found[i].label;
    }
}

// Older Steam wrote the libraries' paths as plain values; libraries may name each other, and
// the same library may be named by another spelling of its path. A relative path is no library,
// and a name shows on one line.
TEST(GamePlaces, SteamLibrariesThatNameEachOtherAreReadOnce) {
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
    EXPECT_EQ(Labels(FindGamePlaces(home.path())),
              (std::vector<std::string>{"c: (Steam: 10)", "c: (Steam: Zwan zig)"}));
}

TEST(GamePlaces, SortedWithoutRegardToCase) {
    const TempDir home;
    for (const char* name : {"b", "C", "a"}) {
        fs::create_directories(home.path() / "Games" / name / "drive_c");
    }
    EXPECT_EQ(Labels(FindGamePlaces(home.path())),
              (std::vector<std::string>{"c: (Lutris: a)", "c: (Lutris: b)", "c: (Lutris: C)"}));
}

// What Windows' registry names: Steam's folder (and the libraries it lists) and GOG's games,
// which GOG may register twice (for 32-bit and 64-bit programs).
TEST(GamePlaces, TheGameFoldersOfSteamAndGogOnWindows) {
    const TempDir dir;
    const fs::path steam = dir.path() / "Steam";
    const fs::path library = dir.path() / "SteamLibrary";
    Write(steam / "steamapps/libraryfolders.vdf", "\"libraryfolders\" { \"0\" { \"path\" \"" +
                                                      steam.string() + "\" } \"1\" { \"path\" \"" +
                                                      library.string() + "\" } }");
    Write(steam / "steamapps/appmanifest_2260.acf",
          "\"AppState\" { \"appid\" \"2260\" \"name\" \"Cultures\" \"installdir\" \"Cultures\" }");
    fs::create_directories(steam / "steamapps/common/Cultures");
    Write(library / "steamapps/appmanifest_4040.acf",
          "\"appstate\" { \"INSTALLDIR\" \"Cultures 2\" }");  // no name
    fs::create_directories(library / "steamapps/common/Cultures 2");
    Write(library / "steamapps/appmanifest_5050.acf",
          "\"AppState\" { \"name\" \"Nicht installiert\" \"installdir\" \"Fehlt\" }");
    Write(library / "steamapps/appmanifest_6060.acf", "\"AppState\" { \"name\" \"Ohne Ordner\" }");
    Write(library / "steamapps/appmanifest_7070.acf",
          "\"AppState\" { \"name\" \"Kaputt\" \"installdir\" \"Kaputt\"");
    fs::create_directories(library / "steamapps/common/Kaputt");
    fs::create_directories(steam / "steamapps/compatdata/2260/pfx/drive_c");  // no folder there
    const fs::path gog = dir.path() / "GOG Games" / "Cultures Gold";
    fs::create_directories(gog);
    const std::vector<GogGame> games{
        {"Cultures Gold", gog},
        {"Cultures Gold", dir.path() / "GOG Games" / "." / "Cultures Gold"},
        {"Northland", dir.path() / "GOG Games" / "Northland"},  // uninstalled
        {"", dir.path()},
        {"Zeile\num", dir.path() / "GOG Games"},
    };
    const std::vector<Place> found = FindGameFolders(steam, games);
    EXPECT_EQ(Labels(found), (std::vector<std::string>{
                                 "Spielordner (GOG: Cultures Gold)", "Spielordner (GOG: Zeile um)",
                                 "Spielordner (Steam: 4040)", "Spielordner (Steam: Cultures)"}));
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0].path, fs::canonical(gog));
    EXPECT_EQ(found[2].path, fs::canonical(library / "steamapps/common/Cultures 2"));
    EXPECT_TRUE(FindGameFolders({}, {}).empty());
}

TEST(GamePlaces, NoneWithoutAHomeFolderOrLaunchers) {
    const TempDir home;
    EXPECT_TRUE(FindGamePlaces(home.path()).empty());
    EXPECT_TRUE(FindGamePlaces(home.path() / "fehlt").empty());
    EXPECT_TRUE(FindGamePlaces({}).empty());
}

// Which systems list a launcher's prefixes, or its games' folders: "Steam folders" ->
// {"Linux", "Windows"}.
using Offered = std::map<std::string, std::set<std::string>>;

std::string What(const std::string& launcher, Place::Kind kind) {
    return launcher + (kind == Place::Kind::GamePrefix ? " prefixes" : " folders");
}

constexpr const char* kLinux = "Linux";
constexpr const char* kWindows = "Windows";

Offered TableOffers() {
    Offered offered;
    for (const Launcher& launcher : kLaunchers) {
        const Offer offer = Offers(launcher);
        const std::string name(launcher.name);
        const char* system = launcher.system == System::Linux ? kLinux : kWindows;
        if (offer.prefixes) {
            offered[What(name, Place::Kind::GamePrefix)].insert(system);
        }
        if (offer.folders) {
            offered[What(name, Place::Kind::GameFolder)].insert(system);
        }
    }
    return offered;
}

// "Steam" of "c: (Steam: Cultures)".
std::string LauncherOf(const std::string& label) {
    const std::size_t open = label.find('(');
    const std::size_t colon = label.find(':', open);
    return open == std::string::npos || colon == std::string::npos
               ? std::string()
               : label.substr(open + 1, colon - open - 1);
}

// The table's Linux rows against what the finder lists in a home folder where every launcher
// keeps games: a row whose reader lists nothing, or a launcher the table does not name, shows.
TEST(LaunchersTable, NamesWhatTheFinderListsOnLinux) {
    const GameHome home;
    Offered listed;
    for (const Place& place : FindGamePlaces(home.path())) {
        listed[What(LauncherOf(place.label), place.kind)].insert(kLinux);
    }
    Offered table;
    for (const auto& [what, systems] : TableOffers()) {
        if (systems.contains(kLinux)) {
            table[what].insert(kLinux);
        }
    }
    EXPECT_EQ(listed, table);
}

// The README's table for players, read as a player reads it: a row says which launchers'
// games it is about (named in its first column or in its labels), whether they are prefixes
// ("c: (...)") or folders (the game folder's label in any of Pelko's languages), and on which
// system ("(Linux)", "(Windows)", else both). It must say what the table in the code says.
TEST(LaunchersTable, TheReadmeSaysWhatTheTableSays) {
    std::ifstream in(PELKO_README, std::ios::binary);
    ASSERT_TRUE(in) << PELKO_README;
    std::vector<std::string> folderWords;
    for (const Language& language : Languages()) {
        const std::string label(Translator(language)(text::kGameFolder));
        folderWords.push_back(label.substr(0, label.find(" (")));
    }
    std::set<std::string> names;
    for (const Launcher& launcher : kLaunchers) {
        names.emplace(launcher.name);
    }
    const std::regex labelPattern("`([^`(]*) \\(([^:`)]+): [^`]*`");
    Offered readme;
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream row(line);
        for (std::string cell; std::getline(row, cell, '|');) {
            cells.push_back(cell);
        }
        if (!line.starts_with('|') || cells.size() < 3) {
            continue;
        }
        const std::string& where = cells[1];
        const std::string& shown = cells[2];
        std::set<Place::Kind> kinds;
        std::set<std::string> launchers;
        for (std::sregex_iterator it(shown.begin(), shown.end(), labelPattern), end; it != end;
             ++it) {
            const std::string start = (*it)[1];
            const bool folder =
                std::find(folderWords.begin(), folderWords.end(), start) != folderWords.end();
            ASSERT_TRUE(folder || start == "c:") << line;
            kinds.insert(folder ? Place::Kind::GameFolder : Place::Kind::GamePrefix);
            launchers.insert((*it)[2]);
        }
        if (kinds.empty()) {
            continue;  // a row of drives, or of another table
        }
        for (const std::string& name : names) {
            if (std::regex_search(where, std::regex("\\b" + name + "\\b"))) {
                launchers.insert(name);
            }
        }
        const bool onLinux = where.find("(Linux)") != std::string::npos;
        const bool onWindows = where.find("(Windows)") != std::string::npos;
        for (const std::string& launcher : launchers) {
            for (const Place::Kind kind : kinds) {
                if (onLinux || !onWindows) {
                    readme[What(launcher, kind)].insert(kLinux);
                }
                if (onWindows || !onLinux) {
                    readme[What(launcher, kind)].insert(kWindows);
                }
            }
        }
    }
    EXPECT_EQ(readme, TableOffers());
}

}  // namespace
}  // namespace pelko::places
