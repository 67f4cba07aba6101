#include <windows.h>

#include <QByteArray>
#include <QtGlobal>
#include <cstdio>

#include "app/platform.h"

namespace pelko::app {

// A Windows program with a window has no console of its own: it writes into its caller's, and
// to a pipe or file as it is.
void Print(const char* text) {
    const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    if ((out == nullptr || out == INVALID_HANDLE_VALUE) && ::AttachConsole(ATTACH_PARENT_PROCESS) &&
        std::freopen("CONOUT$", "w", stdout) != nullptr) {
        const UINT previous = ::GetConsoleOutputCP();
        ::SetConsoleOutputCP(CP_UTF8);
        std::fputs(text, stdout);
        std::fflush(stdout);
        ::SetConsoleOutputCP(previous);
        return;
    }
    std::fputs(text, stdout);
    std::fflush(stdout);
}

// Qt's FreeType draws the window's face as on Linux; the system's renderer draws its small
// sizes unevenly under Wine. A platform the player names (or -platform) still counts.
void ChooseQtPlatform() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
    }
}

}  // namespace pelko::app
