#pragma once
// Steam's own files, as far as the drive list reads them: the libraries a library lists
// (steamapps/libraryfolders.vdf), what a game's steamapps/appmanifest_<appid>.acf says, and the
// non-Steam games a player added (userdata/<user>/config/shortcuts.vdf). A file that is gone,
// far too large or broken counts as absent and costs only what it would have named.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pelko::places {

// The libraries the libraryfolders.vdf of `library` lists, with absolute paths only: a
// relative one would be taken from wherever Pelko was started, not from Steam's folder.
std::vector<std::filesystem::path> ListedLibraries(const std::filesystem::path& library);

// What a game's appmanifest_<appid>.acf says about it.
struct Manifest {
    std::string name;        // on one line; empty when the file names none
    std::string installDir;  // empty when the file names none
};
std::optional<Manifest> ReadManifest(const std::filesystem::path& file);

// A non-Steam game that a player added to Steam: Steam runs it in compatdata/<appid>.
struct Shortcut {
    std::string appid;               // the 32-bit number, unsigned
    std::string name;                // on one line; the appid when the shortcut names none
    std::filesystem::path startDir;  // empty when the shortcut names no absolute folder
};
std::vector<Shortcut> ReadShortcuts(const std::filesystem::path& file);

}  // namespace pelko::places
