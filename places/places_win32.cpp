// The drive list of Windows: the drive letters, then the folders of the games that Steam and
// GOG installed, as their registry keys name them.

#include <windows.h>

#include <optional>
#include <string>
#include <utility>

#include "core/wide_win32.h"
#include "places/launchers.h"
#include "places/places.h"
#include "sysinfo/win32_registry.h"

namespace pelko::places {
namespace fs = std::filesystem;
namespace {

// A key of the launchers' table: "HKCU\\..." or "HKLM\\..."; nothing for one it cannot name.
std::optional<std::pair<HKEY, std::wstring>> KeyOf(std::string_view where) {
    // Both prefixes are five characters long, which is why substr(5) drops them. For example,
    // "HKCU\\Software\\Valve\\Steam" gives HKEY_CURRENT_USER and L"Software\\Valve\\Steam".
    const HKEY root = where.starts_with("HKCU\\")   ? HKEY_CURRENT_USER
                      : where.starts_with("HKLM\\") ? HKEY_LOCAL_MACHINE
                                                    : nullptr;
    const auto path = root != nullptr ? WideFromUtf8(where.substr(5)) : std::nullopt;
    // Any other prefix, or a path that does not convert to UTF-16, gives nothing.
    return path ? std::optional(std::pair{root, *path}) : std::nullopt;
}

// The games of the table's GOG keys, and the folder its Steam value names (the first found).
void ReadLaunchers(fs::path& steam, std::vector<GogGame>& gog) {
    for (const Launcher& launcher : kLaunchers) {
        const auto key = KeyOf(launcher.where);
        // The Linux rows hold folder paths, which name no key, so they are skipped as well.
        if (launcher.system != System::Windows || !key) {
            continue;
        }
        const auto& [root, path] = *key;
        if (launcher.layout == Layout::Steam) {
            const auto value = WideFromUtf8(launcher.value);
            const std::optional<std::string> folder =
                value ? sysinfo::RegistryKey(root, path).text(*value) : std::nullopt;
            // Only the first Steam row with a readable value sets the folder; later rows never
            // overwrite it.
            if (steam.empty() && folder) {
                steam = PathFromUtf8(*folder);
            }
        } else if (launcher.layout == Layout::GogGames) {
            const sysinfo::RegistryKey list(root, path);
            // Each subkey is one game; a game lacking gameName or path is left out. A game under
            // both GOG keys is pushed twice, and PlaceFinder later drops the repeated folder.
            for (const std::wstring& id : list.subkeys()) {
                const sysinfo::RegistryKey game(root, path + L"\\" + id);
                const std::optional<std::string> name = game.text(L"gameName");
                const std::optional<std::string> folder = game.text(L"path");
                if (name && folder) {
                    gog.push_back({*name, PathFromUtf8(*folder)});
                }
            }
        }
    }
}

}  // namespace

// The canonical path is first checked to be a folder. Then the folder is opened with access 0 and
// backup semantics, which a folder handle needs, only to ask for its final name.
fs::path RealFolder(const fs::path& path, std::error_code& error) {
    const fs::path absolute = fs::canonical(path, error);
    if (error || !fs::is_directory(absolute, error)) {
        if (!error) {
            error = std::make_error_code(std::errc::not_a_directory);
        }
        return {};
    }
    const HANDLE folder =
        ::CreateFileW(absolute.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE) {
        // If the folder cannot be opened, the canonical path is returned with its case left as
        // given.
        return absolute;
    }
    std::wstring name(MAX_PATH, L'\0');
    DWORD length = ::GetFinalPathNameByHandleW(folder, name.data(), static_cast<DWORD>(name.size()),
                                               VOLUME_NAME_DOS);
    // A result no smaller than the buffer is the size needed, with its terminator, so the buffer
    // grows to it and the call is repeated.
    if (length >= name.size()) {
        name.resize(length + 1);
        length = ::GetFinalPathNameByHandleW(folder, name.data(), static_cast<DWORD>(name.size()),
                                             VOLUME_NAME_DOS);
    }
    ::CloseHandle(folder);
    // Zero means the call failed, and a result still too long means the name changed in between;
    // both fall back to the canonical path.
    if (length == 0 || length >= name.size()) {
        return absolute;
    }
    name.resize(length);
    // The answer comes in the long form: \\?\C:\... or \\?\UNC\server\share\...
    if (name.starts_with(L"\\\\?\\UNC\\")) {
        // For example, \\?\UNC\server\share becomes \\server\share, and \\?\C:\Games becomes
        // C:\Games.
        return L"\\\\" + name.substr(8);
    }
    if (name.starts_with(L"\\\\?\\")) {
        return name.substr(4);
    }
    return name;
}

std::vector<Place> ListPlaces() {
    std::vector<Place> places;
    const DWORD drives = ::GetLogicalDrives();
    // Bit i of the mask stands for drive letter 'A' + i. Its label is written in small letters
    // ("c:") and its path as the drive's root ("C:\").
    for (int i = 0; i < 26; ++i) {
        if ((drives & (DWORD{1} << i)) != 0) {
            const char letter = static_cast<char>('a' + i);
            places.push_back(
                DrivePlace({letter, ':'}, std::string{static_cast<char>('A' + i), ':', '\\'}));
        }
    }
    fs::path steam;
    std::vector<GogGame> gog;
    // The games come after all the drive letters.
    ReadLaunchers(steam, gog);
    for (Place& game : FindGameFolders(steam, gog)) {
        places.push_back(std::move(game));
    }
    return places;
}

}  // namespace pelko::places
