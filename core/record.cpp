#include "core/record.h"

#include <algorithm>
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

void WerteInSatz(std::string& record, const Feldwerte& werte) {
    const auto put = [&record](int character, double value) {
        record.replace(static_cast<std::size_t>(character - 1), 2, DezAsc(value));
    };
    put(kCapacityCharacter, werte.kapazitaet);
    for (int i = 0; i < kGoodsCount; ++i) {
        put(SlotCharacter(SlotOfDisplay(i)), werte.waren[static_cast<std::size_t>(i)]);
    }
}

void RecordFinder::feed(ByteView piece) {
    const auto length = static_cast<std::int64_t>(piece.size());
    if (marker_ == 0) {
        // A marker may begin in the bytes before this piece.
        std::string seen = tail_;
        seen.append(AsChars(piece.first(std::min<std::size_t>(piece.size(), kMarker.size() - 1))));
        const auto early = seen.find(kMarker);
        const std::int64_t here = FindMarker(piece);
        if (early != std::string::npos) {
            marker_ = fed_ - static_cast<std::int64_t>(tail_.size()) +
                      static_cast<std::int64_t>(early) + 1;
        } else if (here != 0) {
            marker_ = fed_ + here;
        }
        tail_.append(AsChars(piece.last(std::min<std::size_t>(piece.size(), kMarker.size() - 1))));
        tail_.erase(0, tail_.size() - std::min(tail_.size(), kMarker.size() - 1));
    }
    if (marker_ != 0 && static_cast<std::int64_t>(record_.size()) < kRecordSize) {
        // The record's bytes within this piece, 0-based in the file.
        const std::int64_t first =
            RecordPosition(marker_) - 1 + static_cast<std::int64_t>(record_.size());
        const std::int64_t last = RecordPosition(marker_) - 1 + kRecordSize;
        const std::int64_t from = std::max(first, fed_);
        const std::int64_t to = std::min(last, fed_ + length);
        if (from < to) {
            record_.append(AsChars(piece.subspan(static_cast<std::size_t>(from - fed_),
                                                 static_cast<std::size_t>(to - from))));
        }
    }
    fed_ += length;
}

std::optional<std::string> RecordFinder::record() const {
    if (static_cast<std::int64_t>(record_.size()) != kRecordSize) {
        return std::nullopt;
    }
    return record_;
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
