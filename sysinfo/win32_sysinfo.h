#pragma once
// The launcher's platform services on Windows: the real registry (the 8-bit calls of
// advapi32), starting a program with the window style given, and the file search.
// Built on Windows only.

#ifdef _WIN32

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

#endif  // _WIN32
