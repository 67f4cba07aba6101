// The drive list where there is no Windows: the file system's root, the mounted disks and
// shares, the Wine prefix's drive letters, and the games' prefixes and folders.

#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

#include "places/launchers.h"
#include "places/places.h"
#include "places/wine_drives.h"
#include "sysinfo/wine_prefix.h"

namespace pelko::places {
namespace fs = std::filesystem;

fs::path RealFolder(const fs::path& path, std::error_code& error) {
    fs::path real = fs::canonical(path, error);
    if (!error && !fs::is_directory(real, error) && !error) {
        error = std::make_error_code(std::errc::not_a_directory);
    }
    return error ? fs::path() : real;
}

std::vector<Place> ListPlaces() {
    std::vector<Place> places{DrivePlace("/", "/")};
    std::ifstream in("/proc/self/mounts", std::ios::binary);
    const std::string mounts{std::istreambuf_iterator<char>(in), {}};
    std::set<std::string> seen;
    for (const std::string& point : StorageMounts(mounts)) {
        std::error_code error;
        // The same folder may be mounted twice; a file may be mounted too (as in a container).
        if (fs::is_directory(point, error) && seen.insert(point).second) {
            places.push_back(DrivePlace(point, point));
        }
    }
    for (const WineDrive& drive : WineDrives(sysinfo::DefaultWinePrefix())) {
        places.push_back(DrivePlace(drive.letter, drive.target, "Wine"));
    }
    for (Place& game : FindGamePlaces(HomeFolder())) {
        places.push_back(std::move(game));
    }
    return places;
}

}  // namespace pelko::places
