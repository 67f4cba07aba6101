#pragma once
// The Wine prefixes that game launchers keep in the home folder, one per game or per bottle:
//
//   Steam        <library>/steamapps/compatdata/<appid>/pfx    for every library of the three
//                Steam folders and of their steamapps/libraryfolders.vdf; the game's name from
//                steamapps/appmanifest_<appid>.acf in the same library
//   Lutris       ~/Games/<folder>
//   Bottles      ~/.local/share/bottles/bottles/<folder>, and the same in its Flatpak
//   Heroic       ~/Games/Heroic/Prefixes/default/<folder>, or its pfx/ for Proton
//   PlayOnLinux  ~/.PlayOnLinux/wineprefix/<folder>
//
// A folder counts when it holds drive_c. Only these places are looked at, one level deep:
// nothing searches the disk. Whatever cannot be read (a folder gone meanwhile, a broken .vdf
// or .acf) costs its own entry and nothing else.

#include <filesystem>
#include <string>
#include <vector>

namespace pelko::sysinfo {

struct GamePrefix {
    std::string label;             // "c: (Steam: Cultures)", "c: (Lutris: cultures)"
    std::filesystem::path driveC;  // the real folder, symbolic links resolved
};

// The prefixes below `home`, each real folder once, sorted by label regardless of ASCII case.
std::vector<GamePrefix> FindGamePrefixes(const std::filesystem::path& home);

// The home folder ($HOME); the empty path when it is not set.
std::filesystem::path HomeFolder();

}  // namespace pelko::sysinfo
