#pragma once
// Collects the games' places as the launchers' readers find them: each real folder once,
// however many names lead to it, and hands them out sorted by label.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "places/places.h"

namespace pelko::places {

// The folders (or the regular files) directly inside `dir`, sorted; none when it cannot be read.
std::vector<std::filesystem::path> Subfolders(const std::filesystem::path& dir);
std::vector<std::filesystem::path> Files(const std::filesystem::path& dir);

// A name for a label, on one line whatever the file it comes from holds.
std::string OneLine(std::string text);

class PlaceFinder {
public:
    // A Wine prefix, listed as its drive_c ("c: (Steam: Cultures)") when it has one.
    void addPrefix(const std::filesystem::path& prefix, const std::string& launcher,
                   const std::string& name);
    // A game's folder ("Spielordner (Steam: Cultures)").
    void addFolder(const std::filesystem::path& folder, const std::string& launcher,
                   const std::string& name);

    // Sorted by label regardless of ASCII case; a label that only adds words to another
    // comes after it ("Cultures" before "Cultures 2").
    std::vector<Place> sorted() &&;

private:
    // `place` at `folder`, its label made from its parts.
    void add(const std::filesystem::path& folder, Place place);

    struct Found {
        Place place;
        std::string key;  // the label without its closing bracket, in lower case
    };

    std::set<std::filesystem::path> seen_;
    std::vector<Found> found_;
};

}  // namespace pelko::places
