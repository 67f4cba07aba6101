#pragma once
// Text as UTF-8, the encoding of all our own text, and as UTF-16, the encoding of Windows' names,
// arguments and environment and of the registry's text: the one conversion between them.

#include <optional>
#include <string>
#include <string_view>

namespace pelko {

// Whether `byte` continues a character begun before it: a character never starts there, so
// text cut before it would cut the character in two.
constexpr bool IsUtf8Continuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Appends the UTF-8 form of `code` (a Unicode code point, at most 0x10FFFF).
void AppendUtf8(std::string& out, char32_t code);

// Nothing for text that is not well-formed UTF-8 (overlong forms and surrogates included).
std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8);

// A surrogate without its partner becomes "?", as the registry's own conversion to 8-bit text
// does with a character it cannot write.
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace pelko
