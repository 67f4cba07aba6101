#pragma once
// Savegames are handled as raw bytes; a byte is unsigned so that its code is 0 to 255.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pelko {

using Byte = std::uint8_t;
using ByteView = std::span<const Byte>;

inline ByteView AsBytes(std::string_view text) {
    return {reinterpret_cast<const Byte*>(text.data()), text.size()};
}

inline std::string_view AsChars(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace pelko
