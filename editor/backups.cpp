/*
 * Keeps backups of savegames in a backup folder. Each backup is a copy whose name joins the
 * savegame's stem, a UTC time and a hash of its full path, and beside it sits a ".txt" record of
 * key=value lines giving that path, the size, the title and the time. MakeBackup writes both under
 * temporary names, syncs them, names the record and then the copy, and may prune beyond
 * kKeptBackups. SicherungenVon finds backups by the hash in their names and keeps those whose
 * record names the same full path, newest first. HoleSicherungZurueck backs up the current
 * savegame, copies the chosen backup beside it, closes all files, replaces the savegame, then
 * prunes and reopens it.
 */
#include "editor/backups.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string_view>

#include "core/messages.h"
#include "core/paths.h"
#include "core/title.h"
#include "core/utf8.h"
#include "editor/editor.h"
#include "editor/load.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace pelko {
namespace {

constexpr std::string_view kInfoSuffix = ".txt";
constexpr std::string_view kTempSuffix = ".tmp";
// Beside the savegame while a backup is put back; not "*.sav", so the file list hides it.
constexpr std::string_view kRestoreSuffix = ".pelko-neu";
// Long savegame names are cut so that the backup's name stays within what systems allow.
constexpr std::size_t kLongestStem = 120;

// Treats an unset variable and an empty one alike as absent, so callers can fall back with
// value_or. On Windows the name is widened one char at a time, so it must be ASCII; the value
// comes back as UTF-8.
std::optional<std::string> Environment(const char* name) {
#ifdef _WIN32
    // The wide call, so that a folder with umlauts arrives whatever the code page.
    const std::wstring wideName(name, name + std::char_traits<char>::length(name));
    const wchar_t* value = ::_wgetenv(wideName.c_str());
    if (value == nullptr || *value == L'\0') {
        return std::nullopt;
    }
    return Utf8FromWide(value);
#else
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
#endif
}

// FNV-1a: enough to keep the file names of same-named savegames apart; the recorded path is
// what decides.
std::string PathHash(std::string_view path) {
    std::uint32_t hash = 2166136261u;
    for (const char c : path) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    // Eight hex digits plus the terminator; "%08x" pads with zeros, so 0x1a2b gives "00001a2b" and
    // every hash has the same width.
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(hash));
    return text;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Calendar fields of one instant, with month and day counted from 1 and millisecond in 0–999.
struct Civil {
    int year, month, day, hour, minute, second, millisecond;
};

// Floors to the day instead of truncating, so a time before 1970 falls on the day before with a
// positive time of day. The subseconds are milliseconds because the duration is. Example: 86400123
// gives the day after the epoch, 00:00:00.123.
Civil UtcOf(std::int64_t timeMs) {
    using namespace std::chrono;
    const sys_time<milliseconds> time{milliseconds(timeMs)};
    const auto day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(clock.hours().count()),
            static_cast<int>(clock.minutes().count()),
            static_cast<int>(clock.seconds().count()),
            static_cast<int>(clock.subseconds().count())};
}

// Accepts only the shape BackupIsoTime writes: all eight fields must convert, and the last one
// must be 'Z'. A record whose time fails here makes ParseInfo reject the whole record.
std::optional<std::int64_t> ParseIso(const std::string& text) {
    Civil c{};
    char zone = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3d%c", &c.year, &c.month, &c.day,
                    &c.hour, &c.minute, &c.second, &c.millisecond, &zone) != 8 ||
        zone != 'Z') {
        return std::nullopt;
    }
    using namespace std::chrono;
    const year_month_day date{year(c.year), month(static_cast<unsigned>(c.month)),
                              day(static_cast<unsigned>(c.day))};
    // Rejects impossible dates such as a 31st in a 30-day month, which sscanf alone would let
    // through.
    if (!date.ok()) {
        return std::nullopt;
    }
    const auto time = sys_days(date) + hours(c.hour) + minutes(c.minute) + seconds(c.second) +
                      milliseconds(c.millisecond);
    return duration_cast<milliseconds>(time.time_since_epoch()).count();
}

std::tm LocalOf(std::int64_t timeMs) {
    // Integer division drops the milliseconds, which the displayed date and time do not show.
    const std::time_t seconds = static_cast<std::time_t>(timeMs / 1000);
    std::tm local{};
#ifdef _WIN32
    ::localtime_s(&local, &seconds);
#else
    ::localtime_r(&seconds, &local);
#endif
    return local;
}

// Values stay on their line whatever they hold.
std::string Escape(std::string_view value) {
    std::string escaped;
    for (const char c : value) {
        switch (c) {
            case '%':
                escaped += "%25";
                break;
            case '\n':
                escaped += "%0A";
                break;
            case '\r':
                escaped += "%0D";
                break;
            default:
                escaped.push_back(c);
        }
    }
    return escaped;
}

std::string Unescape(std::string_view value) {
    std::string plain;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Decodes only when both code characters exist. Unknown codes and a trailing '%' stay as
        // they are. Example: "a%0Ab" gives 'a', a line feed, 'b'.
        if (value[i] == '%' && i + 2 < value.size()) {
            const std::string_view code = value.substr(i + 1, 2);
            const char c = code == "25" ? '%' : code == "0A" ? '\n' : code == "0D" ? '\r' : 0;
            if (c != 0) {
                plain.push_back(c);
                i += 2;
                continue;
            }
        }
        plain.push_back(value[i]);
    }
    return plain;
}

// Titel may be missing when the record is read back; Spielstand, Groesse and Zeit must all be
// present.
std::string InfoText(const Sicherung& backup) {
    return "Spielstand=" + Escape(backup.savegame) + "\nGroesse=" + std::to_string(backup.size) +
           "\nTitel=" + Escape(backup.title) + "\nZeit=" + BackupIsoTime(backup) + "\n";
}

std::optional<Sicherung> ParseInfo(std::string_view text) {
    Sicherung backup;
    bool haveSavegame = false, haveSize = false, haveTime = false;
    // Lines without '=' are skipped and unknown keys are ignored. A later line with the same key
    // overwrites the earlier one, including its have-flag.
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        const std::string_view key = line.substr(0, equals);
        const std::string value = Unescape(line.substr(equals + 1));
        if (key == "Spielstand") {
            backup.savegame = value;
            haveSavegame = true;
        } else if (key == "Groesse") {
            char* stop = nullptr;
            backup.size = std::strtoll(value.c_str(), &stop, 10);
            // The size counts only when strtoll used up the whole non-empty value and the result
            // is not negative, so "12x" or "" leave the record invalid.
            haveSize = !value.empty() && *stop == '\0' && backup.size >= 0;
        } else if (key == "Titel") {
            backup.title = value;
        } else if (key == "Zeit") {
            const auto time = ParseIso(value);
            haveTime = time.has_value();
            backup.timeMs = time.value_or(0);
        }
    }
    if (!haveSavegame || !haveSize || !haveTime) {
        return std::nullopt;
    }
    return backup;
}

// Example: a savegame named "Welt.sav" gives "Welt_", then the time as "YYYY-MM-DD_hh-mm-ss-mmm",
// then "_", the eight-digit path hash and ".sav". The fixed-width time keeps names of one savegame
// sortable.
std::string BackupName(std::string_view savegame, std::int64_t timeMs) {
    std::string_view name = FileNameOf(savegame);
    const auto dot = name.find_last_of('.');
    // A dot at index 0 makes the whole name the stem, so ".sav" keeps no extension, while
    // "a.b.sav" splits at the last dot into "a.b" and ".sav".
    std::string_view stem = dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
    const std::string_view extension = stem.size() == name.size() ? "" : name.substr(stem.size());
    if (stem.size() > kLongestStem) {
        std::size_t cut = kLongestStem;
        // Steps back while the byte at the cut is a UTF-8 continuation byte (10xxxxxx), so the cut
        // lands on the first byte of a character.
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) {
            --cut;  // not inside a UTF-8 character
        }
        stem = stem.substr(0, cut);
    }
    const Civil c = UtcOf(timeMs);
    char time[64];
    std::snprintf(time, sizeof time, "%04d-%02d-%02d_%02d-%02d-%02d-%03d", c.year, c.month, c.day,
                  c.hour, c.minute, c.second, c.millisecond);
    return std::string(stem) + "_" + time + "_" + PathHash(savegame) + std::string(extension);
}

std::int64_t NowMs() {
    using namespace std::chrono;
    // The wall clock can jump, so two backups are kept apart by the name check in MakeBackup, not
    // by the clock.
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Everything beyond the newest kKeptBackups goes, the copy first: a backup without its copy
// is no backup, one without its record beside it is not listed either. A backup that cannot
// be removed stays; that costs room, never a backup.
void Prune(FileLayer& files, const std::string& folder, const std::string& savegame) {
    // Relies on SicherungenVon's newest-first order, so the indices from kKeptBackups on are the
    // oldest. A record is removed only after its copy, so a failed removal leaves the backup
    // whole.
    const auto backups = SicherungenVon(files, folder, savegame);
    for (std::size_t i = kKeptBackups; i < backups.size(); ++i) {
        if (files.removeFile(backups[i].path)) {
            files.removeFile(backups[i].path + std::string(kInfoSuffix));
        }
    }
}

// Fails before writing anything when the path cannot be made absolute, the size is unknown, or the
// folder cannot be made. `copyTo` puts the bytes at the path it is given.
bool MakeBackup(FileLayer& files, const std::string& folder, const std::string& savegame,
                const std::string& title, std::optional<std::int64_t> size,
                const std::function<bool(const std::string&)>& copyTo, bool prune) {
    const auto full = files.fullPath(savegame);
    if (!full || !size || !files.makeFolder(folder)) {
        return false;
    }
    const auto names = files.listFolder(folder);
    if (!names) {
        return false;
    }
    // Matches by prefix, so a name also counts as taken when only its ".txt" record or a ".tmp"
    // leftover starts with it.
    const auto taken = [&names](const std::string& name) {
        return std::find_if(names->begin(), names->end(), [&name](const std::string& other) {
                   return other.compare(0, name.size(), name) == 0;
               }) != names->end();
    };
    Sicherung backup;
    backup.savegame = *full;
    backup.size = *size;
    backup.title = title;
    backup.timeMs = NowMs();
    // Two backups within one millisecond: the later one a millisecond on, so that names and
    // order stay apart.
    while (taken(BackupName(*full, backup.timeMs))) {
        ++backup.timeMs;
    }
    backup.path = JoinPath(folder, BackupName(*full, backup.timeMs));
    const std::string info = backup.path + std::string(kInfoSuffix);
    const std::string copyTemp = backup.path + std::string(kTempSuffix);
    const std::string infoTemp = info + std::string(kTempSuffix);
    const std::string infoText = InfoText(backup);

    // The copy comes last: once it has its name, the backup is complete.
    const bool complete = copyTo(copyTemp) && files.syncFile(copyTemp) &&
                          files.writeFile(infoTemp, AsBytes(infoText)) &&
                          files.syncFile(infoTemp) && files.replaceFile(infoTemp, info) &&
                          files.replaceFile(copyTemp, backup.path);
    if (!complete) {
        // Only the names chosen above, none of which existed: no older backup is touched.
        files.removeFile(copyTemp);
        files.removeFile(infoTemp);
        files.removeFile(backup.path);
        files.removeFile(info);
        return false;
    }
    if (prune) {
        Prune(files, folder, *full);
    }
    return true;
}

// Whether there is a file at `path`: a failing measurement is not taken for a file that is gone.
std::optional<bool> Exists(FileLayer& files, const std::string& path) {
    if (files.length(path)) {
        return true;
    }
    const std::string_view name = FileNameOf(path);
    // The folder keeps its trailing separator, so "dir/x.sav" gives "dir/".
    const std::string folder = path.substr(0, path.size() - name.size());
    const auto names = files.listFolder(folder.empty() ? "." : folder);
    if (!names) {
        return std::nullopt;
    }
    return std::find(names->begin(), names->end(), name) != names->end();
}

void ShowBackupFailure(EditorView& view, const std::string& folder, std::string_view consequence) {
    ShowStatus(view, std::string(text::kNoBackupIn) + folder + std::string(consequence), kRed);
}

}  // namespace

std::string BackupFolder() {
    if (const auto chosen = Environment("PELKO_BACKUP_DIR")) {
        return *chosen;
    }
#ifdef _WIN32
    const std::string base = Environment("LOCALAPPDATA").value_or(".");
    return JoinPath(JoinPath(base, "Pelko"), "Sicherungen");
#else
    std::string base;
    // Only an absolute XDG_DATA_HOME is used, as the XDG Base Directory specification requires.
    // Otherwise it falls back to $HOME/.local/share, or to "." when HOME is unset.
    if (const auto data = Environment("XDG_DATA_HOME"); data && data->front() == '/') {
        base = *data;
    } else {
        base = JoinPath(JoinPath(Environment("HOME").value_or("."), ".local"), "share");
    }
    return JoinPath(JoinPath(base, "pelko"), "Sicherungen");
#endif
}

std::vector<Sicherung> SicherungenVon(FileLayer& files, const std::string& folder,
                                      const std::string& savegame) {
    std::vector<Sicherung> backups;
    const auto full = files.fullPath(savegame);
    // A savegame path that cannot be made absolute yields no listing, and so an empty result.
    const auto names = full ? files.listFolder(folder) : std::nullopt;
    if (!names) {
        return backups;
    }
    // Appended, not "_" + ...: GCC 12 at -O3 warns about that temporary.
    std::string hash(1, '_');
    hash += PathHash(*full);
    for (const auto& name : *names) {
        // A name is a candidate when it holds "_" and the hash, is neither a record nor a
        // temporary, and its record appears in the same listing. A copy without its record is not
        // listed.
        if (name.find(hash) == std::string::npos || EndsWith(name, kInfoSuffix) ||
            EndsWith(name, kTempSuffix) ||
            std::find(names->begin(), names->end(), name + std::string(kInfoSuffix)) ==
                names->end()) {
            continue;
        }
        const std::string path = JoinPath(folder, name);
        const auto info = files.readFile(path + std::string(kInfoSuffix));
        auto backup = info ? ParseInfo(AsChars(ByteView(*info))) : std::nullopt;
        // Different paths can share an 8-digit hash, so the full path in the record decides.
        if (backup && backup->savegame == *full) {
            backup->path = path;
            backups.push_back(std::move(*backup));
        }
    }
    std::sort(backups.begin(), backups.end(), [](const Sicherung& a, const Sicherung& b) {
        // Newest first. Equal times are ordered by path, descending, so the order is the same on
        // every listing.
        return a.timeMs != b.timeMs ? a.timeMs > b.timeMs : a.path > b.path;
    });
    return backups;
}

bool SichereOffenenSpielstand(FileLayer& files, const std::string& folder,
                              const std::string& savegame, const std::string& title) {
    // Takes the size from the open file's stamp and copies through the open file rather than by
    // path, then prunes.
    const auto open = files.openStamp();
    return MakeBackup(
        files, folder, savegame, title, open ? std::optional(open->size) : std::nullopt,
        [&files](const std::string& target) { return files.copyOpenTo(target); }, true);
}

bool SichereSpielstand(FileLayer& files, const std::string& folder, const std::string& savegame,
                       const std::string& title, bool prune) {
    // Measures and copies the savegame by path; the caller chooses whether to prune.
    return MakeBackup(
        files, folder, savegame, title, files.length(savegame),
        [&](const std::string& target) { return files.copyFile(savegame, target); }, prune);
}

std::string BackupDate(const Sicherung& backup) {
    // Local time, as day.month.year, for display only.
    const std::tm local = LocalOf(backup.timeMs);
    char text[48];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", local.tm_mday, local.tm_mon + 1,
                  local.tm_year + 1900);
    return text;
}

std::string BackupTime(const Sicherung& backup) {
    const std::tm local = LocalOf(backup.timeMs);
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

// UTC with a trailing Z and milliseconds: exactly the form that ParseIso reads back from a record.
std::string BackupIsoTime(const Sicherung& backup) {
    const Civil c = UtcOf(backup.timeMs);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", c.year, c.month, c.day,
                  c.hour, c.minute, c.second, c.millisecond);
    return text;
}

bool HoleSicherungZurueck(Editor& editor, const Sicherung& backup) {
    FileLayer& files = editor.files;
    EditorView& view = editor.view;
    const EditorState& s = editor.state;
    const std::string folder = editor.backupFolder();
    const std::string& target = backup.savegame;
    const bool loadedHere = s.Geladen && files.fullPath(s.SavDatei) == target;
    const std::string shownPath = loadedHere ? s.SavDatei : target;

    // The savegame as it is now, so that putting the backup back can be undone. A savegame
    // that is gone has nothing to keep. Old backups are pruned only once the chosen one is
    // back in place: it may be the oldest.
    const auto exists = Exists(files, target);
    // An unknown existence refuses the restore. A savegame that exists must first get its backup,
    // and a failed backup refuses too. A savegame that is gone goes on without one.
    if (!exists || (*exists && !SichereSpielstand(files, folder, target,
                                                  loadedHere ? TitleText(s.cTitel) : "", false))) {
        ShowBackupFailure(view, folder, text::kNotRestoredAfterFolder);
        return false;
    }
    const std::string temp = target + std::string(kRestoreSuffix);
    // Comparing the copied length with the recorded size catches a truncated copy before the
    // savegame is touched.
    const bool ready = files.copyFile(backup.path, temp) && files.length(temp) == backup.size &&
                       files.syncFile(temp);
    bool replaced = false;
    if (ready) {
        // Windows replaces no file that is held open.
        files.closeAll();
        replaced = files.replaceFile(temp, target);
    }
    if (!replaced) {
        files.removeFile(temp);
        // The savegame is as it was; load it again if it was closed for the replacement.
        if (ready && loadedHere) {
            OeffneSpielstand(editor, shownPath);
        }
        ShowStatus(view, text::kRestoreFailed, kRed);
        return false;
    }
    // Pruning runs only after the replacement, so the chosen backup, possibly the oldest, is not
    // removed first. The backup of the previous state was made without pruning.
    Prune(files, folder, target);
    // Reopens by the path as the player opened it. The success message appears only when the
    // reopen works, but true is returned either way, since the savegame was replaced.
    if (OeffneSpielstand(editor, shownPath)) {
        ShowStatus(view,
                   std::string(text::kRestoredFrom) + BackupDate(backup) + " " +
                       BackupTime(backup) + std::string(text::kRestored),
                   kRed);
    }
    return true;
}

}  // namespace pelko
