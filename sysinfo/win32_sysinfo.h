#pragma once
// The launcher's platform services on Windows: the real registry, starting a program with the
// window style given, and the file search. The wide calls of Windows throughout, so that a name
// or a value outside the system's code page arrives whole; our side of them is UTF-8.
// Built on Windows only.

#include <string>

#include "sysinfo/program_start.h"
#include "sysinfo/registry.h"

namespace pelko::sysinfo {

class Win32Registry final : public Registry {
public:
    RegResult openKey(KeyHandle root, const std::string& path, std::uint32_t options,
                      std::uint32_t access, KeyHandle& key) override;
    RegResult queryValue(KeyHandle key, const std::string& name, std::uint32_t& type, char* data,
                         std::uint32_t& size) override;
    RegResult closeKey(KeyHandle key) override;
};

class Win32ProgramStarter final : public ProgramStarter {
public:
    bool start(const std::string& path, int windowStyle) override;
};

// Finds normal files only: no folders, and no hidden or system files.
class Win32FileSearch final : public FileSearch {
public:
    std::string find(const std::string& fullName) override;
};

}  // namespace pelko::sysinfo
