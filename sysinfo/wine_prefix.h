#pragma once
// Where there is no Windows, Windows programs run in a Wine prefix: a folder that holds the
// registry files and, in dosdevices/, one link per drive letter ("c:" -> ../drive_c).

#include <filesystem>
#include <string>
#include <string_view>

#include "sysinfo/program_start.h"

namespace pelko::sysinfo {

// The prefix Wine uses: `winePrefix` ($WINEPREFIX) when set and not empty, else ".wine" in
// `home` ($HOME); the empty path when neither is set.
std::filesystem::path WinePrefixFrom(const char* winePrefix, const char* home);
// The same, from this process's environment.
std::filesystem::path DefaultWinePrefix();

// "C:\..." or "c:/...": a drive letter, a colon, then a separator or nothing.
bool IsDrivePath(std::string_view path);

// Looks a Windows path up through the prefix's drive links and matches each name regardless
// of case, as Windows does; any other path is looked up as it stands. Wildcards find nothing.
class WineFileSearch final : public FileSearch {
public:
    explicit WineFileSearch(std::filesystem::path prefix) : prefix_(std::move(prefix)) {}

    std::string find(const std::string& fullName) override;

private:
    std::filesystem::path prefix_;
};

}  // namespace pelko::sysinfo
