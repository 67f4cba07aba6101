#pragma once
// What differs between the systems beyond files: the environment and the local time. One
// source per system (platform_posix.cpp, platform_win32.cpp), chosen by the build.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelko {

// What separates folders in a path the system gives: '/', and on Windows '\\' (which also
// takes '/').
extern const char kPathSeparator;

// Whether the system takes two file names that differ only in case for one: no on Linux, yes on
// Windows.
extern const bool kFileNamesIgnoreCase;

// The value of the environment variable `name`, as UTF-8; nothing when it is unset or empty.
std::optional<std::string> Environment(const char* name);

// The folder of Pelko's own data for this user: $XDG_DATA_HOME/pelko (~/.local/share/pelko) on
// Linux, %LOCALAPPDATA%\Pelko on Windows. Empty when the system names no such place (no absolute
// HOME, no LOCALAPPDATA): never a folder under the working directory, which would give each
// directory a history of its own, beside the player's savegames.
std::string ProgramDataFolder();
// The variable that names where that folder is: "HOME", "LOCALAPPDATA".
std::string_view ProgramDataVariable();

// The languages the player asked the system for, most wanted first, as the system names them:
// on Linux the entries of LANGUAGE, then the first of LC_ALL, LC_MESSAGES and LANG that is set
// ("de_DE.UTF-8", "C"); on Windows the user's display languages ("de-DE").
std::vector<std::string> SystemLanguages();

// A moment (milliseconds since 1970, UTC) in the player's time zone, as the system keeps it.
struct LocalTime {
    int year, month, day, hour, minute, second;
};
LocalTime LocalTimeOf(std::int64_t timeMs);

}  // namespace pelko
