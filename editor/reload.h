#pragma once
// Loading the shown savegame again after the game saved it, without losing the player's edits:
// each value he changed since the last load or save (its field's text differs from what that
// load or save left) goes back on top of the values just loaded, and the value rules run on it
// as after typing.

#include <string>
#include <vector>

#include "core/goods.h"
#include "editor/editor.h"

namespace pelko {
inline namespace editor {

// A value of the player's that a reload put back, with its text as the rules left it: the
// capacity (kCapacityField) or a quantity by display index.
struct Behalten {
    int feld = kCapacityField;
    std::string text;
    bool operator==(const Behalten&) const = default;
};

struct NeuGeladen {
    bool geladen = false;
    // The edits put back that differ from what was loaded: still not saved. The capacity
    // first, then the quantities by display index.
    std::vector<Behalten> behalten;
};

// "&Neu laden": loads the savegame shown again, as a double-click on it would, and puts the
// player's edits back on top. The capacity goes back first (its field raises nothing), so that
// every quantity put back is judged against the capacity that stands. A savegame that no
// longer loads is refused with the reason in the status label, as any load is, and the editor
// stays as it was: the savegame loaded before, whose file is looked at afresh before any save,
// and the fields with the edits. With no savegame shown, the one whose load was tried last is
// loaded; with none, the message box of saving.
NeuGeladen NeuLaden(Editor& editor);

}  // namespace editor
}  // namespace pelko
