// Stands in for the system information program in the launcher's tests: when started, it
// writes the window style it was asked for into a file beside itself, named after it with
// ".started" added, and ends. The file appears whole or not at all.

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

int wmain() {
    std::wstring self(MAX_PATH, L'\0');
    const DWORD length = ::GetModuleFileNameW(nullptr, self.data(), MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return 1;
    }
    self.resize(length);

    STARTUPINFOW startup{};
    ::GetStartupInfoW(&startup);
    const int style = (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : -1;

    const std::filesystem::path report = self + L".started";
    const std::filesystem::path draft = self + L".draft";
    {
        std::ofstream out(draft);
        out << "style " << style << '\n';
        if (!out) {
            return 1;
        }
    }
    std::filesystem::rename(draft, report);
    return 0;
}
