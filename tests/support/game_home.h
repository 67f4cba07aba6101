#pragma once
// A home folder with the Wine prefixes and game folders of every game launcher the drive list
// knows, laid out as the launchers lay them out, and the snags a real home folder has: a second
// Steam library that only libraryfolders.vdf names, a game without its manifest, a broken
// libraryfolders.vdf, manifest and shortcuts.vdf, Steam's placeholder compatdata/0, a manifest
// whose installdir leads out of its library, the same prefix reached through symbolic links,
// folders without drive_c, and a non-Steam shortcut whose start folder is gone.

#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"

namespace pelko::testing {

class GameHome {
public:
    GameHome();

    const std::filesystem::path& path() const { return dir_.path(); }
    // The prefix's drive_c, where the game "Cultures" keeps its savegames in Save/.
    std::filesystem::path steamCultures() const;

    struct Expected {
        std::string label;
        std::filesystem::path driveC;  // as laid out, without symbolic links
    };
    // Every prefix and game folder the drive list must offer, in the order it must offer them.
    std::vector<Expected> expected() const;

private:
    TempDir dir_;
};

}  // namespace pelko::testing
