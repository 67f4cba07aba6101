#pragma once
// Writing a character as UTF-8, the encoding of all our own text: the savegame's title as shown,
// and the registry's UTF-16 text as the About dialog's launcher reads it.

#include <string>

namespace pelko {

// Appends the UTF-8 form of `code` (a Unicode code point, at most 0x10FFFF).
void AppendUtf8(std::string& out, char32_t code);

}  // namespace pelko
