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

RestoreOutcome HoleSicherungZurueck(Editor& editor, const std::string& savegame,
                                    const Sicherung& backup) {
    SavegameFile& open = editor.savegame;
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
    open.closeAll();

    std::optional<Gesichert> safety;
    // Refused: the savegame is as it was, and a safety copy made for nothing goes again.
    const auto refuse = [&](std::string_view reason) {
        if (safety && safety->neu) {
            EntferneSicherung(files, safety->sicherung);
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
        return refuse(
            text::Filled(text::kNoDataFolderNotRestored, {std::string(ProgramDataVariable())}));
    }
    const Sperre lock = SperreSpielstand(files, folder, *target, editor.backups.lockWaitMs);
    if (!lock.inFolder) {
        return refuse(lock.busy ? text::kBusyNotRestored
                                : text::Filled(text::kNoBackupNotRestored, {folder}));
    }
    const auto wanted = HashOfFile(open, files, backup.path);
    if (!wanted) {
        return refuse(text::kRestoreFailed);
    }
    // A byte changed since the backup was made (a failing disk, a hand that edited it): putting
    // it back would give the player a state he never had.
    if (backup.inhalt && *wanted != *backup.inhalt) {
        return refuse(text::Filled(text::kBackupDamaged, {std::string(FileNameOf(backup.path))}));
    }

    // A new file takes the savegame's place, unless it could not carry what the savegame has
    // (another user's file, one with more names, a link): then the backup's bytes go into the
    // savegame itself. One that can be neither replaced nor written is left alone.
    bool inPlace = false;
    std::optional<FileStamp> copied;
    std::optional<ContentHash> inhalt;
    std::vector<std::string> keep{backup.path};
    if (*exists) {
        inPlace = !files.replaceable(*target);
        if (!files.writable(*target)) {
            return refuse(inPlace ? text::kNotReplaceableNotRestored : text::kReadOnlyNotRestored);
        }
        // The savegame as it is now, through one open file: its stamp and content before and
        // after the copy tell whether the game wrote while it was copied.
        if (!open.open(*target)) {
            return refuse(text::kRestoreFailed);
        }
        copied = open.openStamp();
        RecordFinder satz;
        inhalt = copied ? HashOfOpen(open, copied->size, &satz) : std::nullopt;
        safety = inhalt ? SichereOffenenSpielstand(open, files, folder, *target, title,
                                                   Anlass::Zurueckholen, *inhalt, satz.record(),
                                                   editor.backupTime())
                        : std::nullopt;
        if (!safety) {
            open.closeAll();
            return refuse(text::Filled(text::kNoBackupNotRestored, {folder}));
        }
        const bool same = open.openStamp() == copied && HashOfOpen(open, copied->size) == inhalt;
        open.closeAll();
        if (!same) {
            return refuse(text::kChangedNotRestored);
        }
        keep.push_back(safety->sicherung.path);
    }

    std::string temp;
    if (!inPlace) {
        temp = EindeutigerName(*target, kRestoreSuffix);
        const bool copiedWhole = files.copyFile(backup.path, temp) &&
                                 files.length(temp) == backup.size && files.syncFile(temp);
        // Attributes the new file cannot be given (another system's access list, say): the
        // bytes go into the savegame itself instead.
        const bool carried = copiedWhole && (!*exists || files.copyPermissions(*target, temp)) &&
                             files.syncFile(temp);
        if (!carried) {
            files.removeFile(temp);
            temp.clear();
            if (!copiedWhole || !*exists) {
                return refuse(text::kRestoreFailed);
            }
            inPlace = true;
        }
    }
    // The game may have saved since the safety copy: that save is not replaced unseen, even
    // within the same second and at the same size.
    const auto now = files.stamp(*target);
    const bool unchanged =
        *exists ? now == copied && HashOfFile(open, files, *target) == inhalt : !now.has_value();
    if (!unchanged) {
        if (!temp.empty()) {
            files.removeFile(temp);
        }
        return refuse(text::kChangedNotRestored);
    }

    const std::string when = SicherungsZeitpunkt(backup);
    bool confirmed = true;
    if (inPlace) {
        // Written over the savegame: should it not read back as the backup, the state before is
        // in the safety copy, which stays. Should this Pelko end before it knows, the mark
        // tells the next one that the savegame may be a mix, and of what.
        const Zurueckholmarke marke{
            std::string(FileNameOf(backup.path)),
            safety ? std::string(FileNameOf(safety->sicherung.path)) : std::string(), *wanted};
        if (!SetzeZurueckholmarke(files, folder, *target, marke)) {
            return refuse(text::kRestoreFailed);
        }
        const bool written = files.overwrite(backup.path, *target);
        if (!written || HashOfFile(open, files, *target) != wanted) {
            Ausduennen(files, folder, *target, keep);
            const std::string safe = safety ? SicherungsZeitpunkt(safety->sicherung) : when;
            OeffneSpielstand(editor, shownBefore ? before : savegame);
            ShowStatus(view, text::Filled(text::kRestoreDamaged, {safe}), kRed);
            return RestoreOutcome::NotConfirmed;
        }
        EntferneZurueckholmarke(files, folder, *target);
    } else {
        if (!files.replaceFile(temp, *target)) {
            files.removeFile(temp);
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
        ShowStatus(view, text::Filled(text::kRestoredNotConfirmed, {when}), kRed);
        return RestoreOutcome::NotConfirmed;
    }
    if (!loaded) {
        ShowStatus(view, text::Filled(text::kRestoredButNotLoadable, {when, editor.refusal}), kRed);
        return RestoreOutcome::NotLoadable;
    }
    ShowStatus(view, text::Filled(text::kRestored, {when}), kRed);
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
