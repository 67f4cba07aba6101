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
#include <cstring>

#include "app/platform.h"
#include "ui/Form1.h"

namespace {

constexpr const char* kUsage =
    "Aufruf: pelko [Qt-Optionen] [DATEI]\n"
    "        pelko --help | --version\n"
    "Zeigt Kapazität und Bestand des Hauptlagers eines Spielstands von Cultures zum Bearbeiten.\n"
    "\n"
    "  DATEI        ein Spielstand, der beim Start geladen wird wie mit einem Doppelklick\n"
    "  Qt-Optionen  die üblichen Optionen von Qt (-platform NAME, -style NAME, ...), vor DATEI\n"
    "  --help       zeigt diese Hilfe\n"
    "  --version    zeigt die Version\n";

// --help or --version anywhere among the arguments: print and end, before any window.
bool Answered(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            pelko::app::Print(kUsage);
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            pelko::app::Print("pelko " PELKO_VERSION "\nLizenz: GPL-3.0-or-later\n");
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (Answered(argc, argv)) {
        return 0;
    }
    pelko::app::ChooseQtPlatform();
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
