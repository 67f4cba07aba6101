#pragma once
// The About dialog's launcher for the system information program: finds the program through
// two registry values and starts it, or tells the caller what to show. It shows nothing itself;
// the message goes to a function the dialog supplies.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/messages.h"
#include "sysinfo/program_start.h"
#include "sysinfo/registry.h"

namespace pelko::sysinfo {

inline constexpr std::string_view kNotAvailable = text::kSysInfoNotAvailable;

inline constexpr std::string_view kPathKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
inline constexpr std::string_view kPathValue = "PATH";
inline constexpr std::string_view kLocationKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
inline constexpr std::string_view kLocationValue = "MSINFO";
inline constexpr std::string_view kProgramFile = "\\MSINFO32.EXE";
// Where Windows keeps the program itself, below %SystemRoot%.
inline constexpr std::string_view kSystemProgram = "System32\\msinfo32.exe";

// Asks for set-value, create-subkey and link rights beside the read rights (0x20019), which
// the registry may refuse to a user without them; the lookup then counts as failed.
inline constexpr std::uint32_t kKeyAccess = 0x2003F;
inline constexpr std::uint32_t kValueBufferSize = 1024;

// Reads the value `SubKeyRef` of the key `KeyName` below `KeyRoot` into `KeyVal` and returns
// true, or sets `KeyVal` empty and returns false when the key cannot be opened or the value
// cannot be read (a value of more than 1024 bytes among them). A text value (type 1) replaces
// `KeyVal`, without its closing zero. A 32-bit number (type 4) appends the hexadecimal codes of
// its bytes, last byte first and each without leading zeros, to what `KeyVal` held, and puts
// "&h" in front: the bytes 78 56 34 12 turn "" into "&h12345678". Its closing zero byte is
// dropped like a text's, so 01 00 00 00 gives "&h001". Any other type leaves `KeyVal` as it
// was and still returns true. A value the registry reports with a size of 0 (or beyond the
// buffer) names no last byte: that throws std::out_of_range, after closing the key.
bool GetKeyValue(Registry& registry, KeyHandle KeyRoot, const std::string& KeyName,
                 const std::string& SubKeyRef, std::string& KeyVal);

struct SysInfoServices {
    Registry& registry;
    FileSearch& files;
    ProgramStarter& starter;
    std::function<void(std::string_view)> showMessage;
    // %SystemRoot% ("C:\WINDOWS"), where the program is looked for when the registry names
    // none; empty: not looked for.
    std::string systemRoot;
};

// Starts the program named by the "PATH" value as it stands (without looking for the file),
// else the "MSINFO32.EXE" in the folder named by the "MSINFO" value when that file exists,
// else, when the registry names no program, the msinfo32.exe in the system folder below
// `systemRoot` when that file exists. When none gives a program that starts, or a lookup
// throws, shows kNotAvailable.
void StartSysInfo(const SysInfoServices& services);

}  // namespace pelko::sysinfo
