#include "editor/backup_store.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "core/messages.h"
#include "core/paths.h"
#include "core/platform.h"

namespace pelko {
namespace {

constexpr std::string_view kInfoSuffix = ".txt";
constexpr std::string_view kTempSuffix = ".pelko-tmp";

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string InfoPath(const std::string& copy) {
    return copy + std::string(kInfoSuffix);
}

}  // namespace

std::string BackupFolder() {
    if (const auto chosen = Environment("PELKO_BACKUP_DIR")) {
        return *chosen;
    }
    return JoinPath(ProgramDataFolder(), "Sicherungen");
}

std::string UniqueName(const std::string& path, std::string_view suffix) {
    static std::mt19937_64 random{std::random_device{}()};
    char part[24];
    std::snprintf(part, sizeof part, ".%016llx", static_cast<unsigned long long>(random()));
    return path + part + std::string(suffix);
}

std::optional<std::vector<Sicherung>> SicherungenVon(FileLayer& files, const std::string& folder,
                                                     const std::string& savegame) {
    const auto full = files.fullPath(savegame);
    if (!full) {
        return std::nullopt;
    }
    const auto names = files.listFolder(folder);
    if (!names) {
        // No folder yet: no backups yet. One that is there and cannot be read is another matter.
        return files.stamp(folder) ? std::nullopt : std::optional(std::vector<Sicherung>{});
    }
    // Every copy with its record beside it, whatever the savegame's name ends with; the record
    // says whose it is. Temporary files never have a record of their own name.
    const std::string key = files.pathKey(*full);
    std::vector<Sicherung> backups;
    for (const auto& name : *names) {
        if (std::find(names->begin(), names->end(), InfoPath(name)) == names->end()) {
            continue;
        }
        const std::string path = JoinPath(folder, name);
        const auto info = files.readFile(InfoPath(path));
        auto backup = info ? ParseInfo(AsChars(ByteView(*info))) : std::nullopt;
        if (backup && files.pathKey(backup->savegame) == key) {
            backup->path = path;
            backups.push_back(std::move(*backup));
        }
    }
    std::sort(backups.begin(), backups.end(), [](const Sicherung& a, const Sicherung& b) {
        return a.timeMs != b.timeMs ? a.timeMs > b.timeMs : a.path > b.path;
    });
    return backups;
}

std::optional<Werte> WerteVon(FileLayer& files, const std::string& path) {
    const auto bytes = files.readFile(path);
    return bytes ? WerteIn(ByteView(*bytes)) : std::nullopt;
}

void RemoveBackup(FileLayer& files, const Sicherung& backup) {
    if (files.removeFile(backup.path)) {
        files.removeFile(InfoPath(backup.path));
    }
}

// A backup that cannot be removed stays; that costs room, never a backup.
void Prune(FileLayer& files, const std::string& folder, const std::string& savegame,
           const std::vector<std::string>& keep) {
    const auto backups = SicherungenVon(files, folder, savegame);
    if (!backups) {
        return;
    }
    const auto kept = [&keep](const Sicherung& backup) {
        return std::find(keep.begin(), keep.end(), backup.path) != keep.end();
    };
    // Those to keep count among the kept, wherever their time puts them; the oldest stays on
    // top of them.
    int room =
        kKeptBackups - static_cast<int>(std::count_if(backups->begin(), backups->end(), kept));
    for (const auto& backup : *backups) {
        if (kept(backup) || &backup == &backups->back()) {
            continue;
        }
        if (room > 0) {
            --room;
            continue;
        }
        RemoveBackup(files, backup);
    }
}

std::optional<Sicherung> SichereOffenenSpielstand(FileLayer& files, const std::string& folder,
                                                  const std::string& savegame,
                                                  const std::string& title, Anlass anlass) {
    const auto full = files.fullPath(savegame);
    const auto open = files.openStamp();
    if (!full || !open || !files.makeFolder(folder)) {
        return std::nullopt;
    }
    const auto names = files.listFolder(folder);
    if (!names) {
        return std::nullopt;
    }
    const auto taken = [&names](const std::string& name) {
        return std::find_if(names->begin(), names->end(), [&name](const std::string& other) {
                   return other.compare(0, name.size(), name) == 0;
               }) != names->end();
    };
    const std::string key = files.pathKey(*full);
    Sicherung backup;
    backup.savegame = *full;
    backup.size = open->size;
    backup.title = title;
    backup.timeMs = NowMs();
    backup.anlass = anlass;
    // Two backups within one millisecond: the later one a millisecond on, so that names and
    // order stay apart.
    while (taken(BackupName(*full, key, backup.timeMs))) {
        ++backup.timeMs;
    }
    backup.path = JoinPath(folder, BackupName(*full, key, backup.timeMs));
    const std::string info = InfoPath(backup.path);
    const std::string copyTemp = UniqueName(backup.path, kTempSuffix);
    const std::string infoTemp = UniqueName(info, kTempSuffix);
    const std::string infoText = InfoText(backup);

    // The copy comes last: once it has its name, the backup is complete.
    const bool complete = files.copyOpenTo(copyTemp) && files.syncFile(copyTemp) &&
                          files.writeFile(infoTemp, AsBytes(infoText)) &&
                          files.syncFile(infoTemp) && files.replaceFile(infoTemp, info) &&
                          files.replaceFile(copyTemp, backup.path) &&
                          files.syncFolderOf(backup.path);
    if (!complete) {
        // Only the names chosen above, none of which existed: no older backup is touched.
        files.removeFile(copyTemp);
        files.removeFile(infoTemp);
        files.removeFile(backup.path);
        files.removeFile(info);
        return std::nullopt;
    }
    return backup;
}

}  // namespace pelko
