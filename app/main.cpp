// Pelko: shows the main window maximized; the program ends when the window is closed.
//
//   pelko [FILE]
//
// FILE, a savegame, is opened at start as a double-click on it in the file browser would open
// it: a file manager's "Open with" passes it, and so does Windows for a file dropped onto the
// program.

#include <QApplication>
#include <QStringList>

#include "ui/Form1.h"

int main(int argc, char** argv) {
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
