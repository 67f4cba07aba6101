/*
 * Reads Steam's own files into what the game finder needs: the libraries a Steam folder lists, an
 * app manifest's name and install folder, and the shortcuts to non-Steam games. Every read goes
 * through ReadSteamFile, which refuses a missing or oversized file, then through the text or the
 * binary key-value reader. TopBlock then requires the named outer block. Any failure along the way
 * yields an empty list or nullopt, never an error.
 */
#include "places/steam_files.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>

#include "places/binary_key_values.h"
#include "places/key_values.h"
#include "places/place_finder.h"
#include "places/places.h"

namespace pelko::places {
namespace fs = std::filesystem;
namespace {

// Steam's files are a few kilobytes; anything far larger is not one of them.
constexpr std::uintmax_t kMaxSteamFileBytes = 4 * 1024 * 1024;

std::optional<std::string> ReadSteamFile(const fs::path& path) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    // A missing file fails file_size and is refused before it is opened.
    if (error || size > kMaxSteamFileBytes) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // Reading to the end sets only end-of-file. A stream that failed without reaching it, as one
    // that could not be opened, gives nullopt.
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
    // The top name is matched regardless of ASCII case, and it must be a block; a text value of
    // that name gives nullptr.
    return top != nullptr && top->isBlock ? top : nullptr;
}

bool IsNumber(std::string_view text) {
    // Digits only and at least one of them, so any other key is skipped.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Numbered entries that are either the path itself (older files) or a block with a "path"
// (newer files).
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
        // The older form is "1" "/mnt/games"; the newer is "1" { "path" "/mnt/games" }.
        const std::string* text = entry.isBlock ? entry.text("path") : &entry.value;
        const fs::path path = text != nullptr ? PathFromUtf8(*text) : fs::path();
        // An empty or relative path is dropped. The library doing the listing may appear among the
        // results; nothing here removes it.
        if (path.is_absolute()) {
            libraries.push_back(path);
        }
    }
    return libraries;
}

std::optional<Manifest> ReadManifest(const fs::path& file) {
    const auto entries = ReadKeyValueFile(file);
    const KeyValue* top = TopBlock(entries, "AppState");
    if (top == nullptr) {
        return std::nullopt;
    }
    Manifest manifest;
    // A missing name or installdir stays empty, and the manifest is still returned.
    if (const std::string* name = top->text("name")) {
        manifest.name = OneLine(*name);
    }
    if (const std::string* dir = top->text("installdir")) {
        manifest.installDir = *dir;
    }
    return manifest;
}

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
        // Only blocks with a numeric appid count as shortcuts.
        if (!entry.isBlock || appid == nullptr || !IsNumber(*appid)) {
            continue;
        }
        // The shortcut is built with its appid in its first two fields; a nonempty AppName then
        // replaces the name.
        Shortcut shortcut{*appid, *appid, {}};
        if (const std::string* name = entry.text("AppName"); name != nullptr && !name->empty()) {
            shortcut.name = OneLine(*name);
        }
        if (const std::string* dir = entry.text("StartDir")) {
            // Steam writes it in quotes, as a command line would take it.
            std::string_view text = *dir;
            // For example, "\"/home/games/x\"" becomes /home/games/x.
            if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
                text = text.substr(1, text.size() - 2);
            }
            const fs::path path = PathFromUtf8(text);
            // A start folder that is not absolute is dropped, leaving startDir empty.
            if (path.is_absolute()) {
                shortcut.startDir = path;
            }
        }
        shortcuts.push_back(std::move(shortcut));
    }
    return shortcuts;
}

}  // namespace pelko::places
