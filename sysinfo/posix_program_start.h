#pragma once
// Starting a program where there is no Windows: a Windows path ("C:\...") runs through `wine`
// in the given Wine prefix, any other path directly (a bare name is looked up in the search
// path). The program runs detached, in a session of its own, and is not waited for. There is
// no window style to pass on: a program's first window is a normal one anyway.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "sysinfo/program_start.h"

namespace pelko::sysinfo {

class PosixProgramStarter final : public ProgramStarter {
public:
    // `searchPath`: the folders to look for `wine` and bare names in, ":"-separated as $PATH.
    PosixProgramStarter(std::filesystem::path prefix, std::string searchPath)
        : prefix_(std::move(prefix)), searchPath_(std::move(searchPath)) {}

    // False when the path is empty, when `wine` or the program is not found or when it
    // cannot be executed; true once it runs.
    bool start(const std::string& path, int windowStyle) override;

private:
    std::filesystem::path prefix_;
    std::string searchPath_;
};

// The first executable file called `name` in the folders of `searchPath`.
std::optional<std::string> FindProgram(std::string_view name, std::string_view searchPath);

}  // namespace pelko::sysinfo
