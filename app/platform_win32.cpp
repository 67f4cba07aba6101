#include <windows.h>

#include <QByteArray>
#include <QtGlobal>
#include <cstdio>

#include "app/platform.h"

namespace pelko::app {

namespace {

// A Windows program with a window has no console of its own: it writes into its caller's, and
// to a pipe or file as it is.
void PrintTo(DWORD handle, std::FILE* stream, const char* text) {
    const HANDLE out = ::GetStdHandle(handle);
    if ((out == nullptr || out == INVALID_HANDLE_VALUE) && ::AttachConsole(ATTACH_PARENT_PROCESS) &&
        std::freopen("CONOUT$", "w", stream) != nullptr) {
        const UINT previous = ::GetConsoleOutputCP();
        ::SetConsoleOutputCP(CP_UTF8);
        std::fputs(text, stream);
        std::fflush(stream);
        ::SetConsoleOutputCP(previous);
        return;
    }
    std::fputs(text, stream);
    std::fflush(stream);
}

}  // namespace

void Print(const char* text) {
    PrintTo(STD_OUTPUT_HANDLE, stdout, text);
}

void PrintError(const char* text) {
    PrintTo(STD_ERROR_HANDLE, stderr, text);
}

// Qt's FreeType draws the window's face as on Linux; the system's renderer draws its small
// sizes unevenly under Wine. A platform the player names (or -platform) still counts.
void ChooseQtPlatform() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
    }
}

}  // namespace pelko::app
