#pragma once
// Reads the binary key-value format in which Steam keeps some of its files (the non-Steam
// shortcuts of userdata/<user>/config/shortcuts.vdf). Each entry is a type byte, the key up to
// a zero byte, then the value; a block ends with the byte 08:
//
//   00 "shortcuts" 00                       a block...
//      00 "0" 00                            ...holding a block per shortcut
//         02 "appid" 00  4c 29 f1 cd        a 32-bit number, least significant byte first
//         01 "AppName" 00 "Cultures" 00     a text up to its zero byte
//      08                                   end of shortcut "0"
//   08                                      end of "shortcuts"
//   08                                      end of the file
//
// The entries come as KeyValue, like those of the text format: a number as its decimal text (a
// 32-bit number unsigned, so that the appid above reads "3455134028"), a text as it stands,
// a UTF-16 text in UTF-8. The reader trusts nothing in the bytes: an unknown type, a key or
// value cut off, bytes after the last end mark, or nesting deeper than kMaxKeyValueDepth make
// the whole file unreadable, so that a broken file counts as absent.

#include <optional>
#include <string_view>
#include <vector>

#include "places/key_values.h"

namespace pelko::places {

// The entries at the top of `bytes`; nullopt when the bytes are malformed.
std::optional<std::vector<KeyValue>> ReadBinaryKeyValues(std::string_view bytes);

}  // namespace pelko::places
