/*
 * Serves the launcher's registry, program start and file search through the wide-character Windows
 * calls. Each UTF-8 name is converted with WideFromUtf8 first, and a name that does not convert is
 * answered as not found or as failure. Registry handles pass between the caller and Windows as
 * KeyHandle values, and ToHkey maps them back. NativeSysInfo owns one instance of each service in
 * a Parts object and passes them, with the caller's message function and the SystemRoot variable,
 * to each SysInfoServices it builds.
 */
#include "sysinfo/win32_sysinfo.h"

#include <windows.h>

#include <vector>

#include "core/platform.h"
#include "core/wide_win32.h"
#include "sysinfo/native_sysinfo.h"
#include "sysinfo/win32_registry.h"

namespace pelko::sysinfo {
namespace {

HKEY ToHkey(KeyHandle key) {
    // The predefined root is a sign-extended 32-bit value in a 64-bit handle.
    if (key == kHKeyLocalMachine) {
        return HKEY_LOCAL_MACHINE;
    }
    // Any other handle is cast back to an HKEY unchanged, the reverse of the cast in openKey.
    return reinterpret_cast<HKEY>(key);
}

}  // namespace

RegResult Win32Registry::openKey(KeyHandle root, const std::string& path, std::uint32_t options,
                                 std::uint32_t access, KeyHandle& key) {
    const auto widePath = WideFromUtf8(path);
    if (!widePath) {
        return kErrorFileNotFound;  // no key has a name that is not text
    }
    HKEY opened = nullptr;
    const LONG result = ::RegOpenKeyExW(ToHkey(root), widePath->c_str(), options, access, &opened);
    // key is written only on success, so after a failure the caller's variable keeps what it held.
    if (result == ERROR_SUCCESS) {
        key = reinterpret_cast<KeyHandle>(opened);
    }
    return static_cast<RegResult>(result);
}

RegResult Win32Registry::queryValue(KeyHandle key, const std::string& name, std::uint32_t& type,
                                    char* data, std::uint32_t& size) {
    const auto wideName = WideFromUtf8(name);
    if (!wideName) {
        return kErrorFileNotFound;
    }
    // The value as stored, whole: the caller's buffer is measured against it once it is
    // UTF-8, which is longer or shorter than its UTF-16.
    const StoredValue stored = ReadValue(ToHkey(key), *wideName);
    // A failed read returns the Windows code as it is and leaves type, data and size untouched.
    if (stored.result != ERROR_SUCCESS) {
        return static_cast<RegResult>(stored.result);
    }
    // type is set before HandOut decides the result from the caller's buffer and size.
    type = stored.type;
    return HandOut(ValueAsGiven(stored.type, stored.bytes), data, size);
}

RegResult Win32Registry::closeKey(KeyHandle key) {
    return static_cast<RegResult>(::RegCloseKey(ToHkey(key)));
}

bool Win32ProgramStarter::start(const std::string& path, int windowStyle) {
    const auto wide = WideFromUtf8(path);
    // An empty command line is refused here and never reaches CreateProcessW.
    if (!wide || wide->empty()) {
        return false;
    }
    // The path is a command line, as a user would type it; CreateProcessW may write into it.
    std::vector<wchar_t> commandLine(wide->begin(), wide->end());
    // The vector holds only the characters, so the copy needs its own terminating zero.
    commandLine.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // STARTF_USESHOWWINDOW makes Windows honour wShowWindow, so windowStyle is narrowed to the
    // WORD that field holds.
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(windowStyle);
    PROCESS_INFORMATION process{};
    // With no application name, Windows takes the program from the first token of the command
    // line.
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process)) {
        return false;
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    // Both handles are already closed: nothing here waits for the program or reads its exit code.
    return true;
}

std::string Win32FileSearch::find(const std::string& fullName) {
    const auto wide = WideFromUtf8(fullName);
    if (!wide || wide->empty()) {
        return {};
    }
    WIN32_FIND_DATAW entry{};
    // FindFirstFileW accepts wildcards, so fullName may match several entries, and the loop takes
    // the first one that qualifies.
    const HANDLE search = ::FindFirstFileW(wide->c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
        return {};
    }
    constexpr DWORD kNotNormal =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    std::string found;
    do {
        if ((entry.dwFileAttributes & kNotNormal) == 0) {
            // Only the entry's own name is returned, without the folder part of fullName.
            found = Utf8FromWide(entry.cFileName);
            break;
        }
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
    // found stays empty when no entry qualifies, and the search handle is closed on both paths.
    return found;
}

// The three services NativeSysInfo owns through parts_, one instance each.
struct NativeSysInfo::Parts {
    Win32Registry registry;
    Win32FileSearch files;
    Win32ProgramStarter starter;
};

NativeSysInfo::NativeSysInfo() : parts_(std::make_unique<Parts>()) {}

NativeSysInfo::~NativeSysInfo() = default;

// Each call builds a new SysInfoServices from the same owned services. An unset SystemRoot gives
// an empty string.
SysInfoServices NativeSysInfo::services(std::function<void(std::string_view)> showMessage) {
    return {parts_->registry, parts_->files, parts_->starter, std::move(showMessage),
            Environment("SystemRoot").value_or("")};
}

}  // namespace pelko::sysinfo
