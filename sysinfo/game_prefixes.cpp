#include "sysinfo/game_prefixes.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <system_error>
#include <tuple>

#include "sysinfo/key_values.h"

namespace pelko::sysinfo {
namespace fs = std::filesystem;
namespace {

// Steam's files are a few kilobytes; anything far larger is not one of them.
constexpr std::uintmax_t kMaxSteamFileBytes = 4 * 1024 * 1024;
// libraryfolders.vdf may name libraries that name others; a loop of them stops here.
constexpr std::size_t kMaxSteamLibraries = 64;

// The folders directly inside `dir`, sorted; none when it cannot be read.
std::vector<fs::path> Subfolders(const fs::path& dir) {
    std::vector<fs::path> folders;
    std::error_code error;
    for (fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (it->is_directory(ignored)) {
            folders.push_back(it->path());
        }
    }
    std::sort(folders.begin(), folders.end());
    return folders;
}

std::optional<std::vector<KeyValue>> ReadKeyValueFile(const fs::path& path) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error || size > kMaxSteamFileBytes) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    if (!in && !in.eof()) {
        return std::nullopt;
    }
    return ReadKeyValues(text);
}

// The entry at the top of a Steam file that holds everything else ("AppState", ...).
const KeyValue* TopBlock(const std::optional<std::vector<KeyValue>>& entries,
                         std::string_view name) {
    const KeyValue* top = entries ? FindKeyValue(*entries, name) : nullptr;
    return top != nullptr && top->isBlock ? top : nullptr;
}

bool IsNumber(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The libraries a libraryfolders.vdf lists: numbered entries that are either the path itself
// (older files) or a block with a "path" (newer files).
std::vector<fs::path> ListedLibraries(const fs::path& library) {
    const auto file = ReadKeyValueFile(library / "steamapps" / "libraryfolders.vdf");
    const KeyValue* top = TopBlock(file, "libraryfolders");
    std::vector<fs::path> libraries;
    if (top == nullptr) {
        return libraries;
    }
    for (const KeyValue& entry : top->block) {
        if (!IsNumber(entry.key)) {
            continue;
        }
        // A relative path would be taken from wherever Pelko was started: not Steam's.
        const std::string* path = entry.isBlock ? entry.text("path") : &entry.value;
        if (path != nullptr && fs::path(*path).is_absolute()) {
            libraries.emplace_back(*path);
        }
    }
    return libraries;
}

// The game's name from its manifest in the same library, else its appid.
std::string SteamName(const fs::path& steamapps, const std::string& appid) {
    const auto file = ReadKeyValueFile(steamapps / ("appmanifest_" + appid + ".acf"));
    const KeyValue* top = TopBlock(file, "AppState");
    const std::string* name = top != nullptr ? top->text("name") : nullptr;
    if (name == nullptr || name->empty()) {
        return appid;
    }
    std::string shown = *name;  // one line in the drive list, whatever the file holds
    std::replace_if(
        shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; },
        ' ');
    return shown;
}

class Finder {
public:
    void add(const fs::path& prefix, const std::string& source, const std::string& name) {
        std::error_code error;
        const fs::path driveC = fs::canonical(prefix / "drive_c", error);
        if (error || !fs::is_directory(driveC, error) || !seen_.insert(driveC).second) {
            return;
        }
        // Sorted by the label's words, not its closing bracket: "Cultures" before "Cultures 2".
        std::string key = source + ": " + name;
        std::transform(key.begin(), key.end(), key.begin(), [](char c) {
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        });
        found_.push_back({{"c: (" + source + ": " + name + ")", driveC}, std::move(key)});
    }

    void addEach(const fs::path& dir, const std::string& source) {
        for (const fs::path& folder : Subfolders(dir)) {
            add(folder, source, folder.filename().string());
        }
    }

    void addSteam(const fs::path& home) {
        std::vector<fs::path> libraries{
            home / ".local/share/Steam",
            home / ".steam/steam",
            home / ".var/app/com.valvesoftware.Steam/.local/share/Steam",
        };
        std::set<fs::path> seenLibraries;
        for (std::size_t i = 0; i < libraries.size() && i < kMaxSteamLibraries; ++i) {
            std::error_code error;
            const fs::path library = fs::canonical(libraries[i], error);
            if (error || !seenLibraries.insert(library).second) {
                continue;
            }
            const fs::path steamapps = library / "steamapps";
            for (const fs::path& game : Subfolders(steamapps / "compatdata")) {
                const std::string appid = game.filename().string();
                add(game / "pfx", "Steam", SteamName(steamapps, appid));
            }
            for (fs::path& listed : ListedLibraries(library)) {
                libraries.push_back(std::move(listed));
            }
        }
    }

    void addHeroic(const fs::path& dir) {
        for (const fs::path& folder : Subfolders(dir)) {
            std::error_code error;
            const bool wine = fs::is_directory(folder / "drive_c", error);
            add(wine ? folder : folder / "pfx", "Heroic", folder.filename().string());
        }
    }

    std::vector<GamePrefix> sorted() && {
        std::stable_sort(found_.begin(), found_.end(), [](const Found& a, const Found& b) {
            return std::tie(a.key, a.prefix.label) < std::tie(b.key, b.prefix.label);
        });
        std::vector<GamePrefix> prefixes;
        for (Found& found : found_) {
            prefixes.push_back(std::move(found.prefix));
        }
        return prefixes;
    }

private:
    struct Found {
        GamePrefix prefix;
        std::string key;  // source and name, in lower case
    };

    std::set<fs::path> seen_;
    std::vector<Found> found_;
};

}  // namespace

std::vector<GamePrefix> FindGamePrefixes(const fs::path& home) {
    Finder finder;
    if (home.empty()) {
        return {};
    }
    finder.addSteam(home);
    finder.addEach(home / "Games", "Lutris");
    finder.addEach(home / ".local/share/bottles/bottles", "Bottles");
    finder.addEach(home / ".var/app/com.usebottles.bottles/data/bottles/bottles", "Bottles");
    finder.addHeroic(home / "Games/Heroic/Prefixes/default");
    finder.addEach(home / ".PlayOnLinux/wineprefix", "PlayOnLinux");
    return std::move(finder).sorted();
}

fs::path HomeFolder() {
    const char* home = std::getenv("HOME");
    return home != nullptr ? fs::path(home) : fs::path();
}

}  // namespace pelko::sysinfo
