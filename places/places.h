#pragma once
// The places the file browser's drive list offers, in its order, for the window and for
// `pelko-cli places` alike:
//
//   Linux    the root of the file system, the mounted disks and network shares, the drive
//            letters of the Wine prefix ($WINEPREFIX, else ~/.wine), then the games' own
//            prefixes and folders in the home folder (launchers.h)
//   Windows  the drive letters, then the folders of the games that Steam and GOG installed
//
// Each place is a folder that exists when it is listed; nothing here searches the disk.

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/message.h"

namespace pelko::places {

using pelko::Message;

struct Place {
    // What the folder is: a drive (or mount point), a game's Wine prefix (its drive_c) or the
    // folder a game is installed in.
    enum class Kind { Drive, GamePrefix, GameFolder };

    std::string label;           // "/", "c: (Wine)", "c: (Steam: Cultures)", "c:", in German
    std::filesystem::path path;  // the folder the drive list moves to
    Kind kind = Kind::Drive;
    // The label's parts: the drive ("c:", "/"; empty for a game's folder); what it belongs to
    // ("Wine", "Steam": the launcher; empty for a drive of the system) and the game's name as
    // the launcher calls it (empty for a drive).
    std::string drive;
    std::string launcher;
    std::string game;
};

// The label as a message, for the player's language: a game's folder is named in it, whatever
// the game and its launcher are called; every other label is the same in every language.
Message LabelOf(const Place& place);
// What a label says in its brackets: "Steam: Cultures", "Wine"; empty for a plain drive.
std::string Inner(const Place& place);
// A drive (`launcher`: whose drive letters it is, as "Wine") with its label.
Place DrivePlace(std::string drive, std::filesystem::path path, std::string launcher = {});

std::vector<Place> ListPlaces();

// The mount points among the lines of /proc/self/mounts that may hold a player's files: disks
// and network shares, not the kernel's own file systems, not the root (listed first anyway)
// and not the read-only system images of squashfs (as under /snap). In the order of the lines.
std::vector<std::string> StorageMounts(std::string_view mounts);

// The folder at `path` with symbolic links resolved and, on Windows, its names in the case they
// have on disk, so that one folder named in two ways (Steam writes its own in small letters)
// comes out the same; sets `error` when there is none.
std::filesystem::path RealFolder(const std::filesystem::path& path, std::error_code& error);

// A path from UTF-8 text, on every platform; the empty path for text Windows cannot name.
std::filesystem::path PathFromUtf8(std::string_view text);
// A path's text in UTF-8 (on Linux its bytes as they are).
std::string Utf8Of(const std::filesystem::path& path);

}  // namespace pelko::places
