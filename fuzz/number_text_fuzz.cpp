// Writes arbitrary doubles as number text: the text has the form of a value field (a blank or
// a minus sign, digits without leading zeros, an optional fraction and exponent) and reads
// back exactly.

#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "core/number_text.h"
#include "fuzz/require.h"

namespace {

bool HasNumberTextForm(const std::string& text) {
    if (text.size() < 2 || (text[0] != ' ' && text[0] != '-')) {
        return false;
    }
    std::size_t i = 1;
    const std::size_t digits = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
    if (i == digits || (text[digits] == '0' && i - digits > 1)) {
        return false;
    }
    if (i < text.size() && text[i] == '.') {
        const std::size_t fraction = ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
        }
        if (i == fraction) {
            return false;
        }
    }
    if (i < text.size() && text[i] == 'E') {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
            ++i;
        }
        const std::size_t exponent = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
        }
        if (i == exponent) {
            return false;
        }
    }
    return i == text.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    double value = 0;
    std::memcpy(&value, data, std::min(size, sizeof value));
    const std::string text = pelko::NumberText(value);
    PELKO_REQUIRE(HasNumberTextForm(text));
    double expected = value;
    if (std::isnan(value)) {
        expected = 0;
    } else if (std::isinf(value)) {
        expected = std::copysign(std::numeric_limits<double>::max(), value);
    }
    PELKO_REQUIRE(pelko::TextValue(text) == expected);
    PELKO_REQUIRE((text[0] == '-') == (expected < 0));
    return 0;
}
