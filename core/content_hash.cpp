#include "core/content_hash.h"

#include <algorithm>
#include <cstdio>

#include "core/file_layer.h"
#include "core/record.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

namespace pelko {
namespace {

ContentHash From(XXH128_hash_t hash) {
    return {hash.high64, hash.low64};
}

}  // namespace

ContentHash HashOf(ByteView bytes) {
    return From(XXH3_128bits(bytes.data(), bytes.size()));
}

std::string HashText(const ContentHash& hash) {
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(hash.high),
                  static_cast<unsigned long long>(hash.low));
    return text;
}

std::optional<ContentHash> ParseHash(std::string_view text) {
    if (text.size() != 32) {
        return std::nullopt;
    }
    ContentHash hash;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) {
            return std::nullopt;
        }
        std::uint64_t& half = i < 16 ? hash.high : hash.low;
        half = half << 4 | static_cast<std::uint64_t>(digit);
    }
    return hash;
}

std::optional<Hashes> HashesOfOpen(SavegameFile& file, std::int64_t size, std::int64_t offset,
                                   ByteView replacement, RecordFinder* record) {
    // Below the file layer's size for mapping a read: each piece comes through its buffer.
    constexpr std::int64_t kPiece = 60 * 1024;
    const auto end = offset + static_cast<std::int64_t>(replacement.size());
    if (offset < 0 || end > size || !file.seek(1)) {
        return std::nullopt;
    }
    XXH3_state_t now;
    XXH3_state_t replaced;
    XXH3_128bits_reset(&now);
    XXH3_128bits_reset(&replaced);
    for (std::int64_t at = 0; at < size;) {
        const auto piece = file.read(std::min(kPiece, size - at));
        if (!piece || piece->empty()) {
            return std::nullopt;
        }
        const auto length = static_cast<std::int64_t>(piece->size());
        XXH3_128bits_update(&now, piece->data(), piece->size());
        if (record != nullptr) {
            record->feed(*piece);
        }
        // The piece's bytes outside the replaced range, and the replacement where it begins.
        const std::int64_t before = std::clamp<std::int64_t>(offset - at, 0, length);
        const std::int64_t after = std::clamp<std::int64_t>(end - at, 0, length);
        XXH3_128bits_update(&replaced, piece->data(), static_cast<std::size_t>(before));
        if (offset >= at && offset < at + length) {
            XXH3_128bits_update(&replaced, replacement.data(), replacement.size());
        }
        XXH3_128bits_update(&replaced, piece->data() + after,
                            static_cast<std::size_t>(length - after));
        at += length;
    }
    return Hashes{From(XXH3_128bits_digest(&now)), From(XXH3_128bits_digest(&replaced))};
}

std::optional<ContentHash> HashOfOpen(SavegameFile& file, std::int64_t size, RecordFinder* record) {
    const auto hashes = HashesOfOpen(file, size, 0, {}, record);
    return hashes ? std::optional(hashes->now) : std::nullopt;
}

}  // namespace pelko
