#include "core/codec.h"

#include <cassert>
#include <cmath>

namespace pelko {

double AscDez(std::string_view chars) {
    assert(!chars.empty());
    if (chars.empty()) {
        return 0;
    }
    const auto low = static_cast<unsigned char>(chars.front());
    const auto high = static_cast<unsigned char>(chars.back());
    return 256.0 * high + low;
}

std::string DezAsc(double value) {
    if (value > kMaxValue) {
        value = kMaxValue;
    }
    if (!(value >= 0)) {
        value = 0;
    }
    // Round half to even without depending on the floating-point rounding mode.
    double whole = std::floor(value);
    const double fraction = value - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0)) {
        whole += 1;
    }
    const auto number = static_cast<unsigned>(whole);
    return {static_cast<char>(number & 0xFFu), static_cast<char>(number >> 8)};
}

}  // namespace pelko
