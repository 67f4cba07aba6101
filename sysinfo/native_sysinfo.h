#pragma once
// The platform's own registry, file search and program start, ready for StartSysInfo: on
// Windows the real ones, elsewhere those of the Wine prefix named by $WINEPREFIX (else
// ~/.wine) with the folders of $PATH.

#include <functional>
#include <memory>
#include <string_view>

#include "sysinfo/launcher.h"

namespace pelko::sysinfo {

class NativeSysInfo {
public:
    NativeSysInfo();
    NativeSysInfo(const NativeSysInfo&) = delete;
    NativeSysInfo& operator=(const NativeSysInfo&) = delete;
    ~NativeSysInfo();

    SysInfoServices services(std::function<void(std::string_view)> showMessage);

private:
    struct Parts;  // the platform's services, as each platform makes them
    std::unique_ptr<Parts> parts_;
};

}  // namespace pelko::sysinfo
