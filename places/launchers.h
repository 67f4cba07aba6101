#pragma once
// Where game launchers keep their games: the table of the places the drive list looks at, and
// the games found there. Only these places are looked at, one level deep: nothing searches the
// disk. A prefix counts when it holds drive_c, a game's folder when it exists. Whatever cannot
// be read (a folder gone meanwhile, a broken .vdf or .acf) costs its own entries and nothing
// else.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "places/places.h"

namespace pelko::places {

enum class System { Linux, Windows };

// How a launcher keeps its games in the place a row of the table names.
enum class Layout {
    Steam,           // a Steam folder, with its libraries (steam_games.h)
    Prefixes,        // a Wine prefix in each subfolder, named after it
    ProtonPrefixes,  // the same, or in the subfolder's pfx/ where Proton runs the game
    GameFolders,     // a game's folder in each subfolder, named after it
    GogGames,        // a registry key with a subkey per game: its gameName and path
};

struct Launcher {
    std::string_view name;  // as the labels name it: "c: (Lutris: ...)"
    System system = System::Linux;
    Layout layout = Layout::Prefixes;
    // Linux: a folder below the home folder. Windows: a registry key, "HKCU\..." below
    // HKEY_CURRENT_USER or "HKLM\..." below HKEY_LOCAL_MACHINE.
    std::string_view where;
    std::string_view value = {};     // Windows: the value that names the folder
    std::string_view notAGame = {};  // Linux: a subfolder that holds no game
};

// In the order they are read: the first name of a folder is the one listed. Steam's folders
// are read together, so that a library two of them list is read once and a shortcut's name
// serves a prefix in any of them.
inline constexpr Launcher kLaunchers[] = {
    {.name = "Steam", .layout = Layout::Steam, .where = ".local/share/Steam"},
    {.name = "Steam", .layout = Layout::Steam, .where = ".steam/steam"},
    {.name = "Steam",
     .layout = Layout::Steam,
     .where = ".var/app/com.valvesoftware.Steam/.local/share/Steam"},
    {.name = "Lutris", .layout = Layout::Prefixes, .where = "Games"},
    {.name = "Bottles", .layout = Layout::Prefixes, .where = ".local/share/bottles/bottles"},
    {.name = "Bottles",
     .layout = Layout::Prefixes,
     .where = ".var/app/com.usebottles.bottles/data/bottles/bottles"},
    {.name = "Heroic", .layout = Layout::ProtonPrefixes, .where = "Games/Heroic/Prefixes/default"},
    {.name = "Heroic",
     .layout = Layout::GameFolders,
     .where = "Games/Heroic",
     .notAGame = "Prefixes"},
    {.name = "PlayOnLinux", .layout = Layout::Prefixes, .where = ".PlayOnLinux/wineprefix"},
    {.name = "Steam",
     .system = System::Windows,
     .layout = Layout::Steam,
     .where = "HKCU\\Software\\Valve\\Steam",
     .value = "SteamPath"},
    {.name = "GOG",
     .system = System::Windows,
     .layout = Layout::GogGames,
     .where = "HKLM\\SOFTWARE\\WOW6432Node\\GOG.com\\Games"},
    {.name = "GOG",
     .system = System::Windows,
     .layout = Layout::GogGames,
     .where = "HKLM\\SOFTWARE\\GOG.com\\Games"},
};

// What the drive list offers of a row: its games' Wine prefixes (on Linux only, where Proton
// and Wine run them), their folders, or both. Steam's folders give both on Linux: the prefixes
// and the installed games, and the start folders of the non-Steam games added to Steam.
struct Offer {
    bool prefixes = false;
    bool folders = false;
};
constexpr Offer Offers(const Launcher& launcher) {
    switch (launcher.layout) {
        case Layout::Steam:
            return {launcher.system == System::Linux, true};
        case Layout::Prefixes:
        case Layout::ProtonPrefixes:
            return {true, false};
        case Layout::GameFolders:
        case Layout::GogGames:
            return {false, true};
    }
    return {};
}

// The prefixes' drive_c ("c: (Steam: Cultures)") and the games' folders ("Spielordner (Steam:
// Cultures)") that the table's Linux rows find below `home`, each real folder once, sorted by
// label regardless of ASCII case; the paths with symbolic links resolved.
std::vector<Place> FindGamePlaces(const std::filesystem::path& home);

// A game that GOG's installer registered on Windows.
struct GogGame {
    std::string name;  // gameName
    std::filesystem::path path;
};
// The folders of the games of the Steam folder `steam` (and of the libraries it lists) and of
// `gog` on Windows, each real folder once, sorted by label as above.
std::vector<Place> FindGameFolders(const std::filesystem::path& steam,
                                   const std::vector<GogGame>& gog);

// The home folder ($HOME); the empty path when it is not set.
std::filesystem::path HomeFolder();

}  // namespace pelko::places
