#pragma once
// The games of Steam's folders: every library a Steam folder holds or lists, the games each
// library's manifests name, and the non-Steam games a player added.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "places/place_finder.h"
#include "places/steam_files.h"

namespace pelko::places {

// Adds to `finder` the games of every library of the Steam folders `roots` and of the
// libraries they list, each library once however it is named: their folders
// (steamapps/common/<installdir>) and, with `prefixes`, the Wine prefixes Proton runs them in
// (steamapps/compatdata/<appid>/pfx, never Steam's placeholder compatdata/0), named by the
// manifest of the same library, else by `shortcutNames` (appid -> name), else by the appid.
void AddSteamGames(PlaceFinder& finder, const std::vector<std::filesystem::path>& roots,
                   bool prefixes, const std::map<std::string, std::string>& shortcutNames);

// The non-Steam shortcuts of every user of the Steam folders `roots`, one folder reached by
// two names read once.
std::vector<Shortcut> SteamShortcuts(const std::vector<std::filesystem::path>& roots);

}  // namespace pelko::places
