// Reads arbitrary bytes as Steam's binary key-value format. Whatever it reads, written out
// again (numbers as the texts they were read as) and read back, gives the same entries; and
// readable bytes cut short by their last byte are unreadable.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/require.h"
#include "places/binary_key_values.h"

namespace {

using pelko::places::KeyValue;

std::string Written(const std::vector<KeyValue>& entries) {
    std::string out;
    for (const KeyValue& entry : entries) {
        out += entry.isBlock ? '\x00' : '\x01';
        out += entry.key;
        out += '\0';
        out += entry.isBlock ? Written(entry.block) : entry.value + '\0';
    }
    return out + '\x08';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto entries = pelko::places::ReadBinaryKeyValues(bytes);
    if (!entries) {
        return 0;
    }
    const auto again = pelko::places::ReadBinaryKeyValues(Written(*entries));
    PELKO_REQUIRE(again && *entries == *again);
    PELKO_REQUIRE(!pelko::places::ReadBinaryKeyValues(bytes.substr(0, bytes.size() - 1)));
    return 0;
}
