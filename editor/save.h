#pragma once
// Saving: the value rules run once more, then the capacity and the 27 quantities are encoded
// into the record and its 56 bytes are written back in place. No other byte of the savegame
// changes, and the file never grows.
//
// The record is written only into the same file, unchanged since it was loaded or last saved
// (identity, size, modification time, the record's bytes and the whole content); otherwise the
// player is asked to load it again. The success message follows only once the bytes have
// reached the disk. A save that cannot write (read-only, another Pelko busy with the savegame)
// is refused before any backup is made.

#include "editor/editor.h"

namespace pelko {
// Also reachable as pelko::editor::, which the window uses beside its handlers of the same names.
inline namespace editor {

enum class SaveOutcome {
    Saved,
    NotConfirmed,  // written, but the disk did not confirm that it will stay
    // The savegame is no longer what was loaded or last saved, the game saved meanwhile: the
    // record is not in it.
    Changed,
    Refused,  // nothing written; the status says why
    // The write of the record failed: part of it may be in the savegame. The status names the
    // backup that holds the savegame as it was before.
    PartlyWritten,
};

// "&Speichern": the record written into the savegame, the backup before it.
SaveOutcome Speichern(Editor& editor);
// Returns whether the record was written and confirmed.
bool speichern_Click(Editor& editor);

// `record` with the fields written into it as saving writes them (after the value rules).
std::string SatzMitFeldern(std::string record, const EditorView& view);

}  // namespace editor
}  // namespace pelko
