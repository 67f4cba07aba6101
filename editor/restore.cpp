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

}  // namespace

RestoreOutcome HoleSicherungZurueck(Editor& editor, const std::string& savegame,
                                    const Sicherung& backup) {
    FolderLayer& files = editor.files;
    EditorView& view = editor.view;
    const std::string folder = editor.backupFolder();
    const std::string before = editor.state.Geladen ? editor.state.SavDatei : "";
    // One savegame however it is spelled (on Windows without case), as its backups know it.
    const auto key = [&files](const std::string& path) {
        const auto full = files.fullPath(path);
        return full ? std::optional(files.pathKey(*full)) : std::nullopt;
    };
    const bool shownBefore = !before.empty() && key(before) == key(savegame);
    const std::string title = shownBefore ? TitleText(editor.state.cTitel) : "";
    editor.savegame.closeAll();

    std::optional<Bereit> bereit;
    std::optional<Vorher> vorher;
    // Refused: the savegame is as it was; the new file and a safety copy made for nothing go.
    const auto refuse = [&](const Message& reason) {
        if (bereit && !bereit->neu.empty()) {
            files.removeFile(bereit->neu);
        }
        if (vorher && vorher->sicherung.neu) {
            EntferneSicherung(files, vorher->sicherung.sicherung);
        }
        if (!before.empty()) {
            OeffneSpielstand(editor, before);
        }
        ShowStatus(view, reason, kRed);
        return RestoreOutcome::Unchanged;
    };

    const auto target = files.fullPath(savegame);
    const auto exists = target ? Exists(files, *target) : std::nullopt;
    if (!exists) {
        return refuse(text::kRestoreFailed);
    }
    if (folder.empty()) {
        return refuse(Message(text::kNoDataFolderNotRestored, {Verbatim(ProgramDataVariable())}));
    }
    Sperre lock;
    if (auto refusal = SperreOderGrund(lock, files, folder, *target, editor.backups.lockWaitMs,
                                       true, text::kBusyNotRestored, text::kNoBackupNotRestored)) {
        return refuse(*refusal);
    }
    // A new file takes the savegame's place, unless it could not carry what the savegame has
    // (another user's file, one with more names, a link): then the backup's bytes go into the
    // savegame itself. One that can be neither replaced nor written is left alone.
    const bool mustWriteInPlace = *exists && !files.replaceable(*target);
    if (*exists && !files.writable(*target)) {
        return refuse(mustWriteInPlace ? text::kNotReplaceableNotRestored
                                       : text::kReadOnlyNotRestored);
    }
    Message refusal;
    bereit = Bereitstellen(editor, backup, *target, *exists, mustWriteInPlace, refusal);
    if (!bereit) {
        return refuse(refusal);
    }
    const bool inPlace = bereit->neu.empty();
    if (*exists) {
        vorher = SichereVorher(editor, folder, *target, title, inPlace, refusal);
        if (!vorher) {
            return refuse(refusal);
        }
    }
    // The game may have saved since the safety copy: that save is not replaced unseen, even
    // within the same second and at the same size.
    const auto now = files.stamp(*target);
    const bool unchanged = vorher ? now == vorher->stamp && HashOfFile(editor.savegame, files,
                                                                       *target) == vorher->inhalt
                                  : !now.has_value();
    if (!unchanged) {
        return refuse(text::kChangedNotRestored);
    }

    std::vector<std::string> keep{backup.path};
    if (vorher) {
        keep.push_back(vorher->sicherung.sicherung.path);
    }
    const Argument when = MomentArgument(backup.timeMs);
    bool confirmed = true;
    if (inPlace) {
        // Written over the savegame: should it not read back as the backup, the state before is
        // in the safety copy, which stays. Should this Pelko end before it knows, the mark
        // tells the next one that the savegame may be a mix, and of what.
        const Zurueckholmarke marke{
            std::string(FileNameOf(backup.path)),
            vorher ? std::string(FileNameOf(vorher->sicherung.sicherung.path)) : std::string(),
            bereit->inhalt};
        if (!SetzeZurueckholmarke(files, folder, *target, marke)) {
            return refuse(text::kRestoreFailed);
        }
        const bool written = files.overwrite(backup.path, *target);
        if (!written || HashOfFile(editor.savegame, files, *target) != bereit->inhalt) {
            Ausduennen(files, folder, *target, keep);
            const Argument safe =
                vorher ? MomentArgument(vorher->sicherung.sicherung.timeMs) : when;
            OeffneSpielstand(editor, shownBefore ? before : savegame);
            ShowStatus(view, Message(text::kRestoreDamaged, {safe}), kRed);
            return RestoreOutcome::NotConfirmed;
        }
        EntferneZurueckholmarke(files, folder, *target);
    } else {
        if (!files.replaceFile(bereit->neu, *target)) {
            return refuse(text::kRestoreFailed);
        }
        confirmed = files.syncFolderOf(*target);
    }
    Ausduennen(files, folder, *target, keep);
    // What a Pelko ended in the middle of a save or restore of this savegame left behind.
    RaeumeAuf(files, folder, *target);

    const bool loaded = OeffneSpielstand(editor, shownBefore ? before : savegame);
    // That it may not stay matters more than why it does not load.
    if (!confirmed) {
        ShowStatus(view, Message(text::kRestoredNotConfirmed, {when}), kRed);
        return RestoreOutcome::NotConfirmed;
    }
    if (!loaded) {
        ShowStatus(view, Message(text::kRestoredButNotLoadable, {when, Nested(editor.refusal)}),
                   kRed);
        return RestoreOutcome::NotLoadable;
    }
    ShowStatus(view, Message(text::kRestored, {when}), kRed);
    return RestoreOutcome::Loaded;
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
