#pragma once
// Whether the savegame on disk is still the one that was loaded or last saved. Saving looks
// before it writes; the window looks whenever the game may have saved, to tell the player at
// once. The cheap signs come first: the file at its path, its identity, size and time, then
// the 56 bytes of the record; the whole content is read only when asked for, since a savegame
// can be hundreds of megabytes.

#include "editor/editor.h"

namespace pelko {
inline namespace editor {

enum class OnDisk {
    Unchanged,
    Changed,     // written since, or another file in its place: the game has saved
    Gone,        // no file at its path (or none that can be looked at)
    Unreadable,  // the open savegame cannot be read: nothing can be told
};

// Only with a savegame loaded. `inhalt`: also compare the whole content with what was loaded
// or saved, through the savegame held open, when everything else is as it was; a game's save
// within the same second and of the same size leaves the time unchanged on file systems with
// coarse times.
OnDisk PruefeSpielstand(Editor& editor, bool inhalt);

}  // namespace editor
}  // namespace pelko
