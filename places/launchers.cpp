#include "places/launchers.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <tuple>

#include "core/messages.h"
#include "core/platform.h"
#include "places/binary_key_values.h"
#include "places/key_values.h"

namespace pelko::places {
namespace fs = std::filesystem;
namespace {

// Steam's files are a few kilobytes; anything far larger is not one of them.
constexpr std::uintmax_t kMaxSteamFileBytes = 4 * 1024 * 1024;
// libraryfolders.vdf may name libraries that name others; a loop of them stops here.
constexpr std::size_t kMaxSteamLibraries = 64;

// The entries directly inside `dir`, sorted, that are folders (or files); none when it cannot
// be read.
std::vector<fs::path> Entries(const fs::path& dir, bool folders) {
    std::vector<fs::path> found;
    std::error_code error;
    for (fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (folders ? it->is_directory(ignored) : it->is_regular_file(ignored)) {
            found.push_back(it->path());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<fs::path> Subfolders(const fs::path& dir) {
    return Entries(dir, true);
}

std::optional<std::string> ReadSteamFile(const fs::path& path) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error || size > kMaxSteamFileBytes) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (!in && !in.eof()) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::vector<KeyValue>> ReadKeyValueFile(const fs::path& path) {
    const std::optional<std::string> text = ReadSteamFile(path);
    return text ? ReadKeyValues(*text) : std::nullopt;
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

// One line in the drive list, whatever the file holds.
std::string OneLine(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    return text;
}

// A name that stays inside the folder it is joined to: one name, not "." or "..".
bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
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
        const std::string* text = entry.isBlock ? entry.text("path") : &entry.value;
        const fs::path path = text != nullptr ? PathFromUtf8(*text) : fs::path();
        if (path.is_absolute()) {
            libraries.push_back(path);
        }
    }
    return libraries;
}

// What a game's appmanifest_<appid>.acf says about it.
struct Manifest {
    std::string name;        // empty when the file names none
    std::string installDir;  // empty when the file names none
};

std::optional<Manifest> ReadManifest(const fs::path& file) {
    const auto entries = ReadKeyValueFile(file);
    const KeyValue* top = TopBlock(entries, "AppState");
    if (top == nullptr) {
        return std::nullopt;
    }
    Manifest manifest;
    if (const std::string* name = top->text("name")) {
        manifest.name = OneLine(*name);
    }
    if (const std::string* dir = top->text("installdir")) {
        manifest.installDir = *dir;
    }
    return manifest;
}

// A non-Steam game that a player added to Steam: Steam runs it in compatdata/<appid>.
struct Shortcut {
    std::string appid;  // the 32-bit number, unsigned
    std::string name;
    fs::path startDir;  // empty when the shortcut names no absolute folder
};

std::vector<Shortcut> ReadShortcuts(const fs::path& file) {
    const std::optional<std::string> bytes = ReadSteamFile(file);
    const auto entries = bytes ? ReadBinaryKeyValues(*bytes) : std::nullopt;
    const KeyValue* top = TopBlock(entries, "shortcuts");
    std::vector<Shortcut> shortcuts;
    if (top == nullptr) {
        return shortcuts;
    }
    for (const KeyValue& entry : top->block) {
        const std::string* appid = entry.text("appid");
        if (!entry.isBlock || appid == nullptr || !IsNumber(*appid)) {
            continue;
        }
        Shortcut shortcut{*appid, *appid, {}};
        if (const std::string* name = entry.text("AppName"); name != nullptr && !name->empty()) {
            shortcut.name = OneLine(*name);
        }
        if (const std::string* dir = entry.text("StartDir")) {
            // Steam writes it in quotes, as a command line would take it.
            std::string_view text = *dir;
            if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
                text = text.substr(1, text.size() - 2);
            }
            const fs::path path = PathFromUtf8(text);
            if (path.is_absolute()) {
                shortcut.startDir = path;
            }
        }
        shortcuts.push_back(std::move(shortcut));
    }
    return shortcuts;
}

class Finder {
public:
    // A prefix: listed as its drive_c.
    void addPrefix(const fs::path& prefix, const std::string& source, const std::string& name) {
        std::error_code error;
        if (fs::is_directory(prefix / "drive_c", error)) {
            add(prefix / "drive_c", "c: (" + source + ": " + name + ")", Place::Kind::GamePrefix);
        }
    }

    void addFolder(const fs::path& folder, const std::string& source, const std::string& name) {
        add(folder, text::Filled(text::kGameFolder, {source, name}), Place::Kind::GameFolder);
    }

    void addEach(const fs::path& dir, const std::string& source) {
        for (const fs::path& folder : Subfolders(dir)) {
            addPrefix(folder, source, Utf8Of(folder.filename()));
        }
    }

    // Each library once, however its path is written and however many others list it.
    static std::vector<fs::path> SteamLibraries(std::vector<fs::path> libraries) {
        std::vector<fs::path> found;
        std::set<fs::path> seen;
        for (std::size_t i = 0; i < libraries.size() && i < kMaxSteamLibraries; ++i) {
            std::error_code error;
            const fs::path library = RealFolder(libraries[i], error);
            if (error || !seen.insert(library).second) {
                continue;
            }
            found.push_back(library);
            for (fs::path& listed : ListedLibraries(library)) {
                libraries.push_back(std::move(listed));
            }
        }
        return found;
    }

    // The games of every library: their folders, and on Linux their prefixes, named by the
    // manifests of the same library, else by `shortcuts`.
    void addSteam(const std::vector<fs::path>& roots, bool prefixes,
                  const std::map<std::string, std::string>& shortcuts) {
        for (const fs::path& library : SteamLibraries(roots)) {
            const fs::path steamapps = library / "steamapps";
            std::map<std::string, Manifest> manifests;
            for (const fs::path& file : Entries(steamapps, false)) {
                const std::string name = Utf8Of(file.filename());
                constexpr std::string_view kStart = "appmanifest_";
                constexpr std::string_view kEnd = ".acf";
                if (name.size() <= kStart.size() + kEnd.size() || !name.starts_with(kStart) ||
                    !name.ends_with(kEnd)) {
                    continue;
                }
                const std::string appid =
                    name.substr(kStart.size(), name.size() - kStart.size() - kEnd.size());
                if (std::optional<Manifest> manifest = ReadManifest(file)) {
                    manifests.emplace(appid, std::move(*manifest));
                }
            }
            for (const auto& [appid, manifest] : manifests) {
                if (IsPlainName(manifest.installDir)) {
                    addFolder(steamapps / "common" / PathFromUtf8(manifest.installDir), "Steam",
                              manifest.name.empty() ? appid : manifest.name);
                }
            }
            if (!prefixes) {
                continue;
            }
            for (const fs::path& game : Subfolders(steamapps / "compatdata")) {
                const std::string appid = Utf8Of(game.filename());
                if (appid == "0") {
                    continue;  // Steam's placeholder, no game's
                }
                std::string name = appid;
                const auto manifest = manifests.find(appid);
                const auto shortcut = shortcuts.find(appid);
                if (manifest != manifests.end() && !manifest->second.name.empty()) {
                    name = manifest->second.name;
                } else if (shortcut != shortcuts.end()) {
                    name = shortcut->second;
                }
                addPrefix(game / "pfx", "Steam", name);
            }
        }
    }

    void addHeroic(const fs::path& dir) {
        for (const fs::path& folder : Subfolders(dir / "Prefixes/default")) {
            std::error_code error;
            const bool wine = fs::is_directory(folder / "drive_c", error);
            addPrefix(wine ? folder : folder / "pfx", "Heroic", Utf8Of(folder.filename()));
        }
        for (const fs::path& folder : Subfolders(dir)) {
            if (folder.filename() != "Prefixes") {
                addFolder(folder, "Heroic", Utf8Of(folder.filename()));
            }
        }
    }

    std::vector<Place> sorted() && {
        std::stable_sort(found_.begin(), found_.end(), [](const Found& a, const Found& b) {
            return std::tie(a.key, a.place.label) < std::tie(b.key, b.place.label);
        });
        std::vector<Place> places;
        for (Found& found : found_) {
            places.push_back(std::move(found.place));
        }
        return places;
    }

private:
    void add(const fs::path& folder, const std::string& label, Place::Kind kind) {
        std::error_code error;
        const fs::path real = RealFolder(folder, error);
        if (error || !seen_.insert(real).second) {
            return;
        }
        // Sorted by the label's words, not its closing bracket: "Cultures" before "Cultures 2".
        std::string key = label.substr(0, label.size() - 1);
        std::transform(key.begin(), key.end(), key.begin(), [](char c) {
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        });
        found_.push_back({{label, real, kind}, std::move(key)});
    }

    struct Found {
        Place place;
        std::string key;  // the label without its closing bracket, in lower case
    };

    std::set<fs::path> seen_;
    std::vector<Found> found_;
};

}  // namespace

std::vector<Place> FindGamePlaces(const fs::path& home) {
    Finder finder;
    if (home.empty()) {
        return {};
    }
    const std::vector<fs::path> steamRoots{
        home / ".local/share/Steam",
        home / ".steam/steam",
        home / ".var/app/com.valvesoftware.Steam/.local/share/Steam",
    };
    // The shortcuts of every Steam folder (one folder reached by two names read once).
    std::map<std::string, std::string> shortcutNames;
    std::vector<fs::path> startDirs;
    std::vector<std::string> startNames;
    std::set<fs::path> seenRoots;
    for (const fs::path& root : steamRoots) {
        std::error_code error;
        const fs::path real = RealFolder(root, error);
        if (error || !seenRoots.insert(real).second) {
            continue;
        }
        for (const fs::path& user : Subfolders(real / "userdata")) {
            for (Shortcut& shortcut : ReadShortcuts(user / "config" / "shortcuts.vdf")) {
                shortcutNames.emplace(shortcut.appid, shortcut.name);
                if (!shortcut.startDir.empty()) {
                    startDirs.push_back(std::move(shortcut.startDir));
                    startNames.push_back(std::move(shortcut.name));
                }
            }
        }
    }
    finder.addSteam(steamRoots, true, shortcutNames);
    for (std::size_t i = 0; i < startDirs.size(); ++i) {
        finder.addFolder(startDirs[i], "Steam", startNames[i]);
    }
    finder.addEach(home / "Games", "Lutris");
    finder.addEach(home / ".local/share/bottles/bottles", "Bottles");
    finder.addEach(home / ".var/app/com.usebottles.bottles/data/bottles/bottles", "Bottles");
    finder.addHeroic(home / "Games/Heroic");
    finder.addEach(home / ".PlayOnLinux/wineprefix", "PlayOnLinux");
    return std::move(finder).sorted();
}

std::vector<Place> FindGameFolders(const fs::path& steam, const std::vector<GogGame>& gog) {
    Finder finder;
    if (!steam.empty()) {
        finder.addSteam({steam}, false, {});
    }
    for (const GogGame& game : gog) {
        if (!game.path.empty() && !game.name.empty()) {
            finder.addFolder(game.path, "GOG", OneLine(game.name));
        }
    }
    return std::move(finder).sorted();
}

fs::path HomeFolder() {
    return fs::path(Environment("HOME").value_or(""));
}

}  // namespace pelko::places
