/*
 * Turns the launchers' table into the drive list's game entries, all gathered in one PlaceFinder
 * so that each real folder is listed once and the whole comes out sorted by label. On Linux the
 * Steam rows are read together first: their shortcuts name the prefixes of non-Steam games and
 * give start folders, then the installed games follow, then every other Linux row is walked one
 * subfolder per game. On Windows the Steam folder and GOG games read from the registry arrive as
 * arguments, and only their folders are added. The order of these steps matters, because the
 * finder keeps the first name it is given for a folder.
 */
#include "places/launchers.h"

#include <map>
#include <system_error>

#include "core/platform.h"
#include "places/place_finder.h"
#include "places/steam_games.h"

namespace pelko::places {
namespace fs = std::filesystem;
namespace {

void AddEach(PlaceFinder& finder, const fs::path& dir, const Launcher& launcher) {
    const std::string name(launcher.name);
    for (const fs::path& folder : Subfolders(dir)) {
        const std::string game = Utf8Of(folder.filename());
        // Each subfolder's name becomes the game's name in the label.
        switch (launcher.layout) {
            case Layout::Prefixes:
                finder.addPrefix(folder, name, game);
                break;
            case Layout::ProtonPrefixes: {
                std::error_code error;
                // A subfolder that holds drive_c is itself the prefix; otherwise its pfx/ is
                // tried, and addPrefix drops that too when it has no drive_c. An error here counts
                // as no folder.
                const bool wine = fs::is_directory(folder / "drive_c", error);
                finder.addPrefix(wine ? folder : folder / "pfx", name, game);
                break;
            }
            case Layout::GameFolders:
                // For the Heroic row, Games/Heroic/Prefixes holds the prefixes that another row
                // reads, not a game.
                if (folder.filename() != launcher.notAGame) {
                    finder.addFolder(folder, name, game);
                }
                break;
            case Layout::Steam:
            case Layout::GogGames:
                break;  // not one game per subfolder
        }
    }
}

}  // namespace

std::vector<Place> FindGamePlaces(const fs::path& home) {
    PlaceFinder finder;
    // An empty home would make every row's path relative and so read below the current folder.
    if (home.empty()) {
        return {};
    }
    std::vector<fs::path> steamRoots;
    bool steamPrefixes = false;
    for (const Launcher& launcher : kLaunchers) {
        if (launcher.system == System::Linux && launcher.layout == Layout::Steam) {
            steamRoots.push_back(home / launcher.where);
            // True as soon as any Linux Steam row offers prefixes, which Offers grants every such
            // row.
            steamPrefixes = steamPrefixes || Offers(launcher).prefixes;
        }
    }
    std::map<std::string, std::string> shortcutNames;
    std::vector<Shortcut> startFolders;
    for (Shortcut& shortcut : SteamShortcuts(steamRoots)) {
        // For a repeated appid, emplace keeps the first name.
        shortcutNames.emplace(shortcut.appid, shortcut.name);
        // A shortcut without a start folder still names its prefix through shortcutNames, but adds
        // no folder of its own.
        if (!shortcut.startDir.empty()) {
            startFolders.push_back(std::move(shortcut));
        }
    }
    // Installed games go in before the shortcuts' start folders, so a folder that is both keeps
    // the installed game's label.
    AddSteamGames(finder, steamRoots, steamPrefixes, shortcutNames);
    for (const Shortcut& shortcut : startFolders) {
        finder.addFolder(shortcut.startDir, "Steam", shortcut.name);
    }
    for (const Launcher& launcher : kLaunchers) {
        if (launcher.system == System::Linux && launcher.layout != Layout::Steam) {
            AddEach(finder, home / launcher.where, launcher);
        }
    }
    return std::move(finder).sorted();
}

std::vector<Place> FindGameFolders(const fs::path& steam, const std::vector<GogGame>& gog) {
    PlaceFinder finder;
    if (!steam.empty()) {
        // No prefixes and no shortcut names on Windows: only the folders of the games installed in
        // the libraries.
        AddSteamGames(finder, {steam}, false, {});
    }
    for (const GogGame& game : gog) {
        // A GOG entry missing its name or its path adds nothing.
        if (!game.path.empty() && !game.name.empty()) {
            finder.addFolder(game.path, "GOG", OneLine(game.name));
        }
    }
    return std::move(finder).sorted();
}

fs::path HomeFolder() {
    return fs::path(Environment("HOME").value_or(""));
}

}  // namespace pelko::places
