#include <windows.h>

#include <cstdlib>
#include <cwchar>
#include <string>

#include "core/filetime_win32.h"
#include "core/paths.h"
#include "core/platform.h"
#include "core/wide_win32.h"

namespace pelko {

const char kPathSeparator = '\\';
const bool kFileNamesIgnoreCase = true;

std::optional<std::string> Environment(const char* name) {
    // The wide call, so that a folder with umlauts arrives whatever the code page.
    const std::wstring wideName(name, name + std::char_traits<char>::length(name));
    const wchar_t* value = ::_wgetenv(wideName.c_str());
    if (value == nullptr || *value == L'\0') {
        return std::nullopt;
    }
    return Utf8FromWide(value);
}

std::string ProgramDataFolder() {
    const auto base = Environment("LOCALAPPDATA");
    return base ? JoinPath(*base, "Pelko") : std::string();
}

std::string_view ProgramDataVariable() {
    return "LOCALAPPDATA";
}

std::vector<std::string> SystemLanguages() {
    ULONG count = 0;
    ULONG size = 0;
    if (!::GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0) {
        return {};
    }
    std::wstring names(size, L'\0');
    if (!::GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size)) {
        return {};
    }
    // "de-DE\0en-US\0\0"
    std::vector<std::string> languages;
    for (const wchar_t* name = names.c_str(); *name != L'\0'; name += std::wcslen(name) + 1) {
        languages.push_back(Utf8FromWide(name));
    }
    return languages;
}

LocalTime LocalTimeOf(std::int64_t timeMs) {
    // The system's own time zone, not the C library's reading of TZ: under Wine a Linux TZ such
    // as "Europe/Berlin" means nothing to it, and the time came out in UTC.
    const auto ticks = static_cast<std::uint64_t>(timeMs * 10'000 + kTicksBeforeUnixEpoch);
    FILETIME utcFile{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    SYSTEMTIME utc{};
    SYSTEMTIME local{};
    if (!::FileTimeToSystemTime(&utcFile, &utc) ||
        !::SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) {
        local = utc;
    }
    return {local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond};
}

}  // namespace pelko
