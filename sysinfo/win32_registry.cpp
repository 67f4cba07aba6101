#include "sysinfo/win32_registry.h"

#include "sysinfo/registry.h"

namespace pelko::sysinfo {

StoredValue ReadValue(HKEY key, const std::wstring& name) {
    StoredValue value;
    DWORD size = 0;
    value.result = ERROR_MORE_DATA;
    while (value.result == ERROR_MORE_DATA) {
        value.result = ::RegQueryValueExW(key, name.c_str(), nullptr, &value.type, nullptr, &size);
        if (value.result != ERROR_SUCCESS) {
            return value;
        }
        value.bytes.resize(size);
        value.result =
            ::RegQueryValueExW(key, name.c_str(), nullptr, &value.type, value.bytes.data(), &size);
    }
    if (value.result == ERROR_SUCCESS) {
        value.bytes.resize(size);
    }
    return value;
}

RegistryKey::RegistryKey(HKEY root, const std::wstring& path) {
    if (::RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key_) != ERROR_SUCCESS) {
        key_ = nullptr;
    }
}

RegistryKey::~RegistryKey() {
    if (key_ != nullptr) {
        ::RegCloseKey(key_);
    }
}

std::optional<std::string> RegistryKey::text(const std::wstring& name) const {
    if (key_ == nullptr) {
        return std::nullopt;
    }
    const StoredValue value = ReadValue(key_, name);
    if (value.result != ERROR_SUCCESS || (value.type != REG_SZ && value.type != REG_EXPAND_SZ) ||
        value.bytes.size() > 64 * 1024) {
        return std::nullopt;
    }
    std::string utf8 = ValueAsGiven(value.type, value.bytes);
    while (!utf8.empty() && utf8.back() == '\0') {
        utf8.pop_back();
    }
    return utf8;
}

std::vector<std::wstring> RegistryKey::subkeys() const {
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

}  // namespace pelko::sysinfo
