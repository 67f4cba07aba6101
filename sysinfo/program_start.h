#pragma once
// Starting a program and looking for a file: the two other platform services the About
// dialog's launcher uses beside the registry.

#include <string>

namespace pelko::sysinfo {

// Window style 1: a normal window that has the focus.
inline constexpr int kNormalFocus = 1;

class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;

    // Starts the program at `path` as a process of its own and does not wait for it. Returns
    // false when it cannot be started (no such program, an empty path, ...).
    virtual bool start(const std::string& path, int windowStyle) = 0;
};

class FileSearch {
public:
    virtual ~FileSearch() = default;

    // Looks for a normal file (not a directory) by its full name. Returns its name as the
    // file system spells it, without the folder, or the empty text when there is none.
    virtual std::string find(const std::string& fullName) = 0;
};

}  // namespace pelko::sysinfo
