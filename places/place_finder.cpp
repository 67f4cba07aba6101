/*
 * Lists a folder's entries and collects the games' places for the drive list. addPrefix and
 * addFolder build a Place from a launcher and a game's name and pass it to add. add resolves the
 * place to its real folder and drops it when that fails or when the folder was seen before;
 * otherwise it labels the place and stores a sort key. sorted() then consumes the finder and hands
 * the places out in key order. Because a folder already seen is dropped, the first call for a
 * folder decides its label.
 */
#include "places/place_finder.h"

#include <algorithm>
#include <system_error>
#include <tuple>

#include "core/ascii.h"
#include "core/messages.h"

namespace pelko::places {
namespace fs = std::filesystem;
namespace {

std::vector<fs::path> Entries(const fs::path& dir, bool folders) {
    std::vector<fs::path> found;
    std::error_code error;
    // If the folder cannot be opened, the error ends the loop before it starts. A failed step ends
    // the loop too, keeping what was found so far.
    for (fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        std::error_code ignored;
        // An entry whose type cannot be read counts as neither kind.
        if (folders ? it->is_directory(ignored) : it->is_regular_file(ignored)) {
            found.push_back(it->path());
        }
    }
    // Sorted so that the result does not depend on the order the file system returns.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

std::vector<fs::path> Subfolders(const fs::path& dir) {
    return Entries(dir, true);
}

std::vector<fs::path> Files(const fs::path& dir) {
    return Entries(dir, false);
}

std::string OneLine(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    return text;
}

void PlaceFinder::addPrefix(const fs::path& prefix, const std::string& launcher,
                            const std::string& name) {
    std::error_code error;
    if (fs::is_directory(prefix / "drive_c", error)) {
        add(prefix / "drive_c", {"", {}, Place::Kind::GamePrefix, "c:", launcher, name});
    }
}

void PlaceFinder::addFolder(const fs::path& folder, const std::string& launcher,
                            const std::string& name) {
    add(folder, {"", {}, Place::Kind::GameFolder, "", launcher, name});
}

std::vector<Place> PlaceFinder::sorted() && {
    // Equal keys are ordered by the full label; entries equal in both keep the order they were
    // added in.
    std::stable_sort(found_.begin(), found_.end(), [](const Found& a, const Found& b) {
        return std::tie(a.key, a.place.label) < std::tie(b.key, b.place.label);
    });
    std::vector<Place> places;
    for (Found& found : found_) {
        places.push_back(std::move(found.place));
    }
    return places;
}

void PlaceFinder::add(const fs::path& folder, Place place) {
    std::error_code error;
    place.path = RealFolder(folder, error);
    // A folder that cannot be resolved, or whose real path was already added, is left out.
    if (error || !seen_.insert(place.path).second) {
        return;
    }
    place.label = German(LabelOf(place));
    // Sorted by the label's words, not its closing bracket: "Cultures" before "Cultures 2".
    std::string key = AsciiLower(std::string_view(place.label).substr(0, place.label.size() - 1));
    found_.push_back({std::move(place), std::move(key)});
}

}  // namespace pelko::places
