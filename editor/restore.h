#pragma once
// Putting a backup back in the place of its savegame, for the window and pelko-cli alike: the
// savegame as it is now goes into a backup first, so that this can be undone; the backup's
// bytes go into a new file beside the savegame, synced, which then replaces the savegame in
// one step, but only when the savegame is still as it was when it was backed up. Then the
// savegame is loaded as a double-click would load it.

#include <optional>
#include <string>
#include <vector>

#include "editor/backup_record.h"
#include "editor/editor.h"

namespace pelko {

enum class RestoreOutcome {
    Loaded,        // put back and loaded
    NotLoadable,   // put back, but it does not load; the status says why
    NotConfirmed,  // put back, but the disk did not confirm that it will stay
    Unchanged,     // not put back; the savegame is as it was, the status says why
};

// Puts `backup` back in the place of the savegame at `savegame`, which need not load or even
// exist. Closes the open savegame first; should the backup not be put back, the savegame
// loaded before is loaded again.
RestoreOutcome HoleSicherungZurueck(Editor& editor, const std::string& savegame,
                                    const Sicherung& backup);

// The savegame a backup would be put back for: the one loaded; else `gewaehlt`, the one the
// player picked (in the window's file browser, or pelko-cli's FILE), when there is one; else
// the one whose load was refused last, when a backup matters most. Nothing without any.
std::optional<std::string> SpielstandZumZurueckholen(const Editor& editor,
                                                     const std::string& gewaehlt);

// The backup that `name` names among `backups` (newest first), by its path or its file name.
// Without a name, the newest of this folder's history made before a save: a safety copy made by
// a restore holds the state that restore replaced, so restoring again, as a retrying script
// does, must not bring that back; and one copied in from elsewhere may hold another machine's
// game.
std::optional<Sicherung> WaehleSicherung(const std::vector<Sicherung>& backups,
                                         const std::string& name);

}  // namespace pelko
