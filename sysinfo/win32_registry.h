#pragma once
// Reading the Windows registry, once for every reader: the About dialog's launcher
// (Win32Registry in win32_sysinfo.h) and the drive list's Steam and GOG keys
// (places/places_win32.cpp). The wide calls throughout, so that no name or value passes through
// the system's code page. Built on Windows only.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace pelko::sysinfo {

// A value as the registry stores it.
struct StoredValue {
    LONG result = ERROR_SUCCESS;  // anything else: nothing was read
    DWORD type = REG_NONE;
    std::vector<BYTE> bytes;
};

// The value `name` of an open key, whole however large, and read again when another writer
// makes it larger in between.
StoredValue ReadValue(HKEY key, const std::wstring& name);

// A key opened for reading, closed when it goes.
class RegistryKey {
public:
    RegistryKey(HKEY root, const std::wstring& path);
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    ~RegistryKey();

    explicit operator bool() const { return key_ != nullptr; }

    // A text value (REG_SZ, or REG_EXPAND_SZ as it stands) in UTF-8, without its closing zeros;
    // nothing for a value of another type or of more than 64 KiB.
    std::optional<std::string> text(const std::wstring& name) const;

    // The names of the subkeys.
    std::vector<std::wstring> subkeys() const;

private:
    HKEY key_ = nullptr;
};

}  // namespace pelko::sysinfo
