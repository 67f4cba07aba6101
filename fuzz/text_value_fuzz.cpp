// Reads arbitrary text as a number: the value is always finite, blanks anywhere do not count,
// and its number text reads back as the same value.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/number_text.h"
#include "fuzz/require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double value = pelko::TextValue(text);
    PELKO_REQUIRE(std::isfinite(value));

    std::string withoutBlanks;
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\n') {
            withoutBlanks.push_back(c);
        }
    }
    PELKO_REQUIRE(pelko::TextValue(withoutBlanks) == value);
    PELKO_REQUIRE(pelko::TextValue(pelko::NumberText(value)) == value);
    return 0;
}
