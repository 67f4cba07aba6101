#pragma once
// The editor as the main window, pelko-cli and the tests hold it: its state, view and file
// layer, with every change of a quantity field running the value rules.

#include <cstdint>
#include <functional>
#include <string>

#include "core/editor_state.h"

namespace pelko {

// Backups before every save (see backup_store.h).
struct BackupSettings {
    bool enabled = true;
    std::string folder;  // empty: SicherungsOrdner()
    // The time a backup records; only shown, never used to order backups.
    std::function<std::int64_t()> clock;  // empty: the system's clock
    // How long a save or restore waits for another Pelko to finish with the same savegame.
    int lockWaitMs = 5000;
};

class Editor : public EditorCore {
public:
    // Connects the view's quantity change handling to Text1_Change of this editor.
    Editor(EditorView& editorView, SavegameFile& savegameFile, FolderLayer& folderLayer);

    BackupSettings backups;

    // The folder backups go into.
    std::string backupFolder() const;
    // The time a new backup records.
    std::int64_t backupTime() const;

    // The savegame the last load was tried on, and why it was refused (empty when it loaded):
    // a savegame that does not load can still have a backup put back.
    std::string lastPath;
    Message refusal;
    // What the last load said when it found that a restore into the savegame itself was ended
    // before it was done (kRestoreInterrupted, with the backups of the two states); empty when
    // it found none.
    Message interruptedRestore;

    // Writes the fields as they are, without running the change handling: to show exactly
    // what was shown before.
    void zeigeFelder(const Felder& felder);

private:
    void connectRules();
};

}  // namespace pelko
