#include "editor/restore.h"

#include <algorithm>

#include "core/messages.h"
#include "core/paths.h"
#include "core/title.h"
#include "editor/backup_store.h"
#include "editor/load.h"

namespace pelko {
namespace {

// Beside the savegame while a backup is put back; not "*.sav", so the file list hides it.
constexpr std::string_view kRestoreSuffix = ".pelko-neu";

// Whether there is a file at `path`: a failing measurement is not taken for a file that is gone.
std::optional<bool> Exists(FileLayer& files, const std::string& path) {
    if (files.length(path)) {
        return true;
    }
    const std::string_view name = FileNameOf(path);
    const std::string folder = path.substr(0, path.size() - name.size());
    const auto names = files.listFolder(folder.empty() ? "." : folder);
    if (!names) {
        return std::nullopt;
    }
    return std::find(names->begin(), names->end(), name) != names->end();
}

std::string When(const Sicherung& backup) {
    return BackupDate(backup) + " " + BackupTime(backup);
}

}  // namespace

RestoreOutcome HoleSicherungZurueck(Editor& editor, const std::string& savegame,
                                    const Sicherung& backup) {
    FileLayer& files = editor.files;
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
    files.closeAll();

    const auto refuse = [&](std::string_view reason) {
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
    // The savegame as it is now, through one open file: its stamp before and after the copy
    // tells whether the game wrote while it was copied.
    std::optional<FileStamp> copied;
    std::vector<std::string> keep{backup.path};
    if (*exists) {
        if (!files.writable(*target)) {
            return refuse(text::kReadOnlyNotRestored);
        }
        if (!files.open(*target)) {
            return refuse(text::kRestoreFailed);
        }
        copied = files.openStamp();
        const auto safety =
            copied ? SichereOffenenSpielstand(files, folder, *target, title, Anlass::Zurueckholen)
                   : std::nullopt;
        if (!safety) {
            files.closeAll();
            return refuse(text::Filled(text::kNoBackupNotRestored, {folder}));
        }
        if (files.openStamp() != copied) {
            files.closeAll();
            RemoveBackup(files, *safety);  // perhaps half the old state, half the new
            return refuse(text::kChangedNotRestored);
        }
        keep.push_back(safety->path);
        // Windows replaces no file that is held open.
        files.closeAll();
    }

    const std::string temp = UniqueName(*target, kRestoreSuffix);
    const bool ready = files.copyFile(backup.path, temp) && files.length(temp) == backup.size &&
                       (!*exists || files.copyPermissions(*target, temp)) && files.syncFile(temp);
    // The game may have saved since the safety copy: that save is not replaced unseen.
    const auto now = ready ? files.stamp(*target) : std::nullopt;
    const bool unchanged = *exists ? now == copied : !now.has_value();
    if (!ready || !unchanged || !files.replaceFile(temp, *target)) {
        files.removeFile(temp);
        return refuse(ready && !unchanged ? text::kChangedNotRestored : text::kRestoreFailed);
    }
    const bool confirmed = files.syncFolderOf(*target);
    Prune(files, folder, *target, keep);

    const std::string when = When(backup);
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

std::optional<Sicherung> WaehleSicherung(const std::vector<Sicherung>& backups,
                                         const std::string& name) {
    const auto chosen = std::find_if(backups.begin(), backups.end(), [&name](const auto& backup) {
        if (name.empty()) {
            return backup.anlass == Anlass::Speichern;
        }
        return backup.path == name || FileNameOf(backup.path) == FileNameOf(name);
    });
    return chosen == backups.end() ? std::nullopt : std::optional(*chosen);
}

}  // namespace pelko
