// Reads arbitrary text as Steam's key-value text. Whatever it reads, written out again and read
// back, gives the same entries; and one closing brace more makes the text unreadable.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/require.h"
#include "places/key_values.h"

namespace {

using pelko::places::KeyValue;

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out.push_back('\\');
        }
        out.push_back(c);
    }
    return out + "\"";
}

std::string Written(const std::vector<KeyValue>& entries) {
    std::string out;
    for (const KeyValue& entry : entries) {
        out += Quoted(entry.key);
        out += entry.isBlock ? "\n{\n" + Written(entry.block) + "}\n"
                             : "\t" + Quoted(entry.value) + "\n";
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto entries = pelko::places::ReadKeyValues(text);
    if (!entries) {
        return 0;
    }
    const auto again = pelko::places::ReadKeyValues(Written(*entries));
    PELKO_REQUIRE(again && *entries == *again);
    // A comment may run to the end of the text: the brace goes on a line of its own.
    PELKO_REQUIRE(!pelko::places::ReadKeyValues(text + "\n}"));
    return 0;
}
