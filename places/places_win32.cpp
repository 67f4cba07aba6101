// The drive list of Windows: the drive letters, then the folders of the games that Steam and
// GOG installed, as their registry keys name them.

#include <windows.h>

#include <optional>
#include <string>

#include "core/utf8.h"
#include "places/launchers.h"
#include "places/places.h"

namespace pelko::places {
namespace fs = std::filesystem;
namespace {

// A registry key opened for reading, closed when it goes.
class Key {
public:
    Key(HKEY root, const std::wstring& path) {
        if (::RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key_) != ERROR_SUCCESS) {
            key_ = nullptr;
        }
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    ~Key() {
        if (key_ != nullptr) {
            ::RegCloseKey(key_);
        }
    }

    explicit operator bool() const { return key_ != nullptr; }

    // A text value (REG_SZ or REG_EXPAND_SZ, the latter as it stands), in UTF-8.
    std::optional<std::string> text(const wchar_t* name) const {
        DWORD type = 0;
        DWORD size = 0;
        if (key_ == nullptr ||
            ::RegQueryValueExW(key_, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
            (type != REG_SZ && type != REG_EXPAND_SZ) || size > 64 * 1024) {
            return std::nullopt;
        }
        std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
        DWORD read = static_cast<DWORD>(value.size() * sizeof(wchar_t));
        if (::RegQueryValueExW(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(value.data()),
                               &read) != ERROR_SUCCESS) {
            return std::nullopt;
        }
        value.resize(read / sizeof(wchar_t));
        while (!value.empty() && value.back() == L'\0') {
            value.pop_back();
        }
        return Utf16ToUtf8(std::u16string(value.begin(), value.end()));
    }

    // The names of the subkeys.
    std::vector<std::wstring> subkeys() const {
        std::vector<std::wstring> names;
        for (DWORD i = 0; key_ != nullptr; ++i) {
            wchar_t name[256];
            DWORD length = 256;
            if (::RegEnumKeyExW(key_, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
                ERROR_SUCCESS) {
                break;
            }
            names.emplace_back(name, length);
        }
        return names;
    }

private:
    HKEY key_ = nullptr;
};

std::vector<GogGame> GogGames() {
    std::vector<GogGame> games;
    for (const wchar_t* path :
         {L"SOFTWARE\\WOW6432Node\\GOG.com\\Games", L"SOFTWARE\\GOG.com\\Games"}) {
        const Key list(HKEY_LOCAL_MACHINE, path);
        for (const std::wstring& id : list.subkeys()) {
            const Key game(HKEY_LOCAL_MACHINE, std::wstring(path) + L"\\" + id);
            const std::optional<std::string> name = game.text(L"gameName");
            const std::optional<std::string> folder = game.text(L"path");
            if (name && folder) {
                games.push_back({*name, PathFromUtf8(*folder)});
            }
        }
    }
    return games;
}

fs::path SteamFolder() {
    const std::optional<std::string> path =
        Key(HKEY_CURRENT_USER, L"Software\\Valve\\Steam").text(L"SteamPath");
    return path ? PathFromUtf8(*path) : fs::path();
}

}  // namespace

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
        return absolute;
    }
    std::wstring name(MAX_PATH, L'\0');
    DWORD length = ::GetFinalPathNameByHandleW(folder, name.data(), static_cast<DWORD>(name.size()),
                                               VOLUME_NAME_DOS);
    if (length >= name.size()) {
        name.resize(length + 1);
        length = ::GetFinalPathNameByHandleW(folder, name.data(), static_cast<DWORD>(name.size()),
                                             VOLUME_NAME_DOS);
    }
    ::CloseHandle(folder);
    if (length == 0 || length >= name.size()) {
        return absolute;
    }
    name.resize(length);
    // The answer comes in the long form: \\?\C:\... or \\?\UNC\server\share\...
    if (name.starts_with(L"\\\\?\\UNC\\")) {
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
    for (int i = 0; i < 26; ++i) {
        if ((drives & (DWORD{1} << i)) != 0) {
            const char letter = static_cast<char>('a' + i);
            places.push_back({{letter, ':'}, std::string{static_cast<char>('A' + i), ':', '\\'}});
        }
    }
    for (Place& game : FindGameFolders(SteamFolder(), GogGames())) {
        places.push_back(std::move(game));
    }
    return places;
}

}  // namespace pelko::places
