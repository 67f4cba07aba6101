#pragma once
// The case folding that makes registry names match regardless of case; the conversions between
// UTF-8 and UTF-16 are the core's.

#include <string>
#include <string_view>

#include "core/utf8.h"

namespace pelko::sysinfo {

using pelko::Utf16ToUtf8;
using pelko::Utf8ToUtf16;

// The upper-case form of ASCII and Latin-1 letters; every other unit stays as it is.
char16_t FoldCase(char16_t unit);
std::u16string FoldCase(std::u16string_view text);

}  // namespace pelko::sysinfo
