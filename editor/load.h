#pragma once
// Loading a savegame: read it whole, find the storehouse record behind its marker, show the
// title, the capacity and the 27 quantities. Every quantity written runs the value rules, as
// if the player had typed it.
//
// A file that cannot be measured, opened or read, that has no marker, or that is too short
// for the record behind it is refused: the status label says why, no value read from the
// wrong place is shown, nothing stays open, and the editor is back in its start state.

#include "editor/editor.h"

namespace pelko {
// Also reachable as pelko::editor::, which the window uses beside its handlers of the same names.
inline namespace editor {

// Double-click in the file list: closes the open savegame, puts the full path into the path
// field and loads it.
void File1_dblClick(Editor& editor);

// Loads the savegame at `path` exactly as a double-click on it in the file list would: the
// path field, the status texts, the value rules and the change handlings are the same.
// Returns whether it was loaded.
bool OeffneSpielstand(Editor& editor, std::string_view path);

// Loads the savegame named in the path field. Returns whether it was loaded.
// What a load says once it has read the savegame: the count as the number fields write it, with
// its blank for the sign (" 98304 Bytes gelesen ( Ich habe fertig!)").
Message BytesRead(std::int64_t bytes);

bool LadeSpielstand(Editor& editor);

}  // namespace editor
}  // namespace pelko
