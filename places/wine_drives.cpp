/*
 * Lists a Wine prefix's drive letters. It reads dosdevices/, resolves each two-character drive
 * link to its real folder, skips entries that fail or lead to no folder, and sorts the rest by
 * letter.
 */
#include "places/wine_drives.h"

#include <algorithm>
#include <system_error>

#include "sysinfo/wine_prefix.h"

namespace pelko::places {
namespace fs = std::filesystem;

std::vector<WineDrive> WineDrives(const fs::path& prefix) {
    std::vector<WineDrive> drives;
    std::error_code error;
    for (fs::directory_iterator it(prefix / "dosdevices", error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() != 2 || !sysinfo::IsDrivePath(name)) {
            continue;  // com1, lpt1 and the like
        }
        std::error_code broken;
        const fs::path target = fs::canonical(it->path(), broken);
        if (!broken && fs::is_directory(target, broken)) {
            // OR with 0x20 lowers an ASCII capital, so the link "D:" gives the letter "d:".
            drives.push_back({{static_cast<char>(name[0] | 0x20), ':'}, target});
        }
    }
    std::sort(drives.begin(), drives.end(),
              [](const WineDrive& a, const WineDrive& b) { return a.letter < b.letter; });
    return drives;
}

}  // namespace pelko::places
