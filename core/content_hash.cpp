#include "core/content_hash.h"

#include <cstdio>

#include "core/file_layer.h"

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

ContentHash HashWithReplaced(ByteView bytes, std::size_t offset, ByteView replacement) {
    XXH3_state_t state;
    XXH3_128bits_reset(&state);
    const std::size_t end = offset + replacement.size();
    XXH3_128bits_update(&state, bytes.data(), offset);
    XXH3_128bits_update(&state, replacement.data(), replacement.size());
    XXH3_128bits_update(&state, bytes.data() + end, bytes.size() - end);
    return From(XXH3_128bits_digest(&state));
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

std::optional<ContentHash> HashOfOpen(FileLayer& files, std::int64_t size) {
    if (!files.seek(1)) {
        return std::nullopt;
    }
    const auto content = files.read(size);
    if (!content || static_cast<std::int64_t>(content->size()) != size) {
        return std::nullopt;
    }
    return HashOf(*content);
}

}  // namespace pelko
