#include "core/title.h"

#include <cstdint>

#include "core/utf8.h"

namespace pelko {
namespace {

// Windows-1252 codes 0x80 to 0x9F; 0 where the code page defines no character.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

std::string TitleText(std::string_view raw) {
    std::string out;
    for (const char ch : raw) {
        const auto code = static_cast<std::uint8_t>(ch);
        if (code == 0) {
            break;
        }
        char16_t c = code;
        if (code >= 0x80 && code < 0xA0) {
            c = kHigh[code - 0x80];
        }
        if (c < 0x20 || c == 0x7F || c == 0) {
            c = u' ';
        }
        AppendUtf8(out, c);
    }
    return out;
}

}  // namespace pelko
