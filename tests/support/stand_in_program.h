#pragma once
// A shell script that stands in for a program (for `wine`, say) so that a test can see how a
// program was started: when run, it writes its WINEPREFIX and its arguments, one per line,
// into a FIFO. Reading the FIFO waits for the script to have run, without any sleeping.

#include <filesystem>
#include <string>
#include <vector>

namespace pelko::testing {

class StandInProgram {
public:
    // Creates `folder`/`name` (executable) and its FIFO beside it.
    StandInProgram(const std::filesystem::path& folder, const std::string& name);

    const std::filesystem::path& path() const { return path_; }

    // Waits until the program has run once and returns what it wrote: its WINEPREFIX, then
    // its arguments. Call it only once the program was started, or it waits for ever.
    std::vector<std::string> record() const;

private:
    std::filesystem::path path_;
    std::filesystem::path fifo_;
};

}  // namespace pelko::testing
