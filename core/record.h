#pragma once
// Where the editor finds things in a savegame. Positions are 1-based as the editor counts
// them (position p is byte offset p - 1).
//
// Worked example: a marker "cots" at byte offset 1000 (position 1001) puts the record at
// position 1037: the capacity at offsets 1036-1037, slot k at offsets 1038 + 2k and 1039 + 2k,
// slot 26 ("Bier") at 1090-1091.

#include <cstdint>
#include <string_view>

#include "core/bytes.h"

namespace pelko {

inline constexpr std::string_view kMarker = "cots";
inline constexpr std::int64_t kTitlePosition = 52;  // byte offsets 51 to 71
inline constexpr std::int64_t kTitleLength = 21;
inline constexpr std::int64_t kRecordDistance = 36;  // from the marker's first byte
inline constexpr std::int64_t kRecordSize = 56;      // capacity + 27 quantities, 2 bytes each

// Position of the first marker, compared byte for byte; 0 when there is none.
std::int64_t FindMarker(ByteView text);

// Record characters (1-based, within the record) of the capacity, and of the value in `slot`:
// two each, low byte first. Loading and saving both find the values here.
inline constexpr int kCapacityCharacter = 1;
constexpr int SlotCharacter(int slot) {
    return 3 + 2 * slot;
}

}  // namespace pelko
