#pragma once
// Windows' own text, UTF-16 in wchar_t, and ours, UTF-8: for the sources named for Windows.

#include <optional>
#include <string>
#include <string_view>

#include "core/utf8.h"

namespace pelko {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide text is UTF-16");

// Nothing for text that is not UTF-8 or that holds a zero byte, which would silently cut a name
// short.
inline std::optional<std::wstring> WideFromUtf8(std::string_view utf8) {
    if (utf8.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    const auto utf16 = Utf8ToUtf16(utf8);
    if (!utf16) {
        return std::nullopt;
    }
    return std::wstring(utf16->begin(), utf16->end());
}

// A zero-terminated UTF-16 text of Windows (a name, an argument, an environment value) as UTF-8;
// empty for none.
inline std::string Utf8FromWide(const wchar_t* wide) {
    if (wide == nullptr) {
        return {};
    }
    const std::wstring_view text(wide);
    return Utf16ToUtf8(std::u16string(text.begin(), text.end()));
}

}  // namespace pelko
