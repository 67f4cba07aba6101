#include "sysinfo/win32_sysinfo.h"

#include <windows.h>

#include <vector>

#include "sysinfo/native_sysinfo.h"

namespace pelko::sysinfo {
namespace {

HKEY ToHkey(KeyHandle key) {
    // The predefined root is a sign-extended 32-bit value in a 64-bit handle.
    if (key == kHKeyLocalMachine) {
        return HKEY_LOCAL_MACHINE;
    }
    return reinterpret_cast<HKEY>(key);
}

}  // namespace

RegResult Win32Registry::openKey(KeyHandle root, const std::string& path, std::uint32_t options,
                                 std::uint32_t access, KeyHandle& key) {
    HKEY opened = nullptr;
    const LONG result = ::RegOpenKeyExA(ToHkey(root), path.c_str(), options, access, &opened);
    if (result == ERROR_SUCCESS) {
        key = reinterpret_cast<KeyHandle>(opened);
    }
    return static_cast<RegResult>(result);
}

RegResult Win32Registry::queryValue(KeyHandle key, const std::string& name, std::uint32_t& type,
                                    char* data, std::uint32_t& size) {
    DWORD valueType = 0;
    DWORD valueSize = size;
    const LONG result = ::RegQueryValueExA(ToHkey(key), name.c_str(), nullptr, &valueType,
                                           reinterpret_cast<BYTE*>(data), &valueSize);
    type = valueType;
    size = valueSize;
    return static_cast<RegResult>(result);
}

RegResult Win32Registry::closeKey(KeyHandle key) {
    return static_cast<RegResult>(::RegCloseKey(ToHkey(key)));
}

bool Win32ProgramStarter::start(const std::string& path, int windowStyle) {
    if (path.empty() || path.find('\0') != std::string::npos) {
        return false;
    }
    // The path is a command line, as a user would type it; CreateProcessA may write into it.
    std::vector<char> commandLine(path.begin(), path.end());
    commandLine.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(windowStyle);
    PROCESS_INFORMATION process{};
    if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process)) {
        return false;
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return true;
}

std::string Win32FileSearch::find(const std::string& fullName) {
    if (fullName.empty() || fullName.find('\0') != std::string::npos) {
        return {};
    }
    WIN32_FIND_DATAA entry{};
    const HANDLE search = ::FindFirstFileA(fullName.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
        return {};
    }
    constexpr DWORD kNotNormal =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    std::string found;
    do {
        if ((entry.dwFileAttributes & kNotNormal) == 0) {
            found = entry.cFileName;
            break;
        }
    } while (::FindNextFileA(search, &entry));
    ::FindClose(search);
    return found;
}

struct NativeSysInfo::Parts {
    Win32Registry registry;
    Win32FileSearch files;
    Win32ProgramStarter starter;
};

NativeSysInfo::NativeSysInfo() : parts_(std::make_unique<Parts>()) {}

NativeSysInfo::~NativeSysInfo() = default;

SysInfoServices NativeSysInfo::services(std::function<void(std::string_view)> showMessage) {
    return {parts_->registry, parts_->files, parts_->starter, std::move(showMessage)};
}

}  // namespace pelko::sysinfo
