#pragma once
// The backup folder over the file layer: making a backup of a savegame, listing the backups of
// one savegame, and removing the oldest beyond those kept. The savegame's own folder stays as
// the game left it.
//
// A backup is made under temporary names of its own (nothing that stands in the folder is
// followed or overwritten), synced, and given its names: the record first, the copy last, so
// that a backup whose copy is there is complete.

#include <optional>
#include <string>
#include <vector>

#include "core/file_layer.h"
#include "editor/backup_record.h"

namespace pelko {

// How many of the newest backups of each savegame are kept, beside the oldest; older ones go
// once a save is done.
inline constexpr int kKeptBackups = 20;

// Where backups go: $PELKO_BACKUP_DIR when set; otherwise $XDG_DATA_HOME/pelko/Sicherungen
// (~/.local/share/pelko/Sicherungen) on Linux, %LOCALAPPDATA%\Pelko\Sicherungen on Windows.
std::string BackupFolder();

// The backups of the savegame at `savegame` (any path; it is made absolute), newest first;
// nothing when the folder is there but cannot be read. A folder that is not there holds none.
std::optional<std::vector<Sicherung>> SicherungenVon(FileLayer& files, const std::string& folder,
                                                     const std::string& savegame);

// Copies the open savegame, through the open file, into a new backup. Returns it once it is
// complete; otherwise no file of it is left behind. Prunes nothing.
std::optional<Sicherung> SichereOffenenSpielstand(FileLayer& files, const std::string& folder,
                                                  const std::string& savegame,
                                                  const std::string& title, Anlass anlass);

// Removes what lies beyond the newest kKeptBackups of the savegame's backups, but never the
// oldest (the savegame as the game left it before Pelko first wrote into it) nor one of `keep`
// (the backup just made, say, even when backups dated ahead of it are newer).
void Prune(FileLayer& files, const std::string& folder, const std::string& savegame,
           const std::vector<std::string>& keep);

// The values of the savegame in the file at `path` (a backup, or the savegame itself), read
// whole; nothing when it cannot be read or holds no storehouse.
std::optional<Werte> WerteVon(FileLayer& files, const std::string& path);

// Removes one backup, its copy first: a record without its copy is no backup.
void RemoveBackup(FileLayer& files, const Sicherung& backup);

// A name for a new file beside `path` that nobody else will choose: `path`, a random part and
// `suffix`.
std::string UniqueName(const std::string& path, std::string_view suffix);

}  // namespace pelko
