// Pelko: shows the main window maximized; the program ends when the window is closed.
//
//   pelko [FILE]
//   pelko --help | --version
//
// FILE, a savegame, is opened at start as a double-click on it in the file browser would open
// it: a file manager's "Open with" passes it, and so does Windows for a file dropped onto the
// program.

#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <cstring>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

#include "app/messages.h"
#include "core/language.h"
#include "core/platform.h"
#include "ui/Form1.h"
#include "ui/language.h"

namespace {

// Prints `text` to where the program was started from. A Windows program with a window has no
// console of its own: it writes into its caller's, and to a pipe or file as it is.
void Print(const std::string& text) {
#ifdef _WIN32
    const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    if ((out == nullptr || out == INVALID_HANDLE_VALUE) && ::AttachConsole(ATTACH_PARENT_PROCESS) &&
        std::freopen("CONOUT$", "w", stdout) != nullptr) {
        const UINT previous = ::GetConsoleOutputCP();
        ::SetConsoleOutputCP(CP_UTF8);
        std::fputs(text.c_str(), stdout);
        std::fflush(stdout);
        ::SetConsoleOutputCP(previous);
        return;
    }
#endif
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

// --help or --version anywhere among the arguments: print and end, before any window.
bool Answered(int argc, char** argv, const pelko::Translator& tr) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            Print(std::string(tr(pelko::app_text::kUsage)));
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            Print("pelko " PELKO_VERSION "\n" + std::string(tr(pelko::app_text::kLicence)) + "\n");
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // The player's language, chosen as pelko-cli chooses it.
    const pelko::Language& language = pelko::ChooseLanguage(pelko::SystemLanguages());
    if (Answered(argc, argv, pelko::Translator(language))) {
        return 0;
    }
#ifdef _WIN32
    // Qt's FreeType draws the window's face as on Linux; the system's renderer draws its small
    // sizes unevenly under Wine. A platform the player names (or -platform) still counts.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
    }
#endif
    QApplication app(argc, argv);
    // Message boxes without a title of their own show the program's name. (A display name
    // would also be appended to every window title.)
    QApplication::setApplicationName(QStringLiteral("Pelko"));
    pelko::UseLanguage(language);
    pelko::Form1 window;
    // Qt has taken its own arguments (-platform and the like) out of this list; on Windows it
    // also reads the arguments as UTF-16, so any file name arrives whole.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) {
        window.openSavegame(arguments.at(1));
    }
    window.showMaximized();
    return QApplication::exec();
}
