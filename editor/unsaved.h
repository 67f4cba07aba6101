#pragma once
// Changes not saved yet: whether there are any, and the question before what would lose them
// (quitting, loading another savegame).

#include <functional>

#include "editor/editor.h"

namespace pelko {
inline namespace editor {

// Whether saving now would write a record other than the one the savegame held when it was
// loaded or last saved: the fields are encoded as saving encodes them, after the value rules,
// but on a copy, so that no field changes and nothing beeps. False with nothing loaded.
bool UngespeicherteAenderungen(const Editor& editor);

// The player's answer to "Änderungen speichern?".
enum class Antwort { Ja, Nein, Abbrechen };

// Before something that would lose unsaved changes (quitting, loading another savegame): asks
// only when there are any. "Ja" saves as "&Speichern" does. Returns whether to go on: not
// after "Abbrechen", nor when the save under "Ja" failed.
bool AenderungenSichern(Editor& editor, const std::function<Antwort()>& frage);

}  // namespace editor
}  // namespace pelko
