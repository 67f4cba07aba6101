/*
 * Finds the game folders and Proton prefixes of Steam libraries for a PlaceFinder, and collects
 * the non-Steam shortcuts of each Steam folder's users. SteamLibraries turns the given roots into
 * a work list that grows with the libraries each one's libraryfolders.vdf lists. Each entry is
 * resolved to its real folder, so a library reached by two paths counts once. Manifests maps each
 * library's appmanifest files by the appid in their file names. AddSteamGames names each prefix
 * from that map first, then from the caller's shortcut names.
 */
#include "places/steam_games.h"

#include <set>
#include <system_error>

#include "places/places.h"

namespace pelko::places {
namespace fs = std::filesystem;
namespace {

// libraryfolders.vdf may name libraries that name others; a loop of them stops here.
constexpr std::size_t kMaxSteamLibraries = 64;

// A name that stays inside the folder it is joined to: one name, not "." or "..".
bool IsPlainName(std::string_view name) {
    // The four-character view is needed so that the NUL is part of the set; a plain "\0" literal
    // would end it early. A name such as "../x" or "C:x" is refused, so it is never joined outside
    // steamapps/common.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

// Each library once, however its path is written and however many others list it.
std::vector<fs::path> SteamLibraries(std::vector<fs::path> libraries) {
    std::vector<fs::path> found;
    std::set<fs::path> seen;
    // libraries grows while the loop runs, so an index picks up the listed libraries. The cap
    // counts every entry tried, duplicates included, which ends a loop of libraries that list each
    // other.
    for (std::size_t i = 0; i < libraries.size() && i < kMaxSteamLibraries; ++i) {
        std::error_code error;
        const fs::path library = RealFolder(libraries[i], error);
        // A folder that fails to resolve, or whose real path was seen already, adds nothing, and
        // its list is not read again.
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

// The manifests of a library's steamapps folder by appid.
std::map<std::string, Manifest> Manifests(const fs::path& steamapps) {
    std::map<std::string, Manifest> manifests;
    for (const fs::path& file : Files(steamapps)) {
        const std::string name = Utf8Of(file.filename());
        constexpr std::string_view kStart = "appmanifest_";
        constexpr std::string_view kEnd = ".acf";
        // At least one character must lie between the 12-character prefix and ".acf".
        // "appmanifest_440.acf" gives the appid "440".
        if (name.size() <= kStart.size() + kEnd.size() || !name.starts_with(kStart) ||
            !name.ends_with(kEnd)) {
            continue;
        }
        const std::string appid =
            name.substr(kStart.size(), name.size() - kStart.size() - kEnd.size());
        // An unreadable manifest leaves its appid out of the map, so that game's prefix falls back
        // to a shortcut name or the appid.
        if (std::optional<Manifest> manifest = ReadManifest(file)) {
            manifests.emplace(appid, std::move(*manifest));
        }
    }
    return manifests;
}

}  // namespace

void AddSteamGames(PlaceFinder& finder, const std::vector<fs::path>& roots, bool prefixes,
                   const std::map<std::string, std::string>& shortcutNames) {
    for (const fs::path& library : SteamLibraries(roots)) {
        const fs::path steamapps = library / "steamapps";
        const std::map<std::string, Manifest> manifests = Manifests(steamapps);
        for (const auto& [appid, manifest] : manifests) {
            if (IsPlainName(manifest.installDir)) {
                finder.addFolder(steamapps / "common" / PathFromUtf8(manifest.installDir), "Steam",
                                 manifest.name.empty() ? appid : manifest.name);
            }
        }
        if (!prefixes) {
            continue;
        }
        // Prefixes come from the compatdata folders that exist, so a shortcut's prefix shows up
        // even though it has no manifest.
        for (const fs::path& game : Subfolders(steamapps / "compatdata")) {
            const std::string appid = Utf8Of(game.filename());
            if (appid == "0") {
                continue;  // Steam's placeholder, no game's
            }
            std::string name = appid;
            const auto manifest = manifests.find(appid);
            const auto shortcut = shortcutNames.find(appid);
            // An empty manifest name does not count. compatdata/123 with no manifest and a
            // shortcut entry 123 -> "Emu" is named "Emu"; with neither, it is named "123".
            if (manifest != manifests.end() && !manifest->second.name.empty()) {
                name = manifest->second.name;
            } else if (shortcut != shortcutNames.end()) {
                name = shortcut->second;
            }
            finder.addPrefix(game / "pfx", "Steam", name);
        }
    }
}

// Only the given roots are read here, not the libraries they list. A root reached by two names is
// read once.
std::vector<Shortcut> SteamShortcuts(const std::vector<fs::path>& roots) {
    std::vector<Shortcut> shortcuts;
    std::set<fs::path> seenRoots;
    for (const fs::path& root : roots) {
        std::error_code error;
        const fs::path real = RealFolder(root, error);
        if (error || !seenRoots.insert(real).second) {
            continue;
        }
        for (const fs::path& user : Subfolders(real / "userdata")) {
            for (Shortcut& shortcut : ReadShortcuts(user / "config" / "shortcuts.vdf")) {
                shortcuts.push_back(std::move(shortcut));
            }
        }
    }
    return shortcuts;
}

}  // namespace pelko::places
