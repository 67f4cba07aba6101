#include <cstdlib>

#include "sysinfo/native_sysinfo.h"
#include "sysinfo/posix_program_start.h"
#include "sysinfo/wine_prefix.h"
#include "sysinfo/wine_registry.h"

namespace pelko::sysinfo {

struct NativeSysInfo::Parts {
    explicit Parts(const std::filesystem::path& prefix, const char* searchPath)
        : registry(prefix), files(prefix), starter(prefix, searchPath ? searchPath : "") {}

    WineRegistry registry;
    WineFileSearch files;
    PosixProgramStarter starter;
};

NativeSysInfo::NativeSysInfo()
    : parts_(std::make_unique<Parts>(DefaultWinePrefix(), std::getenv("PATH"))) {}

NativeSysInfo::~NativeSysInfo() = default;

SysInfoServices NativeSysInfo::services(std::function<void(std::string_view)> showMessage) {
    return {parts_->registry, parts_->files, parts_->starter, std::move(showMessage)};
}

}  // namespace pelko::sysinfo
