#include <cstdlib>

#include "core/platform.h"
#include "sysinfo/native_sysinfo.h"
#include "sysinfo/posix_program_start.h"
#include "sysinfo/wine_prefix.h"
#include "sysinfo/wine_registry.h"

namespace pelko::sysinfo {

struct NativeSysInfo::Parts {
    Parts(const std::filesystem::path& prefix, const std::string& searchPath)
        : registry(prefix), files(prefix), starter(prefix, searchPath) {}

    WineRegistry registry;
    WineFileSearch files;
    PosixProgramStarter starter;
};

NativeSysInfo::NativeSysInfo()
    : parts_(std::make_unique<Parts>(DefaultWinePrefix(), Environment("PATH").value_or(""))) {}

NativeSysInfo::~NativeSysInfo() = default;

SysInfoServices NativeSysInfo::services(std::function<void(std::string_view)> showMessage) {
    // The Wine prefix's own system folder is not looked in: there only what its registry
    // names is started.
    return {parts_->registry, parts_->files, parts_->starter, std::move(showMessage), {}};
}

}  // namespace pelko::sysinfo
