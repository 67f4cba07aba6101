// The games' folders of the drive list on Windows, on the real registry calls under Wine: the
// test writes Steam's and GOG's keys with Wine's reg tool, lays out the folders they name, and
// reads the places as the window and pelko-cli.exe do.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "places/places.h"
#include "reg_tool.h"
#include "support/files.h"

namespace pelko::places {
namespace {

namespace fs = std::filesystem;
using pelko::testing::Reg;
using pelko::testing::TempDir;
using pelko::testing::Utf8;
using pelko::testing::Utf8Path;
using pelko::testing::Wide;

const std::wstring kSteamKey = L"\"HKCU\\Software\\Valve\\Steam\"";
const std::wstring kGogKeys[] = {L"\"HKLM\\SOFTWARE\\WOW6432Node\\GOG.com\\Games",
                                 L"\"HKLM\\SOFTWARE\\GOG.com\\Games"};

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A path as Steam writes it into its text files: backslashes doubled.
std::string Escaped(const fs::path& path) {
    std::string text;
    for (const char c : Utf8(path)) {
        text += c == '\\' ? std::string("\\\\") : std::string(1, c);
    }
    return text;
}

void RemoveKeys() {
    Reg(L"delete " + kSteamKey + L" /f", false);
    for (const std::wstring& key : kGogKeys) {
        Reg(L"delete " + key + L"\" /f", false);
    }
}

void AddGog(const std::wstring& key, const std::string& id, const std::string& name,
            const std::string& path) {
    const std::wstring game = key + L"\\" + Wide(id) + L"\"";
    Reg(L"add " + game + L" /f");
    if (!name.empty()) {
        Reg(L"add " + game + L" /v gameName /t REG_SZ /d \"" + Wide(name) + L"\" /f");
    }
    if (!path.empty()) {
        Reg(L"add " + game + L" /v path /t REG_SZ /d \"" + Wide(path) + L"\" /f");
    }
}

class RegistryPlacesTest : public ::testing::Test {
protected:
    void SetUp() override { RemoveKeys(); }
    void TearDown() override { RemoveKeys(); }

    // The games' folders among the places.
    static std::vector<Place> Games() {
        std::vector<Place> games;
        for (Place& place : ListPlaces()) {
            if (place.label.starts_with("Spielordner (")) {
                games.push_back(std::move(place));
            }
        }
        return games;
    }

    TempDir dir;
};

TEST_F(RegistryPlacesTest, SteamsLibrariesAndGogsGamesAfterTheDriveLetters) {
    const fs::path steam = dir.path() / "Steam";
    const fs::path library = dir.path() / Utf8Path("Spiele Bibliothek");
    Write(steam / "steamapps/libraryfolders.vdf",
          "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + Escaped(steam) +
              "\"\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" + Escaped(library) + "\"\n\t}\n}\n");
    Write(steam / "steamapps/appmanifest_2260.acf",
          "\"AppState\"\n{\n\t\"name\"\t\t\"Cultures\"\n\t\"installdir\"\t\t\"Cultures\"\n}\n");
    fs::create_directories(steam / "steamapps/common/Cultures");
    Write(library / "steamapps/appmanifest_4040.acf",
          "\"AppState\"\n{\n\t\"name\"\t\t\"Die V\xC3\xB6lker\"\n\t\"installdir\"\t\t\"Die "
          "V\xC3\xB6lker\"\n}\n");
    fs::create_directories(library / "steamapps/common" / Utf8Path("Die V\xC3\xB6lker"));
    Write(library / "steamapps/appmanifest_5050.acf",
          "\"AppState\"\n{\n\t\"name\"\t\t\"Nicht da\"\n\t\"installdir\"\t\t\"Fehlt\"\n}\n");
    // Steam keeps its folder in forward slashes and small letters.
    std::string steamPath = Utf8(steam);
    for (char& c : steamPath) {
        c = c == '\\' ? '/' : (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    Reg(L"add " + kSteamKey + L" /v SteamPath /t REG_SZ /d \"" + Wide(steamPath) + L"\" /f");

    // GOG registers a game for 32-bit and 64-bit programs alike.
    const fs::path gold = dir.path() / "GOG Games" / Utf8Path("K\xC3\xA4mpfer Gold");
    fs::create_directories(gold);
    for (const std::wstring& key : kGogKeys) {
        AddGog(key, "1207658691", "K\xC3\xA4mpfer Gold", Utf8(gold));
    }
    AddGog(kGogKeys[1], "1207658692", "Deinstalliert", Utf8(dir.path() / "GOG Games" / "weg"));
    AddGog(kGogKeys[1], "1207658693", "", Utf8(dir.path()));
    AddGog(kGogKeys[1], "1207658694", "Ohne Pfad", "");

    const std::vector<Place> places = ListPlaces();
    ASSERT_FALSE(places.empty());
    EXPECT_EQ(places.front().label.size(), 2u) << "a drive letter first: " << places.front().label;
    const std::vector<Place> games = Games();
    const std::vector<std::pair<std::string, fs::path>> expected{
        {"Spielordner (GOG: K\xC3\xA4mpfer Gold)", gold},
        {"Spielordner (Steam: Cultures)", steam / "steamapps/common/Cultures"},
        {"Spielordner (Steam: Die V\xC3\xB6lker)",
         library / "steamapps/common" / Utf8Path("Die V\xC3\xB6lker")},
    };
    std::string listed;
    for (const Place& game : games) {
        listed += game.label + " = " + Utf8(game.path) + "\n";
    }
    ASSERT_EQ(games.size(), expected.size()) << listed;
    for (std::size_t i = 0; i < games.size(); ++i) {
        EXPECT_EQ(games[i].label, expected[i].first);
        EXPECT_EQ(games[i].path, fs::canonical(expected[i].second)) << games[i].label;
    }
    EXPECT_EQ(places.back().label, expected.back().first) << "the games come last";
}

// Without Steam's key, or with one that names no folder, and without GOG's: no games.
TEST_F(RegistryPlacesTest, NoGamesWithoutTheirKeys) {
    EXPECT_TRUE(Games().empty());
    Reg(L"add " + kSteamKey + L" /v SteamPath /t REG_SZ /d \"" + Wide(Utf8(dir.path() / "fehlt")) +
        L"\" /f");
    Reg(L"add " + kGogKeys[1] + L"\" /f");
    EXPECT_TRUE(Games().empty());
}

}  // namespace
}  // namespace pelko::places
