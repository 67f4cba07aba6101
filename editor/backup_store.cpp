#include "editor/backup_store.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

#include "core/messages.h"
#include "core/paths.h"
#include "core/platform.h"

namespace pelko {
namespace {

constexpr std::string_view kInfoSuffix = ".txt";
constexpr std::string_view kTempSuffix = ".pelko-tmp";
constexpr std::string_view kLockSuffix = ".pelko-sperre";
// EindeutigerName's random part: a dot and 16 hexadecimal digits.
constexpr std::size_t kRandomPart = 17;

std::string InfoPath(const std::string& copy) {
    return copy + std::string(kInfoSuffix);
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Whether `name` is `stem`, a random part of EindeutigerName's and `suffix`.
bool IsUniqueNameOf(std::string_view name, std::string_view stem, std::string_view suffix) {
    if (name.size() != stem.size() + kRandomPart + suffix.size() || !name.starts_with(stem) ||
        !EndsWith(name, suffix) || name[stem.size()] != '.') {
        return false;
    }
    const std::string_view random = name.substr(stem.size() + 1, kRandomPart - 1);
    return random.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Whether `name` is what SicherungsName gives the savegame `full` at some time.
bool IsCopyNameOf(std::string_view name, const std::string& full, const std::string& key) {
    const std::string example = SicherungsName(full, key, 0);
    constexpr std::string_view kTime = "1970-01-01_00-00-00-000";
    const std::size_t at = example.rfind(kTime);
    const std::size_t after = at + kTime.size();
    return name.size() == example.size() && name.substr(0, at) == example.substr(0, at) &&
           name.substr(after) == std::string_view(example).substr(after);
}

}  // namespace

std::int64_t JetztMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string SicherungsOrdner() {
    if (const auto chosen = Environment("PELKO_BACKUP_DIR")) {
        return *chosen;
    }
    const std::string data = ProgramDataFolder();
    return data.empty() ? std::string() : JoinPath(data, "Sicherungen");
}

Message OrdnerFehlt(const std::string& folder) {
    return folder.empty() ? Message(text::kNoDataFolder, {Verbatim(ProgramDataVariable())})
                          : Message(text::kBackupsUnreadable, {PathArgument(folder)});
}

std::string EindeutigerName(const std::string& path, std::string_view suffix) {
    static std::mt19937_64 random{std::random_device{}()};
    char part[24];
    std::snprintf(part, sizeof part, ".%016llx", static_cast<unsigned long long>(random()));
    return JoinPath(FolderOf(path), std::string(GekuerzterName(FileNameOf(path), kLongestName)) +
                                        part + std::string(suffix));
}

namespace {

class Locks final : public FileLock {
public:
    std::unique_ptr<FileLock> savegame;
    std::unique_ptr<FileLock> inFolder;
};

}  // namespace

Sperre SperreSpielstand(FolderLayer& files, const std::string& folder, const std::string& full,
                        int waitMs) {
    std::string path;
    if (!folder.empty() && files.makeFolder(folder)) {
        // Hidden where names can be: it is no backup.
        // (Appended piece by piece: GCC 12 warns wrongly about "." + a temporary string.)
        std::string name(".");
        name += PfadKennung(files.pathKey(full));
        name += kLockSuffix;
        path = JoinPath(folder, name);
    }
    auto locks = std::make_unique<Locks>();
    constexpr int kPollMs = 50;
    for (int waited = 0;; waited += kPollMs) {
        // Always in this order, the backup folder's first: no Pelko holds one while it waits.
        LockAttempt inFolder = path.empty() ? LockAttempt{} : files.tryLock(path);
        LockAttempt savegame = inFolder.busy ? LockAttempt{} : files.tryLockSavegame(full);
        if (!savegame.busy && !inFolder.busy) {
            locks->savegame = std::move(savegame.lock);
            locks->inFolder = std::move(inFolder.lock);
            const bool both = locks->inFolder != nullptr;
            return {std::move(locks), both, false};
        }
        if (waited >= waitMs) {
            return {nullptr, false, true};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
}

std::optional<Message> SperreOderGrund(Sperre& sperre, FolderLayer& files,
                                       const std::string& folder, const std::string& full,
                                       int waitMs, bool sicherungNoetig, std::string_view busy,
                                       std::string_view noBackup) {
    sperre = SperreSpielstand(files, folder, full, waitMs);
    if (sperre.busy) {
        return Message(busy);
    }
    if (!sperre.inFolder && sicherungNoetig) {
        return Message(noBackup, {PathArgument(folder)});
    }
    return std::nullopt;
}

namespace {

constexpr std::string_view kMarkSuffix = ".pelko-zurueck";

// Hidden where names can be, as the lock: it is no backup, and RaeumeAuf leaves it. Only a restore
// that is done, or a load that finds the savegame as the restore was to leave it, removes it.
std::string MarkPath(FolderLayer& files, const std::string& folder, const std::string& full) {
    std::string name(".");
    name += PfadKennung(files.pathKey(full));
    name += kMarkSuffix;
    return JoinPath(folder, name);
}

}  // namespace

bool SetzeZurueckholmarke(FolderLayer& files, const std::string& folder, const std::string& full,
                          const Zurueckholmarke& marke) {
    const std::string path = MarkPath(files, folder, full);
    const std::string temp = EindeutigerName(path, kTempSuffix);
    const std::string text = "Sicherung=" + EscapedValue(marke.sicherung) +
                             "\nVorher=" + EscapedValue(marke.vorher) +
                             "\nInhalt=" + HashText(marke.inhalt) + "\n";
    const bool set = files.writeFile(temp, AsBytes(text)) && files.syncFile(temp) &&
                     files.replaceFile(temp, path) && files.syncFolderOf(path);
    if (!set) {
        files.removeFile(temp);
    }
    return set;
}

std::optional<Zurueckholmarke> LiesZurueckholmarke(FolderLayer& files, const std::string& folder,
                                                   const std::string& full) {
    const auto bytes = files.readFile(MarkPath(files, folder, full));
    if (!bytes) {
        return std::nullopt;
    }
    Zurueckholmarke marke;
    std::optional<ContentHash> inhalt;
    std::string_view text = AsChars(ByteView(*bytes));
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const auto equals = line.find('=');
        const std::string_view key = line.substr(0, equals);
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view() : line.substr(equals + 1);
        if (key == "Sicherung") {
            marke.sicherung = UnescapedValue(value);
        } else if (key == "Vorher") {
            marke.vorher = UnescapedValue(value);
        } else if (key == "Inhalt") {
            inhalt = ParseHash(value);
        }
    }
    // A mark cut short still says that a restore began: without its content, nothing matches.
    marke.inhalt = inhalt.value_or(ContentHash{});
    return marke;
}

void EntferneZurueckholmarke(FolderLayer& files, const std::string& folder,
                             const std::string& full) {
    files.removeFile(MarkPath(files, folder, full));
}

void RaeumeAuf(FolderLayer& files, const std::string& folder, const std::string& savegame) {
    const auto full = files.fullPath(savegame);
    if (!full) {
        return;
    }
    const std::string key = files.pathKey(*full);
    std::string tag("_");
    tag += PfadKennung(key);
    if (const auto names = files.listFolder(folder)) {
        const auto listed = [&names](const std::string& name) {
            return std::find(names->begin(), names->end(), name) != names->end();
        };
        for (const auto& name : *names) {
            if (name.find(tag) == std::string::npos || name.starts_with('.')) {
                continue;
            }
            const std::string path = JoinPath(folder, name);
            if (EndsWith(name, kTempSuffix)) {
                files.removeFile(path);
            } else if (EndsWith(name, kInfoSuffix)) {
                // A record whose copy is gone: its backup is no more. Read first, since another
                // savegame's names may carry the same short hash.
                const std::string copy = name.substr(0, name.size() - kInfoSuffix.size());
                const auto text = listed(copy) ? std::nullopt : files.readFile(path);
                const auto record = text ? LiesBegleittext(AsChars(ByteView(*text))) : std::nullopt;
                if (record && files.pathKey(record->savegame) == key) {
                    files.removeFile(path);
                }
            } else if (IsCopyNameOf(name, *full, key) && !listed(name + std::string(kInfoSuffix))) {
                // A copy without its record: no backup, never listed (the record is made first).
                files.removeFile(path);
            }
        }
    }
    const std::string beside = FolderOf(*full);
    const std::string_view stem = GekuerzterName(FileNameOf(*full), kLongestName);
    if (const auto names = files.listFolder(beside)) {
        for (const auto& name : *names) {
            if (IsUniqueNameOf(name, stem, kRestoreSuffix)) {
                files.removeFile(JoinPath(beside, name));
            }
        }
    }
}

std::optional<std::uint64_t> Verlauf(FolderLayer& files, const std::string& folder) {
    const auto stamp = files.stamp(folder);
    return stamp ? std::optional(stamp->fileId) : std::nullopt;
}

namespace {

// The history that this folder's backups continue: the folder's own. When no backup carries it
// and none is an older Pelko's, the folder's id changed under them (a file system that numbers
// its folders anew when it is mounted, as FAT on Linux): the newest backup's history, by its
// time, is this folder's.
std::optional<std::uint64_t> EigenerVerlauf(FolderLayer& files, const std::string& folder,
                                            const std::vector<Sicherung>& backups) {
    const auto id = Verlauf(files, folder);
    if (!id || backups.empty() ||
        std::any_of(backups.begin(), backups.end(), [&id](const Sicherung& backup) {
            return !backup.verlauf || *backup.verlauf == *id;
        })) {
        return id;
    }
    return std::max_element(
               backups.begin(), backups.end(),
               [](const Sicherung& a, const Sicherung& b) { return a.timeMs < b.timeMs; })
        ->verlauf;
}

}  // namespace

std::optional<std::vector<Sicherung>> SicherungenVon(FolderLayer& files, const std::string& folder,
                                                     const std::string& savegame) {
    const auto full = files.fullPath(savegame);
    if (!full || folder.empty()) {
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
        if (!info) {
            if (!files.length(path)) {
                continue;  // removed meanwhile: pruned by a Pelko at work on another savegame
            }
            // A record that cannot be read may be the newest backup: numbering past it or
            // pruning without it could lose a state.
            return std::nullopt;
        }
        auto backup = LiesBegleittext(AsChars(ByteView(*info)));
        if (backup && files.pathKey(backup->savegame) == key) {
            backup->path = path;
            backups.push_back(std::move(*backup));
        }
    }
    // This folder's history first, by its numbers; then what was copied in from others, whose
    // numbers count in their own history only, by their times.
    const auto ours =
        backups.empty() ? std::optional<std::uint64_t>(0) : EigenerVerlauf(files, folder, backups);
    if (!ours) {
        return std::nullopt;  // without it, what to prune and number after is not known
    }
    for (Sicherung& backup : backups) {
        backup.kopiert = backup.verlauf && *backup.verlauf != *ours;
    }
    std::sort(backups.begin(), backups.end(), [](const Sicherung& a, const Sicherung& b) {
        if (a.kopiert != b.kopiert) {
            return b.kopiert;
        }
        return a.kopiert && a.timeMs != b.timeMs ? a.timeMs > b.timeMs : NeuerAls(a, b);
    });
    return backups;
}

void EntferneSicherung(FolderLayer& files, const Sicherung& backup) {
    if (files.removeFile(backup.path)) {
        files.removeFile(InfoPath(backup.path));
    }
}

// A backup that cannot be removed stays; that costs room, never a backup.
void Ausduennen(FolderLayer& files, const std::string& folder, const std::string& savegame,
                const std::vector<std::string>& keep) {
    auto backups = SicherungenVon(files, folder, savegame);
    if (!backups) {
        return;
    }
    // Only this folder's own history: what was copied in is not its to prune.
    std::erase_if(*backups, [](const Sicherung& backup) { return backup.kopiert; });
    if (backups->empty()) {
        return;
    }
    const auto kept = [&keep](const Sicherung& backup) {
        return std::find(keep.begin(), keep.end(), backup.path) != keep.end();
    };
    // The first stays on top of the kept ones; those to keep count among them, wherever their
    // number puts them.
    const std::size_t candidates = backups->size() - 1;
    if (candidates <= static_cast<std::size_t>(kKeptBackups)) {
        return;
    }
    std::size_t surplus = candidates - static_cast<std::size_t>(kKeptBackups);
    // A state that a newer backup of the same kind holds as well goes first, the oldest such
    // first: ten saves back and forth between two values must not push out the states before
    // them. (Of the same kind: a restore without a name puts back the newest save's backup.)
    std::vector<bool> repeated(backups->size(), false);
    for (std::size_t i = 0; i < backups->size(); ++i) {
        const Sicherung& backup = (*backups)[i];
        for (std::size_t newer = 0; newer < i && backup.inhalt; ++newer) {
            const Sicherung& other = (*backups)[newer];
            if (other.inhalt == backup.inhalt && other.size == backup.size &&
                other.anlass == backup.anlass) {
                repeated[i] = true;
                break;
            }
        }
    }
    // The oldest of those `which` picks, until the surplus is gone; never the first, which is
    // the oldest of all (backups->back()).
    std::vector<bool> gone(backups->size(), false);
    const auto removeOldest = [&](const auto& which) {
        for (std::size_t i = backups->size() - 1; i-- > 0 && surplus > 0;) {
            if (!gone[i] && !kept((*backups)[i]) && which(i)) {
                EntferneSicherung(files, (*backups)[i]);
                gone[i] = true;
                --surplus;
            }
        }
    };
    removeOldest([&repeated](std::size_t i) { return repeated[i]; });
    removeOldest([](std::size_t) { return true; });
}

namespace {

// Where a new backup of the savegame `full` goes among `names`, the folder's entries: named by
// its time, a millisecond on while that name is taken (two backups within one millisecond, or a
// clock that went back), so that their names stay apart.
std::string FreierName(FolderLayer& files, const std::string& folder, const std::string& full,
                       const std::vector<std::string>& names, std::int64_t& timeMs) {
    const std::string key = files.pathKey(full);
    const auto taken = [&names](const std::string& name) {
        return std::find_if(names.begin(), names.end(), [&name](const std::string& other) {
                   return other.compare(0, name.size(), name) == 0;
               }) != names.end();
    };
    while (taken(SicherungsName(full, key, timeMs))) {
        ++timeMs;
    }
    return JoinPath(folder, SicherungsName(full, key, timeMs));
}

// Writes `backup`'s copy and record: the savegame's own file linked where `art` asks for it and
// the file system allows, linked only to the very file that was checked (the name may lead to
// another by now), otherwise copied through the open file. The copy comes last: once it has its
// name, the backup is complete. Whether it was linked; nothing when it could not be written, and
// then none of its files is left.
std::optional<bool> LegeAn(SavegameFile& open, FolderLayer& files, const Sicherung& backup,
                           const FileStamp& stamp, Sicherungsart art) {
    const std::string info = InfoPath(backup.path);
    const std::string copyTemp = EindeutigerName(backup.path, kTempSuffix);
    const std::string infoTemp = EindeutigerName(info, kTempSuffix);
    bool linked = false;
    if (art == Sicherungsart::VerknuepfungWoMoeglich && files.linkFile(backup.savegame, copyTemp)) {
        const auto at = files.stamp(copyTemp);
        linked = at && at->sameFile(stamp);
        if (!linked) {
            files.removeFile(copyTemp);
        }
    }
    const bool complete = (linked || open.copyOpenTo(copyTemp)) && files.syncFile(copyTemp) &&
                          files.writeFile(infoTemp, AsBytes(Begleittext(backup))) &&
                          files.syncFile(infoTemp) && files.replaceFile(infoTemp, info) &&
                          files.replaceFile(copyTemp, backup.path) &&
                          files.syncFolderOf(backup.path);
    if (!complete) {
        // Only the names chosen for it, none of which existed: no older backup is touched.
        files.removeFile(copyTemp);
        files.removeFile(infoTemp);
        files.removeFile(backup.path);
        files.removeFile(info);
        return std::nullopt;
    }
    return linked;
}

}  // namespace

std::optional<Gesichert> SichereOffenenSpielstand(
    SavegameFile& open, FolderLayer& files, const std::string& folder, const std::string& savegame,
    const std::string& title, Anlass anlass, const ContentHash& inhalt,
    std::optional<std::string> satz, std::int64_t timeMs, Sicherungsart art) {
    const auto full = files.fullPath(savegame);
    const auto stamp = open.openStamp();
    if (!full || !stamp || !files.makeFolder(folder)) {
        return std::nullopt;
    }
    const auto backups = SicherungenVon(files, folder, *full);
    const auto names = files.listFolder(folder);
    if (!backups || !names || !TrenneVomSpielstand(files, *backups, *stamp)) {
        return std::nullopt;
    }
    // The newest backup holds this very state already (a save refused, then tried again; a
    // restore of what was just saved): another copy would only push an older state out. A
    // restore's safety copy does not stand in for a save's backup, which restore without a name
    // looks for.
    const auto holds = [&](const Sicherung& newest) {
        return newest.inhalt == inhalt && newest.size == stamp->size &&
               (newest.anlass == Anlass::Speichern || anlass == Anlass::Zurueckholen);
    };
    if (!backups->empty() && !backups->front().kopiert && holds(backups->front())) {
        return Gesichert{backups->front(), false};
    }
    Sicherung backup;
    backup.savegame = *full;
    backup.size = stamp->size;
    backup.title = title;
    backup.anlass = anlass;
    backup.inhalt = inhalt;
    backup.satz = std::move(satz);
    backup.verlauf = EigenerVerlauf(files, folder, *backups);
    if (!backup.verlauf) {
        return std::nullopt;
    }
    // One past the highest of this history, whatever the clock says.
    for (const auto& other : *backups) {
        if (!other.kopiert) {
            backup.nummer = std::max(backup.nummer, other.nummer);
        }
    }
    ++backup.nummer;
    backup.timeMs = timeMs;
    backup.path = FreierName(files, folder, *full, *names, backup.timeMs);
    const auto linked = LegeAn(open, files, backup, *stamp, art);
    if (!linked) {
        return std::nullopt;
    }
    return Gesichert{backup, true, *linked};
}

void MerkeBeschaedigt(FolderLayer& files, Sicherung backup) {
    backup.beschaedigt = true;
    const std::string info = InfoPath(backup.path);
    const std::string temp = EindeutigerName(info, kTempSuffix);
    const bool written = files.writeFile(temp, AsBytes(Begleittext(backup))) &&
                         files.syncFile(temp) && files.replaceFile(temp, info) &&
                         files.syncFolderOf(info);
    if (!written) {
        files.removeFile(temp);  // told again at the next restore
    }
}

bool TrenneVomSpielstand(FolderLayer& files, const std::vector<Sicherung>& backups,
                         const FileStamp& savegame) {
    for (const auto& backup : backups) {
        // Only a restore's safety copy is ever linked.
        const auto at =
            backup.anlass == Anlass::Zurueckholen ? files.stamp(backup.path) : std::nullopt;
        if (!at || !at->sameFile(savegame)) {
            continue;
        }
        const std::string temp = EindeutigerName(backup.path, kTempSuffix);
        const bool copied = files.copyFile(backup.path, temp) && files.syncFile(temp) &&
                            files.replaceFile(temp, backup.path) && files.syncFolderOf(backup.path);
        if (!copied) {
            files.removeFile(temp);
            return false;
        }
    }
    return true;
}

}  // namespace pelko
