#include "core/record.h"

#include <cstring>

#include "core/codec.h"

namespace pelko {

std::int64_t FindMarker(ByteView text) {
    const auto* const begin = text.data();
    const auto* const end = begin + text.size();
    const auto* p = begin;
    // memchr skips to candidates quickly; savegames are large and the marker sits near the end.
    while (end - p >= static_cast<std::ptrdiff_t>(kMarker.size())) {
        const auto* hit = static_cast<const Byte*>(
            std::memchr(p, kMarker[0], static_cast<std::size_t>(end - p) - kMarker.size() + 1));
        if (hit == nullptr) {
            return 0;
        }
        if (std::memcmp(hit, kMarker.data(), kMarker.size()) == 0) {
            return hit - begin + 1;
        }
        p = hit + 1;
    }
    return 0;
}

Werte WerteAusSatz(std::string_view record) {
    const auto at = [&record](int character) {
        return static_cast<int>(AscDez(record.substr(static_cast<std::size_t>(character - 1), 2)));
    };
    Werte werte;
    werte.kapazitaet = at(kCapacityCharacter);
    for (int i = 0; i < kGoodsCount; ++i) {
        werte.waren[static_cast<std::size_t>(i)] = at(SlotCharacter(SlotOfDisplay(i)));
    }
    return werte;
}

std::optional<Werte> WerteIn(ByteView savegame) {
    const std::int64_t marker = FindMarker(savegame);
    const std::int64_t record = RecordPosition(marker);
    if (marker == 0 || !HoldsRecord(record, static_cast<std::int64_t>(savegame.size()))) {
        return std::nullopt;
    }
    return WerteAusSatz(AsChars(savegame.subspan(static_cast<std::size_t>(record - 1),
                                                 static_cast<std::size_t>(kRecordSize))));
}

}  // namespace pelko
