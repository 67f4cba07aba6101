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
#include <string>

#include "app/messages.h"
#include "app/platform.h"
#include "core/language.h"
#include "core/platform.h"
#include "ui/Form1.h"
#include "ui/language.h"

namespace {

// --help or --version anywhere among the arguments: print and end, before any window.
bool Answered(int argc, char** argv, const pelko::Translator& tr) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            pelko::app::Print(std::string(tr(pelko::app_text::kUsage)).c_str());
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            const std::string licence(tr(pelko::app_text::kLicence));
            pelko::app::Print(("pelko " PELKO_VERSION "\n" + licence + "\n").c_str());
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
    pelko::app::ChooseQtPlatform();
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
