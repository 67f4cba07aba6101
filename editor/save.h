#pragma once
// Saving: the value rules run once more, then the capacity and the 27 quantities are encoded
// into the record and its 56 bytes are written back in place. No other byte of the savegame
// changes, and the file never grows.
//
// The record is written only into the same file, unchanged since it was loaded or last saved
// (identity, size, modification time and the record's bytes); otherwise the player is asked
// to load it again. The success message follows only once the bytes have reached the disk.

#include "editor/editor.h"

namespace pelko {

// Returns whether the record was written.
bool speichern_Click(Editor& editor);

}  // namespace pelko
