#pragma once
// Where games keep their savegames: the Wine prefixes that game launchers keep in the home
// folder (one per game or per bottle), and the folders games are installed in.
//
//   Steam        for every library of the three Steam folders and of their
//                steamapps/libraryfolders.vdf:
//                  <library>/steamapps/compatdata/<appid>/pfx, the game's name from
//                  steamapps/appmanifest_<appid>.acf in the same library, else from the
//                  non-Steam shortcut of that appid, else the appid; never compatdata/0,
//                  Steam's placeholder
//                  <library>/steamapps/common/<installdir> of each appmanifest_<appid>.acf
//                and for each Steam folder the start folder of every non-Steam shortcut in
//                userdata/<user>/config/shortcuts.vdf
//   Lutris       ~/Games/<folder>
//   Bottles      ~/.local/share/bottles/bottles/<folder>, and the same in its Flatpak
//   Heroic       ~/Games/Heroic/Prefixes/default/<folder>, or its pfx/ for Proton; the games
//                themselves in ~/Games/Heroic/<folder>
//   PlayOnLinux  ~/.PlayOnLinux/wineprefix/<folder>
//
// A prefix counts when it holds drive_c, a game's folder when it exists. Only these places
// are looked at, one level deep: nothing searches the disk. Whatever cannot be read (a folder
// gone meanwhile, a broken .vdf or .acf) costs its own entries and nothing else.

#include <filesystem>
#include <string>
#include <vector>

#include "places/places.h"

namespace pelko::places {

// The prefixes' drive_c ("c: (Steam: Cultures)") and the games' folders ("Spielordner (Steam:
// Cultures)") below `home`, each real folder once, sorted by label regardless of ASCII case;
// the paths with symbolic links resolved.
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
