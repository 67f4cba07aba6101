#pragma once
// The drive letters of a Wine prefix, as the drive list offers them: dosdevices/ holds one link
// per drive letter ("c:" -> ../drive_c).

#include <filesystem>
#include <string>
#include <vector>

namespace pelko::places {

struct WineDrive {
    std::string letter;            // "c:"
    std::filesystem::path target;  // the real folder its link leads to
};
// The prefix's drive letters whose links lead to a folder, in the order of the letters.
std::vector<WineDrive> WineDrives(const std::filesystem::path& prefix);

}  // namespace pelko::places
