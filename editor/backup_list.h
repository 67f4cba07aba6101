#pragma once
// The list of a savegame's backups as the restore dialog and `pelko-cli backups` show it: one
// row for each backup, newest first, with when it was made and what differs from the savegame
// now. The window copies the rows into its table and pelko-cli prints them; each writes the
// date, which the core writes in German, as it writes every date of the core's texts.

#include <optional>
#include <string>
#include <vector>

#include "core/file_layer.h"
#include "core/language.h"
#include "core/record.h"
#include "editor/backup_record.h"

namespace pelko {

struct Sicherungszeile {
    Sicherung sicherung;
    std::string wann;                 // SicherungsZeitpunkt: "12.12.2026 15:30:05"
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
