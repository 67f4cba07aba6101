#include "editor/restore.h"

#include <algorithm>

#include "core/content_hash.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/platform.h"
#include "core/record.h"
#include "core/title.h"
#include "editor/backup_store.h"
#include "editor/load.h"

namespace pelko {
namespace {

// Whether there is a file at `path`: a failing measurement is not taken for a file that is gone.
std::optional<bool> Exists(FolderLayer& files, const std::string& path) {
    if (files.length(path)) {
        return true;
    }
    const std::string_view name = FileNameOf(path);
    const auto names = files.listFolder(FolderOf(path));
    if (!names) {
        return std::nullopt;
    }
    return std::find(names->begin(), names->end(), name) != names->end();
}

// The content of the file at `path`, read whole through the file layer's one open file.
std::optional<ContentHash> HashOfFile(SavegameFile& open, FolderLayer& files,
                                      const std::string& path) {
    const auto length = files.length(path);
    const auto inhalt = length && open.open(path) ? HashOfOpen(open, *length) : std::nullopt;
    open.closeAll();  // Windows replaces no file that is held open
    return inhalt;
}

}  // namespace

namespace {

// The backup's bytes, ready to take the savegame's place: in a new file beside it, synced and read
// back, with the savegame's permissions; or, where a new file could not carry them, to be written
// into the savegame itself. Nothing when the backup is damaged or cannot be read.
struct Bereit {
    ContentHash inhalt;  // what the savegame will hold
    std::string neu;     // the new file; empty when written in place
};

std::optional<Bereit> Bereitstellen(Editor& editor, const Sicherung& backup,
                                    const std::string& target, bool exists, bool inPlace,
                                    Message& refusal) {
    FolderLayer& files = editor.files;
    refusal = text::kRestoreFailed;
    // A byte changed since the backup was made (a failing disk, a hand that edited it): putting
    // it back would give the player a state he never had.
    const auto damaged = [&](const ContentHash& read, std::optional<std::int64_t> size) {
        if (size != backup.size || (backup.inhalt && read != *backup.inhalt)) {
            refusal = Message(text::kBackupDamaged, {Verbatim(FileNameOf(backup.path))});
            MerkeBeschaedigt(files, backup);
            return true;
        }
        return false;
    };
    if (!inPlace) {
        const std::string temp = EindeutigerName(target, kRestoreSuffix);
        const bool copied = files.copyFile(backup.path, temp) && files.syncFile(temp);
        // Read back from the new file: what is checked is what goes in place.
        const auto read = copied ? HashOfFile(editor.savegame, files, temp) : std::nullopt;
        if (read && damaged(*read, files.length(temp))) {
            files.removeFile(temp);
            return std::nullopt;
        }
        // Attributes the new file cannot be given (another system's access list, say): the
        // bytes go into the savegame itself instead.
        const bool carried =
            read && (!exists || files.copyPermissions(target, temp)) && files.syncFile(temp);
        if (carried) {
            return Bereit{*read, temp};
        }
        files.removeFile(temp);
        if (!read || !exists) {
            return std::nullopt;
        }
    }
    const auto read = HashOfFile(editor.savegame, files, backup.path);
    if (!read || damaged(*read, files.length(backup.path))) {
        return std::nullopt;
    }
    return Bereit{*read, ""};
}

// The savegame as it is now, backed up through one open file: its stamp and content tell the
// last look before the replacement whether the game has saved since. A copy is checked again
// at once, since the game may have written while it was copied; a linked backup is the savegame
// itself until the replacement, and that last look covers it.
struct Vorher {
    FileStamp stamp;
    ContentHash inhalt;
    Gesichert sicherung;
};

std::optional<Vorher> SichereVorher(Editor& editor, const std::string& folder,
                                    const std::string& target, const std::string& title,
                                    bool inPlace, Message& refusal) {
    SavegameFile& open = editor.savegame;
    refusal = text::kRestoreFailed;
    if (!open.open(target)) {
        return std::nullopt;
    }
    const auto stamp = open.openStamp();
    RecordFinder satz;
    const auto inhalt = stamp ? HashOfOpen(open, stamp->size, &satz) : std::nullopt;
    const auto safety =
        inhalt ? SichereOffenenSpielstand(
                     open, editor.files, folder, target, title, Anlass::Zurueckholen, *inhalt,
                     satz.record(), editor.backupTime(),
                     inPlace ? Sicherungsart::Kopie : Sicherungsart::VerknuepfungWoMoeglich)
               : std::nullopt;
    if (!safety) {
        open.closeAll();
        refusal = Message(text::kNoBackupNotRestored, {PathArgument(folder)});
        return std::nullopt;
    }
    const bool same = safety->verknuepft ||
                      (open.openStamp() == stamp && HashOfOpen(open, stamp->size) == inhalt);
    open.closeAll();
    if (!same) {
        if (safety->neu) {
            EntferneSicherung(editor.files, safety->sicherung);
        }
        refusal = text::kChangedNotRestored;
        return std::nullopt;
    }
    return Vorher{*stamp, *inhalt, *safety};
}

// One restore under way: what its steps share, and how a refusal ends it.
struct Zurueckholvorgang {
    Editor& editor;
    const Sicherung& backup;
    std::string savegame;  // as the caller named it
    std::string folder;
    std::string before{};      // the savegame loaded before, empty when none
    bool shownBefore = false;  // that one is the savegame put back for
    std::string target{};      // the savegame's full path
    bool exists = false;
    Sperre lock{};
    std::optional<Bereit> bereit{};
    std::optional<Vorher> vorher{};

    // Refused: the savegame is as it was; the new file and a safety copy made for nothing go,
    // and what was loaded before is loaded again.
    RestoreOutcome refuse(const Message& reason) {
        FolderLayer& files = editor.files;
        if (bereit && !bereit->neu.empty()) {
            files.removeFile(bereit->neu);
        }
        if (vorher && vorher->sicherung.neu) {
            EntferneSicherung(files, vorher->sicherung.sicherung);
        }
        if (!before.empty()) {
            OeffneSpielstand(editor, before);
        }
        ShowStatus(editor.view, reason, kRed);
        return RestoreOutcome::Unchanged;
    }
    // What is loaded afterwards: the savegame shown before, when it is this one, spelled as then.
    std::string toLoad() const { return shownBefore ? before : savegame; }
};

// Check and lock: the savegame's place, the backup folder, the locks, and whether the savegame
// may be written at all. Nothing when the restore may go on.
std::optional<Message> PruefeUndSperre(Zurueckholvorgang& restore) {
    FolderLayer& files = restore.editor.files;
    const auto target = files.fullPath(restore.savegame);
    const auto exists = target ? Exists(files, *target) : std::nullopt;
    if (!exists) {
        return text::kRestoreFailed;
    }
    restore.target = *target;
    restore.exists = *exists;
    if (restore.folder.empty()) {
        return Message(text::kNoDataFolderNotRestored, {Verbatim(ProgramDataVariable())});
    }
    if (auto refusal = SperreOderGrund(restore.lock, files, restore.folder, restore.target,
                                       restore.editor.backups.lockWaitMs, true,
                                       text::kBusyNotRestored, text::kNoBackupNotRestored)) {
        return refusal;
    }
    if (restore.exists && !files.writable(restore.target)) {
        return files.replaceable(restore.target) ? text::kReadOnlyNotRestored
                                                 : text::kNotReplaceableNotRestored;
    }
    return std::nullopt;
}

// The last look: the game may have saved since the safety backup, and that save is not replaced
// unseen, even within the same second and at the same size.
bool UnveraendertSeitDerSicherung(Zurueckholvorgang& restore) {
    FolderLayer& files = restore.editor.files;
    const auto now = files.stamp(restore.target);
    if (!restore.vorher) {
        return !now.has_value();
    }
    return now == restore.vorher->stamp &&
           HashOfFile(restore.editor.savegame, files, restore.target) == restore.vorher->inhalt;
}

enum class Eingesetzt { Bestaetigt, Unbestaetigt, Beschaedigt, Fehlgeschlagen };

// Put in place: the new file renamed over the savegame; or the backup's bytes written into the
// savegame itself, read back. Should those not read back as the backup, the state before is in
// the safety backup, which stays; should this Pelko end before it knows, the mark tells the next
// one that the savegame may be a mix, and of what.
Eingesetzt Einsetzen(Zurueckholvorgang& restore) {
    FolderLayer& files = restore.editor.files;
    const Bereit& bereit = *restore.bereit;
    if (!bereit.neu.empty()) {
        if (!files.replaceFile(bereit.neu, restore.target)) {
            return Eingesetzt::Fehlgeschlagen;
        }
        return files.syncFolderOf(restore.target) ? Eingesetzt::Bestaetigt
                                                  : Eingesetzt::Unbestaetigt;
    }
    const Zurueckholmarke marke{
        std::string(FileNameOf(restore.backup.path)),
        restore.vorher ? std::string(FileNameOf(restore.vorher->sicherung.sicherung.path))
                       : std::string(),
        bereit.inhalt};
    if (!SetzeZurueckholmarke(files, restore.folder, restore.target, marke)) {
        return Eingesetzt::Fehlgeschlagen;
    }
    const bool written = files.overwrite(restore.backup.path, restore.target);
    if (!written || HashOfFile(restore.editor.savegame, files, restore.target) != bereit.inhalt) {
        return Eingesetzt::Beschaedigt;
    }
    EntferneZurueckholmarke(files, restore.folder, restore.target);
    return Eingesetzt::Bestaetigt;
}

// Tell: the savegame loaded again as a double-click would, and what became of the restore. That
// it may not stay matters more than why it does not load.
RestoreOutcome Melde(Zurueckholvorgang& restore, Eingesetzt eingesetzt) {
    Editor& editor = restore.editor;
    const Argument when = MomentArgument(restore.backup.timeMs);
    const bool loaded = OeffneSpielstand(editor, restore.toLoad());
    if (eingesetzt == Eingesetzt::Beschaedigt) {
        const Argument safe =
            restore.vorher ? MomentArgument(restore.vorher->sicherung.sicherung.timeMs) : when;
        ShowStatus(editor.view, Message(text::kRestoreDamaged, {safe}), kRed);
        return RestoreOutcome::NotConfirmed;
    }
    if (eingesetzt == Eingesetzt::Unbestaetigt) {
        ShowStatus(editor.view, Message(text::kRestoredNotConfirmed, {when}), kRed);
        return RestoreOutcome::NotConfirmed;
    }
    if (!loaded) {
        ShowStatus(editor.view,
                   Message(text::kRestoredButNotLoadable, {when, Nested(editor.refusal)}), kRed);
        return RestoreOutcome::NotLoadable;
    }
    ShowStatus(editor.view, Message(text::kRestored, {when}), kRed);
    return RestoreOutcome::Loaded;
}

}  // namespace

RestoreOutcome HoleSicherungZurueck(Editor& editor, const std::string& savegame,
                                    const Sicherung& backup) {
    FolderLayer& files = editor.files;
    Zurueckholvorgang restore{editor, backup, savegame, editor.backupFolder()};
    restore.before = editor.state.Geladen ? editor.state.SavDatei : "";
    // One savegame however it is spelled (on Windows without case), as its backups know it.
    const auto key = [&files](const std::string& path) {
        const auto full = files.fullPath(path);
        return full ? std::optional(files.pathKey(*full)) : std::nullopt;
    };
    restore.shownBefore = !restore.before.empty() && key(restore.before) == key(savegame);
    const std::string title = restore.shownBefore ? TitleText(editor.state.cTitel) : "";
    editor.savegame.closeAll();

    if (auto refusal = PruefeUndSperre(restore)) {
        return restore.refuse(*refusal);
    }
    // A new file takes the savegame's place, unless it could not carry what the savegame has
    // (another user's file, one with more names, a link): then the backup's bytes go into the
    // savegame itself.
    const bool mustWriteInPlace = restore.exists && !files.replaceable(restore.target);
    Message refusal;
    restore.bereit =
        Bereitstellen(editor, backup, restore.target, restore.exists, mustWriteInPlace, refusal);
    if (!restore.bereit) {
        return restore.refuse(refusal);
    }
    if (restore.exists) {
        restore.vorher = SichereVorher(editor, restore.folder, restore.target, title,
                                       restore.bereit->neu.empty(), refusal);
        if (!restore.vorher) {
            return restore.refuse(refusal);
        }
    }
    if (!UnveraendertSeitDerSicherung(restore)) {
        return restore.refuse(text::kChangedNotRestored);
    }
    const Eingesetzt eingesetzt = Einsetzen(restore);
    if (eingesetzt == Eingesetzt::Fehlgeschlagen) {
        return restore.refuse(text::kRestoreFailed);
    }
    // Prune, never the backup put back nor the safety backup; then clear what a Pelko ended in
    // the middle of a save or restore of this savegame left behind.
    std::vector<std::string> keep{backup.path};
    if (restore.vorher) {
        keep.push_back(restore.vorher->sicherung.sicherung.path);
    }
    Ausduennen(files, restore.folder, restore.target, keep);
    if (eingesetzt != Eingesetzt::Beschaedigt) {
        RaeumeAuf(files, restore.folder, restore.target);
    }
    return Melde(restore, eingesetzt);
}

std::optional<std::string> SpielstandZumZurueckholen(const Editor& editor,
                                                     const std::string& gewaehlt) {
    if (editor.state.Geladen) {
        return editor.state.SavDatei;
    }
    if (!gewaehlt.empty()) {
        return gewaehlt;
    }
    if (!editor.lastPath.empty() && !editor.refusal.empty()) {
        return editor.lastPath;
    }
    return std::nullopt;
}

std::optional<Sicherung> WaehleSicherung(const std::vector<Sicherung>& backups,
                                         const std::string& name) {
    const auto chosen = std::find_if(backups.begin(), backups.end(), [&name](const auto& backup) {
        if (name.empty()) {
            return backup.anlass == Anlass::Speichern && !backup.kopiert;
        }
        return backup.path == name || FileNameOf(backup.path) == FileNameOf(name);
    });
    return chosen == backups.end() ? std::nullopt : std::optional(*chosen);
}

}  // namespace pelko
