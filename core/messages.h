#pragma once
// Every text the core shows the player.

#include <string_view>

namespace pelko::text {

inline constexpr std::string_view kNoFile = "Keine Datei geöffnet";
inline constexpr std::string_view kUnknownTitle = "unbekannt";
inline constexpr std::string_view kLoading = "Lade Datei.....";
inline constexpr std::string_view kBytesRead = " Bytes gelesen ( Ich habe fertig!)";
inline constexpr std::string_view kNotSaved = "Noch nicht gespeichert!";
inline constexpr std::string_view kSaved = "Spielstand wurde gespeichert.";
inline constexpr std::string_view kAttention = "Achtung";

// A load that is refused leaves no savegame open.
inline constexpr std::string_view kNotFound = "Datei nicht gefunden. Nichts geladen.";
inline constexpr std::string_view kCannotOpen = "Datei lässt sich nicht öffnen. Nichts geladen.";
inline constexpr std::string_view kCannotRead = "Datei lässt sich nicht lesen. Nichts geladen.";
inline constexpr std::string_view kNoStorehouse = "Kein Hauptlager gefunden. Nichts geladen.";
inline constexpr std::string_view kTooShort = "Spielstand zu kurz. Nichts geladen.";
inline constexpr std::string_view kChangedWhileReading =
    "Datei änderte sich beim Lesen. Nichts geladen.";

// A save that is refused or fails leaves the savegame open and the fields as they are.
inline constexpr std::string_view kChangedOnDisk =
    "Spielstand wurde inzwischen verändert. Nicht gespeichert, bitte neu laden!";
inline constexpr std::string_view kWriteFailed = "Fehler beim Schreiben! Nicht gespeichert.";
// "Die Kapazität N kürzt M Waren. Trotzdem speichern?", asked in a box titled "Pelko".
inline constexpr std::string_view kCutCapacity = "Die Kapazität ";
inline constexpr std::string_view kCutCuts = " kürzt ";
inline constexpr std::string_view kCutGoods = " Waren. Trotzdem speichern?";
inline constexpr std::string_view kCutTitle = "Pelko";
inline constexpr std::string_view kReadOnly = "Spielstand ist schreibgeschützt! Nicht gespeichert.";

// Backups. The folder goes between the first text and the second.
inline constexpr std::string_view kNoBackupIn = "Keine Sicherung möglich in ";
inline constexpr std::string_view kNotSavedAfterFolder = "! Nicht gespeichert.";
inline constexpr std::string_view kNotRestoredAfterFolder = "! Nichts zurückgeholt.";
inline constexpr std::string_view kRestoreFailed =
    "Fehler beim Zurückholen! Spielstand unverändert.";
inline constexpr std::string_view kChangedNotRestored =
    "Spielstand wurde inzwischen verändert. Nichts zurückgeholt.";
inline constexpr std::string_view kReadOnlyNotRestored =
    "Spielstand ist schreibgeschützt! Nichts zurückgeholt.";
// The date and time of the backup go between kRestoredFrom and one of the three after it; the
// reason why the savegame does not load follows kRestoredButNotLoadable.
inline constexpr std::string_view kRestoredFrom = "Sicherung vom ";
inline constexpr std::string_view kRestored = " zurückgeholt.";
inline constexpr std::string_view kRestoredButNotLoadable = " zurückgeholt, lädt aber nicht: ";
inline constexpr std::string_view kRestoredNotConfirmed =
    " zurückgeholt, aber vom Datenträger nicht bestätigt!";
inline constexpr std::string_view kNoBackup = "Keine Sicherung vorhanden";
// The name the player gave follows.
inline constexpr std::string_view kBackupNotFound = "Sicherung nicht gefunden: ";
// The folder follows.
inline constexpr std::string_view kBackupsUnreadable = "Sicherungen lassen sich nicht lesen in ";
inline constexpr std::string_view kRestoreTitle = "Sicherung zurückholen";
inline constexpr std::string_view kRestoreQuestion =
    "Die Sicherung vom %1 zurückholen? Der Spielstand wird durch sie ersetzt.";

}  // namespace pelko::text
