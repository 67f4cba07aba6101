#include "sysinfo/launcher.h"

#include <exception>
#include <stdexcept>
#include <vector>

namespace pelko::sysinfo {
namespace {

// Closes an open key on every way out, the thrown one included.
class OpenKey {
public:
    OpenKey(Registry& registry, KeyHandle key) : registry_(registry), key_(key) {}
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    ~OpenKey() { registry_.closeKey(key_); }

    KeyHandle handle() const { return key_; }

private:
    Registry& registry_;
    KeyHandle key_;
};

std::string HexWithoutLeadingZeros(unsigned char code) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    if (code >= 16) {
        hex += kDigits[code / 16];
    }
    hex += kDigits[code % 16];
    return hex;
}

// The program in the system folder, when it is there; empty when not.
std::string SystemProgram(const SysInfoServices& services) {
    if (services.systemRoot.empty()) {
        return {};
    }
    const std::string& root = services.systemRoot;
    const std::string program =
        root + (root.back() == '\\' ? "" : "\\") + std::string(kSystemProgram);
    return services.files.find(program).empty() ? std::string() : program;
}

// The program named by the first lookup as it stands, else the program file in the folder
// named by the second when that file exists, else the one in the system folder. True when it
// started.
bool FindAndStart(const SysInfoServices& services) {
    std::string path;
    if (!GetKeyValue(services.registry, kHKeyLocalMachine, std::string(kPathKey),
                     std::string(kPathValue), path)) {
        std::string program;
        if (GetKeyValue(services.registry, kHKeyLocalMachine, std::string(kLocationKey),
                        std::string(kLocationValue), path)) {
            program = path + std::string(kProgramFile);
            if (services.files.find(program).empty()) {
                program.clear();
            }
        }
        // The registry names no program (a Windows whose keys are gone or were never written):
        // Windows' own in its system folder.
        if (program.empty()) {
            program = SystemProgram(services);
        }
        if (program.empty()) {
            return false;
        }
        path = program;
    }
    return services.starter.start(path, kNormalFocus);
}

}  // namespace

bool GetKeyValue(Registry& registry, KeyHandle KeyRoot, const std::string& KeyName,
                 const std::string& SubKeyRef, std::string& KeyVal) {
    KeyHandle handle = 0;
    if (registry.openKey(KeyRoot, KeyName, 0, kKeyAccess, handle) != kErrorSuccess) {
        KeyVal.clear();
        return false;
    }
    const OpenKey key(registry, handle);

    std::vector<char> buffer(kValueBufferSize, '\0');
    std::uint32_t size = kValueBufferSize;
    std::uint32_t type = 0;
    if (registry.queryValue(key.handle(), SubKeyRef, type, buffer.data(), size) != kErrorSuccess) {
        KeyVal.clear();
        return false;
    }

    if (size == 0 || size > buffer.size()) {
        throw std::out_of_range("registry value size names no byte of the buffer");
    }
    const std::size_t kept = buffer[size - 1] == '\0' ? size - 1 : size;
    const std::string trimmed(buffer.data(), kept);

    if (type == kRegSz) {
        KeyVal = trimmed;
    } else if (type == kRegDword) {
        for (auto it = trimmed.rbegin(); it != trimmed.rend(); ++it) {
            KeyVal += HexWithoutLeadingZeros(static_cast<unsigned char>(*it));
        }
        KeyVal = "&h" + KeyVal;
    }
    return true;
}

void StartSysInfo(const SysInfoServices& services) {
    bool started = false;
    try {
        started = FindAndStart(services);
    } catch (const std::exception&) {
        // A lookup that fails this way ends in the message, as a failed start does.
    }
    if (!started) {
        services.showMessage(kNotAvailable);
    }
}

}  // namespace pelko::sysinfo
