#pragma once
// Reads the key-value text in which Steam keeps its settings (libraryfolders.vdf and the
// appmanifest_<appid>.acf of each game):
//
//   "AppState"                      a key followed by a block...
//   {
//       "appid"     "2260"          ...or by its text value
//       "name"      "Cultures"      // a comment runs to the end of the line
//   }
//
// Keys and values are quoted (\" \\ \n \t inside), or unquoted words up to a blank, a quote or
// a brace; a bracketed condition after an entry ("[$WIN32]") is skipped. The reader trusts
// nothing in the text: anything else, an unclosed quote or brace, or nesting deeper than
// kMaxKeyValueDepth makes the whole text unreadable, so that a broken file counts as absent.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelko::places {

inline constexpr int kMaxKeyValueDepth = 64;

struct KeyValue {
    std::string key;
    std::string value;  // empty for a block
    std::vector<KeyValue> block;
    bool isBlock = false;

    bool operator==(const KeyValue&) const = default;

    // The first entry of this block with the key `name`, regardless of ASCII case (Steam
    // itself writes "LibraryFolders" in older files and "libraryfolders" in newer ones).
    const KeyValue* find(std::string_view name) const;
    // The text value of that entry; nullptr when there is none or it is a block.
    const std::string* text(std::string_view name) const;
};

// The entries at the top of `text`; nullopt when the text is malformed.
std::optional<std::vector<KeyValue>> ReadKeyValues(std::string_view text);

// The first of `entries` with the key `name`, regardless of ASCII case; nullptr if none.
const KeyValue* FindKeyValue(const std::vector<KeyValue>& entries, std::string_view name);

}  // namespace pelko::places
