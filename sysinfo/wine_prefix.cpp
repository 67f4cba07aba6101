/*
 * Finds where the Wine prefix lies and looks files up through it. WineFileSearch::find splits a
 * drive path into names and walks them from the prefix's dosdevices link for that drive. FindEntry
 * matches each name regardless of case, and the answer is the file name of the regular file
 * reached, or an empty string. A path without a drive letter is checked as a native path.
 */
#include "sysinfo/wine_prefix.h"

#include <cstdlib>
#include <optional>
#include <system_error>
#include <vector>

#include "core/platform.h"
#include "sysinfo/utf.h"

namespace pelko::sysinfo {
namespace fs = std::filesystem;
namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The names of a path below its drive, without empty names and ".".
std::vector<std::string> NamesOf(std::string_view path) {
    std::vector<std::string> names;
    std::size_t start = 0;
    // start runs up to size() inclusive so that the name after the last separator is kept. For
    // example, "\Games\.\x.exe" gives Games and x.exe, dropping the empty name and "."; ".." is
    // kept for find to handle.
    while (start <= path.size()) {
        std::size_t end = start;
        while (end < path.size() && !IsSeparator(path[end])) {
            ++end;
        }
        const std::string_view name = path.substr(start, end - start);
        if (!name.empty() && name != ".") {
            names.emplace_back(name);
        }
        start = end + 1;
    }
    return names;
}

// The entry of `dir` named `name` regardless of case: the exact spelling when it exists, else
// the first matching name in sorted order, so that the answer does not depend on the order in
// which the directory lists its entries.
std::optional<fs::path> FindEntry(const fs::path& dir, const std::string& name) {
    std::error_code error;
    // The exact spelling is tried first, which needs no directory listing.
    if (fs::exists(dir / name, error)) {
        return dir / name;
    }
    const std::optional<std::u16string> wanted = Utf8ToUtf16(name);
    if (!wanted) {
        return std::nullopt;
    }
    const std::u16string folded = FoldCase(*wanted);
    std::optional<fs::path> best;
    // A listing error ends the loop and keeps whatever matched so far. Entries whose names do not
    // convert are skipped.
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        const fs::path entry = it->path();
        const std::optional<std::u16string> units = Utf8ToUtf16(entry.filename().string());
        // The smallest matching path wins: of SETUP.EXE and Setup.exe, the first, because 'E'
        // sorts before 'e'.
        if (units && FoldCase(*units) == folded && (!best || entry < *best)) {
            best = entry;
        }
    }
    return best;
}

}  // namespace

fs::path WinePrefixFrom(const char* winePrefix, const char* home) {
    // An empty variable counts as unset, both here and for home.
    if (winePrefix != nullptr && *winePrefix != '\0') {
        return winePrefix;
    }
    if (home != nullptr && *home != '\0') {
        return fs::path(home) / ".wine";
    }
    return {};
}

fs::path DefaultWinePrefix() {
    const auto prefix = Environment("WINEPREFIX");
    const auto home = Environment("HOME");
    return WinePrefixFrom(prefix ? prefix->c_str() : nullptr, home ? home->c_str() : nullptr);
}

bool IsDrivePath(std::string_view path) {
    return path.size() >= 2 && IsLetter(path[0]) && path[1] == ':' &&
           (path.size() == 2 || IsSeparator(path[2]));
}

std::string WineFileSearch::find(const std::string& fullName) {
    std::error_code error;
    // The three-character view includes the zero byte, so a name with an embedded zero is refused
    // along with * and ?.
    if (fullName.find_first_of(std::string_view("*?\0", 3)) != std::string::npos) {
        return {};
    }
    // Anything that is not a drive path, such as a POSIX path, is looked up as it stands, without
    // case matching.
    if (!IsDrivePath(fullName)) {
        const fs::path native(fullName);
        return fs::is_regular_file(native, error) ? native.filename().string() : std::string();
    }
    if (prefix_.empty()) {
        return {};
    }
    // IsDrivePath guarantees a letter, and OR-ing 0x20 lowercases it: 'C' (0x43) becomes 'c'
    // (0x63), the spelling of the drive link.
    const char letter = static_cast<char>(fullName[0] | 0x20);
    // trail holds each directory reached so that ".." can step back. Its first entry is the drive
    // link and is never popped.
    std::vector<fs::path> trail{prefix_ / "dosdevices" / std::string{letter, ':'}};
    for (const std::string& name : NamesOf(std::string_view(fullName).substr(2))) {
        if (name == "..") {
            if (trail.size() > 1) {
                trail.pop_back();
            }
            continue;
        }
        // The current entry must be a directory before its listing is searched for the next name.
        if (!fs::is_directory(trail.back(), error)) {
            return {};
        }
        const std::optional<fs::path> entry = FindEntry(trail.back(), name);
        if (!entry) {
            return {};
        }
        trail.push_back(*entry);
    }
    if (trail.size() == 1 || !fs::is_regular_file(trail.back(), error)) {
        return {};
    }
    // The name comes back in the spelling found on disk, which may differ in case from fullName.
    return trail.back().filename().string();
}

}  // namespace pelko::sysinfo
