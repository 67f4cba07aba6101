#pragma once
// Backups of savegames: before the first write into a savegame after it was loaded, the whole
// savegame as it is on disk is copied into the backup folder, and any backup can be put back in
// the savegame's place later. The savegame's own folder stays as the game left it.
//
// One backup is two files in the backup folder: the copy, named after the savegame, the time
// of the copy (UTC) and a short hash of the savegame's full path,
//
//     spiel_2026-12-12_14-30-05-123_3fa2c1d0.sav
//
// and beside it, under the same name with ".txt" added, the savegame's full path, size, title
// and the time, one "key=value" line each. The copy is written last, under a temporary name,
// synced and renamed: a backup whose copy is there is complete. The backups of one savegame are
// told from those of another savegame of the same name by the recorded full path.

#include <cstdint>
#include <string>
#include <vector>

#include "core/file_layer.h"

namespace pelko {

class Editor;

// How many backups of each savegame are kept; older ones go once a new one is complete.
inline constexpr int kKeptBackups = 20;

struct Sicherung {
    std::string path;      // the copy
    std::string savegame;  // full path of the savegame it was taken from
    std::int64_t size = 0;
    std::string title;        // as the player reads it, UTF-8
    std::int64_t timeMs = 0;  // when it was taken: milliseconds since 1970, UTC
};

// Where backups go: $PELKO_BACKUP_DIR when set; otherwise $XDG_DATA_HOME/pelko/Sicherungen
// (~/.local/share/pelko/Sicherungen) on Linux, %LOCALAPPDATA%\Pelko\Sicherungen on Windows.
std::string BackupFolder();

// The backups of the savegame at `savegame` (any path; it is made absolute), newest first.
std::vector<Sicherung> SicherungenVon(FileLayer& files, const std::string& folder,
                                      const std::string& savegame);

// Copies the open savegame into a new backup and then removes what lies beyond the newest
// kKeptBackups of it. Returns false when the backup could not be completed; then no file of it
// is left behind and no older backup is touched.
bool SichereOffenenSpielstand(FileLayer& files, const std::string& folder,
                              const std::string& savegame, const std::string& title);

// The same for the file at `savegame`, which need not be open; older backups are removed only
// with `prune`.
bool SichereSpielstand(FileLayer& files, const std::string& folder, const std::string& savegame,
                       const std::string& title, bool prune = true);

// The date and time of a backup in the player's time zone: "12.12.2026" and "15:30:05".
std::string BackupDate(const Sicherung& backup);
std::string BackupTime(const Sicherung& backup);
// ISO 8601 in UTC: "2026-12-12T14:30:05.123Z".
std::string BackupIsoTime(const Sicherung& backup);

// Puts `backup` back in the place of its savegame and loads it as a double-click would. The
// savegame as it is now goes into a backup first, so that this can be undone. The backup's
// bytes go into a new file beside the savegame, synced, which then replaces the savegame in
// one step: a failure leaves the savegame as it was. Returns whether it was put back.
bool HoleSicherungZurueck(Editor& editor, const Sicherung& backup);

}  // namespace pelko
