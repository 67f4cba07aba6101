#pragma once
// Every text the core and the layers above it without a window show the player, in German;
// po/<language>.po translates them. A value goes
// where "%1" (and "%2") stands: Filled(text::kRestored, "12.12.2026 15:30:05").

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace pelko::text {

// `text` with "%1", "%2", ... replaced by the values in turn.
inline std::string Filled(std::string_view text, std::span<const std::string_view> values) {
    std::string filled;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t n = i + 1 < text.size() ? static_cast<std::size_t>(text[i + 1] - '1') : 0;
        if (text[i] == '%' && i + 1 < text.size() && n < values.size()) {
            filled += values[n];
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

inline std::string Filled(std::string_view text, std::initializer_list<std::string_view> values) {
    return Filled(text, std::span(values.begin(), values.size()));
}

inline constexpr std::string_view kNoFile = "Keine Datei geöffnet";
inline constexpr std::string_view kUnknownTitle = "unbekannt";
inline constexpr std::string_view kLoading = "Lade Datei.....";
inline constexpr std::string_view kBytesRead = "%1 Bytes gelesen ( Ich habe fertig!)";
inline constexpr std::string_view kNotSaved = "Noch nicht gespeichert!";
inline constexpr std::string_view kSaved = "Spielstand wurde gespeichert.";
inline constexpr std::string_view kAttention = "Achtung";
inline constexpr std::string_view kCapacity = "Kapazität";
// What `--version` says beside the version, of pelko and pelko-cli alike.
inline constexpr std::string_view kLicence = "Lizenz: GPL-3.0-or-later";

// A load that is refused leaves no savegame open.
inline constexpr std::string_view kNotFound = "Datei nicht gefunden. Nichts geladen.";
inline constexpr std::string_view kIsFolder =
    "Das ist ein Ordner, kein Spielstand. Nichts geladen.";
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
// The write of the record itself failed: part of it may be in the savegame. %1: when the backup
// that holds the savegame as it was before was made.
inline constexpr std::string_view kWritePartly =
    "Fehler beim Schreiben! Der Spielstand ist vielleicht nur zum Teil geschrieben; wie vorher "
    "liegt er in der Sicherung vom %1.";
// The same, saved without a backup.
inline constexpr std::string_view kWritePartlyNoBackup =
    "Fehler beim Schreiben! Der Spielstand ist vielleicht nur zum Teil geschrieben.";
// Asked in a box titled kCutTitle: the capacity, how many goods it cuts (kCutOne for one).
inline constexpr std::string_view kCut = "Die Kapazität %1 kürzt %2 Waren. Trotzdem speichern?";
inline constexpr std::string_view kCutOne = "Die Kapazität %1 kürzt 1 Ware. Trotzdem speichern?";
inline constexpr std::string_view kCutTitle = "Pelko";
// The status after "&Nein" to it: the savegame stays as it was.
inline constexpr std::string_view kCutDeclined = "Nicht gespeichert.";
inline constexpr std::string_view kReadOnly = "Spielstand ist schreibgeschützt! Nicht gespeichert.";
// Written, but the disk did not confirm that the bytes will stay (a failing stick).
inline constexpr std::string_view kSavedNotConfirmed =
    "Spielstand wurde gespeichert, aber vom Datenträger nicht bestätigt!";
// Another Pelko (the window, pelko-cli) writes into the same savegame and did not finish.
inline constexpr std::string_view kBusyNotSaved =
    "Ein anderes Pelko schreibt gerade in diesen Spielstand. Nicht gespeichert.";

// The status after the value rules corrected a field while a savegame is loaded: what became
// of it and why. %1: the good (for kGoodsAtMost how many), %2: the capacity.
inline constexpr std::string_view kAtMost = "%1: höchstens %2 (Kapazität)";
inline constexpr std::string_view kGoodsAtMost = "%1 Waren: höchstens %2 (Kapazität)";
inline constexpr std::string_view kAtLeastZero = "%1: mindestens 0";
inline constexpr std::string_view kDigitsOnly = "%1: nur Ziffern";
// %1: the largest value two bytes hold (kMaxValue).
inline constexpr std::string_view kCapacityAtMost = "Kapazität: höchstens %1";
inline constexpr std::string_view kCapacityBelowOne = "Kapazität: unter 1 wird 0";

// Backups: the folder, the date and time of a backup, a name the player gave.
// No folder for backups: %1 names the variable that is not set ("HOME").
inline constexpr std::string_view kNoDataFolder =
    "Kein Ordner für Sicherungen: %1 fehlt, PELKO_BACKUP_DIR kann einen nennen.";
inline constexpr std::string_view kNoDataFolderNotSaved =
    "Kein Ordner für Sicherungen: %1 fehlt, PELKO_BACKUP_DIR kann einen nennen. Nicht "
    "gespeichert.";
inline constexpr std::string_view kNoDataFolderNotRestored =
    "Kein Ordner für Sicherungen: %1 fehlt, PELKO_BACKUP_DIR kann einen nennen. Nichts "
    "zurückgeholt.";
inline constexpr std::string_view kNoBackupNotSaved =
    "Keine Sicherung möglich in %1! Nicht gespeichert.";
inline constexpr std::string_view kNoBackupNotRestored =
    "Keine Sicherung möglich in %1! Nichts zurückgeholt.";
inline constexpr std::string_view kRestoreFailed =
    "Fehler beim Zurückholen! Spielstand unverändert.";
inline constexpr std::string_view kChangedNotRestored =
    "Spielstand wurde inzwischen verändert. Nichts zurückgeholt.";
inline constexpr std::string_view kReadOnlyNotRestored =
    "Spielstand ist schreibgeschützt! Nichts zurückgeholt.";
inline constexpr std::string_view kBusyNotRestored =
    "Ein anderes Pelko schreibt gerade in diesen Spielstand. Nichts zurückgeholt.";
// The savegame belongs to another user, has more than one name or is a link, so a new file
// could not take its place with its owner and rights, and it cannot be written either.
inline constexpr std::string_view kNotReplaceableNotRestored =
    "Spielstand gehört einem anderen Benutzer und ist für Sie schreibgeschützt! Nichts "
    "zurückgeholt.";
// Written into the savegame in place, but it does not read back as the backup: the state
// before is in the safety copy, made at %1.
inline constexpr std::string_view kRestoreDamaged =
    "Fehler beim Zurückholen! Der Spielstand wie vorher liegt in der Sicherung vom %1.";
inline constexpr std::string_view kRestored = "Sicherung vom %1 zurückgeholt.";
// A load finds that a restore which wrote into the savegame itself was ended before it was done:
// the backups of the state before (%1) and of the state it was to put back (%2).
inline constexpr std::string_view kRestoreInterrupted =
    "Zurückholen unterbrochen: Der Spielstand kann gemischt sein. Der Stand davor ist in der "
    "Sicherung vom %1, der zurückzuholende in der vom %2.";
// The backup's bytes are not those its record's content hash names: %1, its file name.
inline constexpr std::string_view kBackupDamaged = "Sicherung beschädigt: %1. Nichts zurückgeholt.";
// %2: why the savegame does not load.
inline constexpr std::string_view kRestoredButNotLoadable =
    "Sicherung vom %1 zurückgeholt, lädt aber nicht: %2";
inline constexpr std::string_view kRestoredNotConfirmed =
    "Sicherung vom %1 zurückgeholt, aber vom Datenträger nicht bestätigt!";
inline constexpr std::string_view kNoBackup = "Keine Sicherung vorhanden";
inline constexpr std::string_view kBackupNotFound = "Sicherung nicht gefunden: %1";
inline constexpr std::string_view kBackupsUnreadable = "Sicherungen lassen sich nicht lesen in %1";
inline constexpr std::string_view kRestoreTitle = "Sicherung zurückholen";
inline constexpr std::string_view kRestoreQuestion =
    "Die Sicherung vom %1 zurückholen? Der Spielstand wird durch sie ersetzt.";

// A backup in the list: why it was made, and how it differs from the savegame now when it does
// not ("Holz 400 → 250, Stein 5 → 120").
inline constexpr std::string_view kBeforeSaving = "vor dem Speichern";
inline constexpr std::string_view kBeforeRestoring = "vor dem Zurückholen";
// A backup copied into the backup folder from another one (another machine, another user): its
// reason, and that it is not of this folder's history.
inline constexpr std::string_view kCopiedIn = "%1, aus einem anderen Verlauf";
// A backup whose copy a restore found not to hold what its record says.
inline constexpr std::string_view kDamagedBackup = "%1, beschädigt";
inline constexpr std::string_view kAsNow = "wie jetzt";

// The drive list's entry of a game's own folder: where it was found (Steam, Heroic, ...), the
// game's name.
inline constexpr std::string_view kGameFolder = "Spielordner (%1: %2)";

// The About dialog's "&Systeminfo..." when no such program starts.
inline constexpr std::string_view kSysInfoNotAvailable =
    "Systeminformationsprogramm zur Zeit nicht verfügbar.";

}  // namespace pelko::text
