#pragma once
// Where the editor finds things in a savegame. Positions are 1-based as the editor counts
// them (position p is byte offset p - 1).
//
// Worked example: a marker "cots" at byte offset 1000 (position 1001) puts the record at
// position 1037: the capacity at offsets 1036-1037, slot k at offsets 1038 + 2k and 1039 + 2k,
// slot 26 ("Bier") at 1090-1091.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/bytes.h"
#include "core/goods.h"

namespace pelko {

inline constexpr std::string_view kMarker = "cots";
inline constexpr std::int64_t kTitlePosition = 52;  // byte offsets 51 to 71
inline constexpr std::int64_t kTitleLength = 21;
inline constexpr std::int64_t kRecordDistance = 36;  // from the marker's first byte
inline constexpr std::int64_t kRecordSize = 56;      // capacity + 27 quantities, 2 bytes each

// Position of the first marker, compared byte for byte; 0 when there is none.
std::int64_t FindMarker(ByteView text);

// The record's position behind a marker at `marker`.
constexpr std::int64_t RecordPosition(std::int64_t marker) {
    return marker + kRecordDistance;
}

// Whether `length` bytes hold the whole record at `position`.
constexpr bool HoldsRecord(std::int64_t position, std::int64_t length) {
    return position - 1 + kRecordSize <= length;
}

// Record characters (1-based, within the record) of the capacity, and of the value in `slot`:
// two each, low byte first. Loading and saving both find the values here.
inline constexpr int kCapacityCharacter = 1;
constexpr int SlotCharacter(int slot) {
    return 3 + 2 * slot;
}

// The values of a storehouse record: the capacity and the 27 quantities in display order.
struct Werte {
    int kapazitaet = 0;
    std::array<int, kGoodsCount> waren{};
    bool operator==(const Werte&) const = default;
};

// The values of a storehouse record, `WerteString`: kRecordSize characters.
Werte WerteAusSatz(std::string_view record);

// Values as the fields hold them (TextValue of their texts), to be written into a record: the
// capacity and the 27 quantities in display order.
struct Feldwerte {
    double kapazitaet = 0;
    std::array<double, kGoodsCount> waren{};
};

// Writes `werte` into `record` (kRecordSize characters), each through DezAsc into its place: the
// capacity first, then each quantity into its slot. The other way of WerteAusSatz.
void WerteInSatz(std::string& record, const Feldwerte& werte);

// The record behind the first marker, found in a file read piece by piece (as a content check
// reads it), so that what reads a file whole anyway learns its record on the way.
class RecordFinder {
public:
    // The next piece of the file.
    void feed(ByteView piece);
    // The record's kRecordSize characters once the pieces fed hold it whole.
    std::optional<std::string> record() const;

private:
    std::string tail_;         // the last bytes fed, too few to be a marker
    std::int64_t fed_ = 0;     // bytes fed so far
    std::int64_t marker_ = 0;  // position of the first marker; 0 while none is seen
    std::string record_;       // what of the record has been fed
};
// The values of the main storehouse in a savegame's bytes; nothing when it has none.
std::optional<Werte> WerteIn(ByteView savegame);

}  // namespace pelko
