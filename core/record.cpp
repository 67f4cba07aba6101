#include "core/record.h"

#include <cstring>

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

}  // namespace pelko
