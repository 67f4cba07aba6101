#pragma once
// The backup folder over the file layer: making a backup of a savegame, listing the backups of
// one savegame, and removing the oldest beyond those kept. The savegame's own folder stays as
// the game left it.
//
// A backup is made under temporary names of its own (nothing that stands in the folder is
// followed or overwritten), synced, and given its names: the record first, the copy last, so
// that a backup whose copy is there is complete. Whatever writes into a savegame or the
// backups of it holds the savegame's lock (SperreSpielstand) meanwhile, so that two Pelkos
// never number two backups alike nor write over each other's save.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/file_layer.h"
#include "core/message.h"
#include "editor/backup_record.h"

namespace pelko {

// How many of the newest backups of each savegame are kept, beside the first; older ones go
// once a save is done.
inline constexpr int kKeptBackups = 20;

// Where backups go: $PELKO_BACKUP_DIR when set; otherwise $XDG_DATA_HOME/pelko/Sicherungen
// (~/.local/share/pelko/Sicherungen) on Linux, %LOCALAPPDATA%\Pelko\Sicherungen on Windows.
// Empty when there is no such place (ProgramDataFolder).
std::string SicherungsOrdner();

// Why there are no backups to be had in `folder`: it cannot be read, or there is none.
Message OrdnerFehlt(const std::string& folder);

// Milliseconds since 1970 as the system clock says: only recorded, never used to order.
std::int64_t JetztMs();

// The backups of the savegame at `savegame` (any path; it is made absolute), newest first:
// those of this folder's history by their numbers, then those copied in from another history
// (Sicherung::kopiert) by their times; nothing when the folder is there but cannot be read. A
// folder that is not there holds none.
std::optional<std::vector<Sicherung>> SicherungenVon(FolderLayer& files, const std::string& folder,
                                                     const std::string& savegame);

// The locks among Pelkos of the savegame whose full path is `full`: the savegame's own, which
// every Pelko of every user takes whatever its backup folder (FolderLayer::tryLockSavegame), and,
// unless `folder` is empty, a file in the backup folder, made when missing, for a file system
// that has no locks for the first. Waits up to `waitMs` for another Pelko to let go of them.
struct Sperre {
    std::unique_ptr<FileLock> held;  // the locks taken, until it goes
    bool inFolder = false;           // the backup folder's lock among them
    bool busy = false;               // another Pelko held one of them all the while
};
Sperre SperreSpielstand(FolderLayer& files, const std::string& folder, const std::string& full,
                        int waitMs);

// The one lock-or-refuse step of a save and a restore: takes the locks into `sperre`, and says
// why the write cannot go on when it cannot: another Pelko holds them (`busy`), or the backup
// folder's lock cannot be had where a backup is to be made (`noBackup`, with the folder).
std::optional<Message> SperreOderGrund(Sperre& sperre, FolderLayer& files,
                                       const std::string& folder, const std::string& full,
                                       int waitMs, bool sicherungNoetig, std::string_view busy,
                                       std::string_view noBackup);

// A backup that holds the open savegame's state: `neu` when it was made just now, otherwise the
// newest backup already held that very content.
// `verknuepft` when it is the savegame's own file under a second name, which it stays until a new
// file takes the savegame's place.
struct Gesichert {
    Sicherung sicherung;
    bool neu = false;
    bool verknuepft = false;
};

// How a backup comes by its bytes: a copy, or, for a savegame that a new file is about to replace,
// where the file system allows, the savegame's own file under a second name (nothing read or
// written; the replaced file is the backup).
enum class Sicherungsart { Kopie, VerknuepfungWoMoeglich };

// Backs the savegame open in `open` up, through the open file, unless the newest backup of it holds
// the content `inhalt` already. The caller holds the savegame's lock and knows the open file to
// hold `inhalt` (and checks again afterwards that it still does: a linked backup is the
// savegame until it is replaced), and its storehouse record `satz` where it has one. Returns the
// backup once it is complete; otherwise no file of it is left behind. Prunes nothing.
std::optional<Gesichert> SichereOffenenSpielstand(
    SavegameFile& open, FolderLayer& files, const std::string& folder, const std::string& savegame,
    const std::string& title, Anlass anlass, const ContentHash& inhalt,
    std::optional<std::string> satz, std::int64_t timeMs = JetztMs(),
    Sicherungsart art = Sicherungsart::Kopie);

// Gives each of `backups` that is still the savegame's own file (`savegame` its stamp) a copy of
// its own: a restore ended between linking its safety copy and replacing the savegame, and a
// write into the savegame would change the backup too. False when one could not be copied.
bool TrenneVomSpielstand(FolderLayer& files, const std::vector<Sicherung>& backups,
                         const FileStamp& savegame);

// The history that backups made in `folder` belong to (Sicherung::verlauf).
std::optional<std::uint64_t> Verlauf(FolderLayer& files, const std::string& folder);

// Removes what lies beyond the newest kKeptBackups of the savegame's backups, but never the
// first (the savegame as the game left it before Pelko first wrote into it) nor one of `keep`
// (the backup just made, the backup being put back). Older backups of a state that a newer one
// holds go before any other, so that the kept ones are as many distinct states as there are.
void Ausduennen(FolderLayer& files, const std::string& folder, const std::string& savegame,
                const std::vector<std::string>& keep);

// What a restore that writes a backup into the savegame itself (which keeps another user's owner
// and rights) leaves in the backup folder before its first write, synced: which backup it puts
// back, which holds the state before, and the content the savegame is to have. Removed once the
// savegame reads back as that backup; a Pelko that finds it later tells the player that the
// savegame may be a mix of the two (or removes it, when the savegame holds that content).
struct Zurueckholmarke {
    std::string sicherung;  // file name of the backup put back
    std::string vorher;     // file name of the backup of the state before
    ContentHash inhalt;     // the content of the backup put back
};
bool SetzeZurueckholmarke(FolderLayer& files, const std::string& folder, const std::string& full,
                          const Zurueckholmarke& marke);
std::optional<Zurueckholmarke> LiesZurueckholmarke(FolderLayer& files, const std::string& folder,
                                                   const std::string& full);
void EntferneZurueckholmarke(FolderLayer& files, const std::string& folder,
                             const std::string& full);

// Removes what a Pelko that was ended in the middle of a save or restore of the savegame left
// behind: temporary files in the backup folder, halves of backups (a record whose copy is gone,
// a copy without its record), and beside the savegame the copy that was to replace it. The caller
// holds the savegame's lock. What cannot be removed stays: it costs room, never a savegame.
void RaeumeAuf(FolderLayer& files, const std::string& folder, const std::string& savegame);

// Writes into the record of `backup` that its copy does not hold what the record says.
void MerkeBeschaedigt(FolderLayer& files, Sicherung backup);

// Removes one backup, its copy first: a record without its copy is no backup.
void EntferneSicherung(FolderLayer& files, const Sicherung& backup);

// A name for a new file beside `path` that nobody else will choose: `path`, a random part and
// `suffix`. The file name of `path` is cut so that the whole name fits every file system.
std::string EindeutigerName(const std::string& path, std::string_view suffix);

// The suffix of the copy that replaces a savegame while a backup is put back.
inline constexpr std::string_view kRestoreSuffix = ".pelko-neu";

}  // namespace pelko
