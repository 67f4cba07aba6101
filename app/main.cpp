// Pelko: shows the main window maximized; the program ends when the window is closed.
//
//   pelko [Qt options] [FILE]
//   pelko --help | --version
//
// FILE, a savegame, is opened at start as a double-click on it in the file browser would open
// it: a file manager's "Open with" passes it, and so does Windows for a file dropped onto the
// program. An option that neither Qt nor Pelko knows prints the usage and ends with 64, before
// any window.

#include <QApplication>
#include <QStringList>
#include <cstring>
#include <optional>
#include <string>

#include "app/messages.h"
#include "app/platform.h"
#include "core/language.h"
#include "core/messages.h"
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
            const std::string licence(tr(pelko::text::kLicence));
            pelko::app::Print(("pelko " PELKO_VERSION "\n" + licence + "\n").c_str());
            return true;
        }
    }
    return false;
}

// An option among the arguments Qt has left: Qt has taken its own (-platform NAME, -style NAME,
// -reverse and the like) out of the list, whichever of them the platform knows. "--" ends the
// options, so that a savegame whose name starts with "-" can still be named.
std::optional<QString> UnknownOption(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QStringLiteral("--")) {
            return std::nullopt;
        }
        if (argument.startsWith(u'-') && argument.size() > 1) {
            return argument;
        }
    }
    return std::nullopt;
}

// The savegame named, if any: the first argument that is no option.
std::optional<QString> FileNamed(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments.at(i) != QStringLiteral("--")) {
            return arguments.at(i);
        }
    }
    return std::nullopt;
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
    // Qt has taken its own arguments (-platform and the like) out of this list; on Windows it
    // also reads the arguments as UTF-16, so any file name arrives whole.
    const QStringList arguments = QApplication::arguments();
    if (const auto option = UnknownOption(arguments)) {
        const pelko::Translator tr(language);
        pelko::app::PrintError(
            (pelko::text::Filled(tr(pelko::app_text::kUnknownOption), {option->toStdString()}) +
             "\n" + std::string(tr(pelko::app_text::kUsage)))
                .c_str());
        return 64;
    }
    pelko::UseLanguage(language);
    pelko::Form1 window;
    if (const auto file = FileNamed(arguments)) {
        window.openSavegame(*file);
    }
    window.showMaximized();
    return QApplication::exec();
}
