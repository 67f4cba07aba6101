#pragma once
// Writing text as UTF-8, the encoding of all our own text: the savegame's title as shown, the
// registry's UTF-16 text as the About dialog's launcher reads it, and on Windows the system's
// UTF-16 names, arguments and environment.

#include <string>

namespace pelko {

// Appends the UTF-8 form of `code` (a Unicode code point, at most 0x10FFFF).
void AppendUtf8(std::string& out, char32_t code);

#ifdef _WIN32
// A zero-terminated UTF-16 text of Windows (a name, an argument, an environment value) as
// UTF-8; empty for none.
std::string Utf8FromWide(const wchar_t* wide);
#endif

}  // namespace pelko
