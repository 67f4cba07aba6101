#pragma once
// The registry where there is no Windows: the machine part of a Wine prefix, read from its
// system.reg file (see wine_reg_file.h). It answers as the Windows registry calls do, for the
// root key HKEY_LOCAL_MACHINE and the keys opened below it, and only reads: it never writes
// the file, so it grants any access mask. Text values (types 1, 2 and 7) come as UTF-8.

#include <filesystem>
#include <map>
#include <string>

#include "sysinfo/registry.h"
#include "sysinfo/wine_reg_file.h"

namespace pelko::sysinfo {

class WineRegistry final : public Registry {
public:
    // An empty `prefix` stands for none: every key is then missing.
    explicit WineRegistry(std::filesystem::path prefix);

    RegResult openKey(KeyHandle root, const std::string& path, std::uint32_t options,
                      std::uint32_t access, KeyHandle& key) override;
    RegResult queryValue(KeyHandle key, const std::string& name, std::uint32_t& type, char* data,
                         std::uint32_t& size) override;
    RegResult closeKey(KeyHandle key) override;

private:
    KeyScan scan(const std::u16string& keyPath, const std::u16string& valueName) const;

    std::filesystem::path file_;
    std::map<KeyHandle, std::u16string> open_;  // handle -> path of the key below the root
    KeyHandle next_ = 0x100;
};

}  // namespace pelko::sysinfo
