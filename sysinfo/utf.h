#pragma once
// Conversions between UTF-8 (our text) and UTF-16 (how the registry stores names and text), and
// the case folding that makes registry names match regardless of case.

#include <optional>
#include <string>
#include <string_view>

namespace pelko::sysinfo {

// Nothing for text that is not well-formed UTF-8 (overlong forms and surrogates included).
std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8);

// A surrogate without its partner becomes "?", as the registry's own conversion to 8-bit text
// does with a character it cannot write.
std::string Utf16ToUtf8(std::u16string_view utf16);

// The upper-case form of ASCII and Latin-1 letters; every other unit stays as it is.
char16_t FoldCase(char16_t unit);
std::u16string FoldCase(std::u16string_view text);

}  // namespace pelko::sysinfo
