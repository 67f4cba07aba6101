#pragma once
// Upper and lower case of the ASCII letters alone, whatever the C library's locale: for text
// that is ASCII by its nature (language codes, keys) or compared as such.

#include <string>
#include <string_view>

namespace pelko {

constexpr char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = AsciiLower(c);
    }
    return lower;
}

}  // namespace pelko
