#pragma once
// The list of a savegame's backups as the restore dialog and `pelko-cli backups` show it: one
// row for each backup, newest first, with when it was made and what differs from the savegame
// now. The window copies the rows into its table and pelko-cli prints them; each writes the
// date as it writes every moment of the core's messages.

#include <optional>
#include <string>
#include <vector>

#include "core/file_layer.h"
#include "core/language.h"
#include "core/record.h"
#include "editor/backup_record.h"

namespace pelko {

struct Sicherungszeile {
    Sicherung sicherung;  // its time is when it was made, which each front end writes its way
    std::optional<Werte> werte;       // what its copy holds; nothing when it holds no storehouse
    std::string unterschied;          // Unterschied from the savegame now, in the list's language
    std::optional<int> unterschiede;  // how many values differ from the savegame now
};

// The rows for the savegame at `savegame` from the backups in `folder`, the differences in
// `tr`'s language; nothing when the folder is there but cannot be read (SicherungenVon).
// A backup's values come from its record; only a copy whose record is older is read, as the
// savegame is, through `reader` (which closes any file it has open) and only up to the
// storehouse: the list is there at once however large the savegames are.
std::optional<std::vector<Sicherungszeile>> Sicherungsliste(SavegameFile& reader,
                                                            FolderLayer& files,
                                                            const std::string& folder,
                                                            const std::string& savegame,
                                                            const Translator& tr);

}  // namespace pelko
