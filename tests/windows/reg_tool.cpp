#include "reg_tool.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "support/files.h"

namespace pelko::testing {

void Reg(const std::wstring& arguments, bool mustSucceed) {
    std::wstring commandLine = L"reg.exe " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line: the message shows the one before.
    const std::string shown = Utf8(std::filesystem::path(commandLine));
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                          nullptr, nullptr, &startup, &process)) {
        const DWORD error = ::GetLastError();
        FAIL() << "CreateProcessW failed, GetLastError() " << error << ": " << shown;
    }
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    ::GetExitCodeProcess(process.hProcess, &status);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    if (mustSucceed) {
        ASSERT_EQ(status, 0u) << shown;
    }
}

std::wstring Wide(const std::string& text) {
    return Utf8Path(text).wstring();
}

}  // namespace pelko::testing
