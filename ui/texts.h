#pragma once
// Every text of the window, its dialogs and its file browser that is the window's own, in
// German; ui/translations/pelko_<language>.ts translate them (lupdate finds them by their
// mark). A value goes where "%1" stands. What the core shows comes translated from its own
// catalogue (core/language.h); Qt's standard buttons from Qt's.

#include <QCoreApplication>
#include <QString>

namespace pelko::ui_text {

// The text in the player's language.
inline QString Tr(const char* text) {
    return QCoreApplication::translate("Pelko", text);
}

// The menus.
inline constexpr const char* kFileMenu = QT_TRANSLATE_NOOP("Pelko", "&Datei");
inline constexpr const char* kLoad = QT_TRANSLATE_NOOP("Pelko", "&Laden");
inline constexpr const char* kReload = QT_TRANSLATE_NOOP("Pelko", "&Neu laden");
inline constexpr const char* kSave = QT_TRANSLATE_NOOP("Pelko", "&Speichern");
inline constexpr const char* kRestore = QT_TRANSLATE_NOOP("Pelko", "Sicherung &zurückholen...");
inline constexpr const char* kExit = QT_TRANSLATE_NOOP("Pelko", "&Beenden");
inline constexpr const char* kInfoMenu = QT_TRANSLATE_NOOP("Pelko", "&Info");
inline constexpr const char* kHelp = QT_TRANSLATE_NOOP("Pelko", "&Help");
inline constexpr const char* kAbout = QT_TRANSLATE_NOOP("Pelko", "&About");

// The window's controls.
inline constexpr const char* kFillToCapacity =
    QT_TRANSLATE_NOOP("Pelko", "Bestand auf Kapazität setzen");
inline constexpr const char* kUnsavedQuestion = QT_TRANSLATE_NOOP("Pelko", "Änderungen speichern?");

// The game saved the savegame shown; said without a question, as soon as it is seen.
inline constexpr const char* kGameSaved = QT_TRANSLATE_NOOP(
    "Pelko", "Das Spiel hat den Spielstand gespeichert. F5 lädt ihn neu, Ihre Änderungen bleiben.");
// After the core's refusal to save into a savegame the game saved meanwhile.
inline constexpr const char* kReloadKeepsEdits =
    QT_TRANSLATE_NOOP("Pelko", "F5 lädt neu, Ihre Änderungen bleiben.");
// After a reload: the player's values put back on top of the game's ("Holz 400, Stein 5").
inline constexpr const char* kKept =
    QT_TRANSLATE_NOOP("Pelko", "Behalten: %1. Noch nicht gespeichert!");

// What a screen reader says for a control without a caption of its own.
inline constexpr const char* kPathName = QT_TRANSLATE_NOOP("Pelko", "Geöffneter Spielstand");
inline constexpr const char* kDrivesName = QT_TRANSLATE_NOOP("Pelko", "Laufwerk");
inline constexpr const char* kFoldersName = QT_TRANSLATE_NOOP("Pelko", "Ordner");
inline constexpr const char* kFilesName = QT_TRANSLATE_NOOP("Pelko", "Spielstände");
inline constexpr const char* kHelpName = QT_TRANSLATE_NOOP("Pelko", "Kurzhilfe");
inline constexpr const char* kPictureName = QT_TRANSLATE_NOOP("Pelko", "Baum: zeigt die Kurzhilfe");
inline constexpr const char* kTitleName = QT_TRANSLATE_NOOP("Pelko", "Titel des Spielstands: %1");
// A folder's depth in the folder tree, for screen readers: the top is 1.
inline constexpr const char* kLevel = QT_TRANSLATE_NOOP("Pelko", "Ebene %1");
inline constexpr const char* kPalmsName =
    QT_TRANSLATE_NOOP("Pelko", "Bild: zwei Palmen auf einer Insel");

// The file browser: the drive or folder that cannot be read.
inline constexpr const char* kDriveUnreadable =
    QT_TRANSLATE_NOOP("Pelko", "Laufwerk nicht bereit: %1");
inline constexpr const char* kDirectoryUnreadable =
    QT_TRANSLATE_NOOP("Pelko", "Verzeichnis lässt sich nicht öffnen: %1");

// "Sicherung zurückholen..." with nothing loaded, below "Keine Datei geöffnet": where the
// savegame whose backups it lists is picked.
inline constexpr const char* kPickSavegameFirst = QT_TRANSLATE_NOOP(
    "Pelko", "Zuerst einen Spielstand in der Dateiliste auswählen (Datei > Laden).");

// The list of backups.
inline constexpr const char* kDate = QT_TRANSLATE_NOOP("Pelko", "Datum");
inline constexpr const char* kTime = QT_TRANSLATE_NOOP("Pelko", "Zeit");
inline constexpr const char* kTitle = QT_TRANSLATE_NOOP("Pelko", "Titel");
inline constexpr const char* kReason = QT_TRANSLATE_NOOP("Pelko", "Anlass");
inline constexpr const char* kDifference =
    QT_TRANSLATE_NOOP("Pelko", "Unterschied (Sicherung → jetzt)");
// What a screen reader says of a row's difference; the differences themselves follow as the
// cell's description.
inline constexpr const char* kOneDifference = QT_TRANSLATE_NOOP("Pelko", "1 Wert anders");
inline constexpr const char* kDifferences = QT_TRANSLATE_NOOP("Pelko", "%1 Werte anders");
inline constexpr const char* kFolder = QT_TRANSLATE_NOOP("Pelko", "Ordner: %1");
inline constexpr const char* kRestoreButton = QT_TRANSLATE_NOOP("Pelko", "&Zurückholen");

// The About dialog.
inline constexpr const char* kAboutCaption = QT_TRANSLATE_NOOP("Pelko", "About Pelko");
inline constexpr const char* kAboutTitle =
    QT_TRANSLATE_NOOP("Pelko", "Pelko - Savegame-Editor, 2000 von Tobrin");
inline constexpr const char* kVersion = QT_TRANSLATE_NOOP("Pelko", "Version %1");
inline constexpr const char* kSystemInfo = QT_TRANSLATE_NOOP("Pelko", "&Systeminfo...");

}  // namespace pelko::ui_text
