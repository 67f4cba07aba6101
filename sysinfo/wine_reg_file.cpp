/*
 * Parses Wine's text registry files one line at a time. LineReader hands out physical lines under
 * a byte limit for the whole input. ScanWineRegistry checks the header and follows key lines to
 * know whether it is inside the wanted key. It joins continued value lines with JoinContinuations,
 * decodes each name with ReadEscaped and decodes the wanted value's data with ReadData. ReadData
 * picks the quoted, typed text, dword or hex form by prefix and turns each into the bytes the
 * registry stores.
 */
#include "sysinfo/wine_reg_file.h"

#include <streambuf>

#include "sysinfo/registry.h"
#include "sysinfo/utf.h"

namespace pelko::sysinfo {
namespace {

// Must equal the whole first line once its line end is removed.
constexpr std::string_view kHeader = "WINE REGISTRY Version 2";

// One physical line without its line end. A line longer than kMaxLineBytes keeps its start
// and is marked overlong; `continues` tells whether it ends in "\" (blanks aside).
struct Line {
    std::string text;
    bool overlong = false;
    bool continues = false;
};

// Stops for good when the input grows beyond `maxBytes`.
class LineReader {
public:
    // Reads straight from the stream's buffer. A stream without a buffer yields no lines.
    LineReader(std::istream& in, std::uint64_t maxBytes) : buffer_(in.rdbuf()), max_(maxBytes) {}

    // A last line without a line end is still handed out, since any is set by its bytes.
    bool next(Line& line) {
        line.text.clear();
        line.overlong = false;
        // last keeps the final character that is not a blank, so a "\" followed by spaces or a CR
        // still continues the line.
        char last = '\0';
        if (buffer_ == nullptr || done_) {
            return false;
        }
        bool any = false;
        for (;;) {
            const int c = buffer_->sbumpc();
            if (c == std::char_traits<char>::eof()) {
                done_ = true;
                break;
            }
            any = true;
            // Every byte counts toward max_, line ends included. Crossing the limit drops the
            // current line and every line after it.
            if (++total_ > max_) {
                done_ = true;
                tooLong_ = true;
                return false;
            }
            if (c == '\n') {
                break;
            }
            if (c != ' ' && c != '\t' && c != '\r') {
                last = static_cast<char>(c);
            }
            // Bytes beyond kMaxLineBytes are read and counted but not kept, so the next call still
            // starts at a line boundary.
            if (line.text.size() < kMaxLineBytes) {
                line.text += static_cast<char>(c);
            } else {
                line.overlong = true;
            }
        }
        // The CR of a CRLF end is removed only from a line kept whole.
        if (!line.overlong && !line.text.empty() && line.text.back() == '\r') {
            line.text.pop_back();
        }
        line.continues = last == '\\';
        return any;
    }

    bool tooLong() const { return tooLong_; }

private:
    std::streambuf* buffer_;
    std::uint64_t max_;
    // Bytes consumed across all lines so far, compared with max_.
    std::uint64_t total_ = 0;
    bool done_ = false;
    bool tooLong_ = false;
};

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

unsigned HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<unsigned>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<unsigned>(c - 'a' + 10);
    }
    return static_cast<unsigned>(c - 'A' + 10);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view TrimRight(std::string_view text) {
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string_view TrimLeft(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

// One to eight hexadecimal digits and nothing else.
std::optional<std::uint32_t> ReadHexNumber(std::string_view digits) {
    // With at most eight digits, value cannot overflow 32 bits; ffffffff is the largest.
    if (digits.empty() || digits.size() > 8) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (const char c : digits) {
        if (!IsHexDigit(c)) {
            return std::nullopt;
        }
        value = value * 16 + HexValue(c);
    }
    return value;
}

// "01,02,ff": two digits a byte, comma-separated, a closing comma allowed.
std::optional<std::vector<std::uint8_t>> ReadHexBytes(std::string_view text) {
    // An empty text gives no bytes and is accepted, so "hex:" alone is an empty value.
    text = TrimRight(text);
    std::vector<std::uint8_t> bytes;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text.size() - pos < 2 || !IsHexDigit(text[pos]) || !IsHexDigit(text[pos + 1])) {
            return std::nullopt;
        }
        bytes.push_back(
            static_cast<std::uint8_t>(HexValue(text[pos]) * 16 + HexValue(text[pos + 1])));
        pos += 2;
        // Only a comma may follow a pair. "01,02," ends at its closing comma, while "01,,02" and
        // "1,02" fail.
        if (pos < text.size()) {
            if (text[pos] != ',') {
                return std::nullopt;
            }
            ++pos;
        }
    }
    return bytes;
}

// For example, u'A' (0x0041) gives 41 00.
std::vector<std::uint8_t> LowByteFirst(std::u16string_view units) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(units.size() * 2);
    for (const char16_t unit : units) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
}

// A quoted text up to the end of the line, stored with its closing zero.
std::optional<StoredValue> ReadQuoted(std::string_view data, std::uint32_t type) {
    // Position 1 skips the opening quote the caller has checked.
    std::size_t pos = 1;
    std::optional<std::u16string> text = ReadEscaped(data, pos, '"');
    if (!text || !TrimRight(data.substr(pos)).empty()) {
        return std::nullopt;
    }
    *text += u'\0';
    // The closing zero becomes two zero bytes, so "ab" is stored as 61 00 62 00 00 00.
    return StoredValue{type, LowByteFirst(*text)};
}

// "(1f):" after "str" or "hex": the type, and what follows the colon.
std::optional<std::uint32_t> ReadTypeInParentheses(std::string_view& data) {
    // For "(7):41,00", close is 2, the digits are "7" and data is left at "41,00". The prefix is
    // removed even when the digits fail; the empty result tells the caller.
    const std::size_t close = data.find("):");
    if (data.empty() || data.front() != '(' || close == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<std::uint32_t> type = ReadHexNumber(data.substr(1, close - 1));
    data.remove_prefix(close + 2);
    return type;
}

std::optional<StoredValue> ReadData(std::string_view data) {
    if (data.starts_with('"')) {
        return ReadQuoted(data, kRegSz);
    }
    if (data.starts_with("str")) {
        data.remove_prefix(3);
        const std::optional<std::uint32_t> type = ReadTypeInParentheses(data);
        if (!type || !data.starts_with('"')) {
            return std::nullopt;
        }
        return ReadQuoted(data, *type);
    }
    if (data.starts_with("dword:")) {
        // Trailing blanks are allowed. "dword:00010203" is stored low byte first as 03 02 01 00.
        const std::optional<std::uint32_t> number = ReadHexNumber(TrimRight(data.substr(6)));
        if (!number) {
            return std::nullopt;
        }
        StoredValue value{kRegDword, {}};
        for (int shift = 0; shift < 32; shift += 8) {
            value.bytes.push_back(static_cast<std::uint8_t>(*number >> shift));
        }
        return value;
    }
    std::optional<std::uint32_t> type;
    // "hex:" must be tested before "hex", which would otherwise look for a parenthesis and fail.
    if (data.starts_with("hex:")) {
        type = kRegBinary;
        data.remove_prefix(4);
    } else if (data.starts_with("hex")) {
        data.remove_prefix(3);
        type = ReadTypeInParentheses(data);
    }
    // Any other start leaves type empty, so the value is unreadable.
    if (!type) {
        return std::nullopt;
    }
    std::optional<std::vector<std::uint8_t>> bytes = ReadHexBytes(data);
    if (!bytes) {
        return std::nullopt;
    }
    return StoredValue{*type, std::move(*bytes)};
}

// Joins the lines that follow a value line ending in "\\" onto it.
void JoinContinuations(LineReader& lines, Line& line) {
    Line next;
    while (line.continues) {
        if (!lines.next(next)) {
            return;
        }
        line.continues = next.continues;
        if (!line.overlong) {
            // Drops the trailing blanks and the continuing backslash: "hex:01,\" followed by "
            // 02" becomes "hex:01,02".
            line.text.resize(TrimRight(line.text).size() - 1);
        }
        const std::string_view rest = TrimLeft(next.text);
        // Once the line is overlong it stays so. Later parts are still consumed but not added, so
        // they are never read as lines of their own.
        line.overlong =
            line.overlong || next.overlong || line.text.size() + rest.size() > kMaxLineBytes;
        if (!line.overlong) {
            line.text += rest;
        }
    }
}

// An empty parent covers every key. The separator check keeps "softwarex" from counting as below
// "software".
bool IsBelow(std::u16string_view key, std::u16string_view parent) {
    return parent.empty() ||
           (key.size() > parent.size() && key.starts_with(parent) && key[parent.size()] == u'\\');
}

}  // namespace

// One loop over the characters with a case for each of Wine's escapes: longer than our usual
// functions, but split into pieces each would need the position and the text back and forth.
std::optional<std::u16string> ReadEscaped(std::string_view line, std::size_t& pos, char close) {
    std::u16string text;
    while (pos < line.size()) {
        const char c = line[pos];
        if (c == close) {
            ++pos;
            return text;
        }
        // A run of non-ASCII bytes is converted at once so that a multi-byte character is not
        // split: C3 A9 becomes U+00E9. An invalid run fails the whole text.
        if (static_cast<unsigned char>(c) >= 0x80) {
            std::size_t end = pos;
            while (end < line.size() && static_cast<unsigned char>(line[end]) >= 0x80) {
                ++end;
            }
            const std::optional<std::u16string> units = Utf8ToUtf16(line.substr(pos, end - pos));
            if (!units) {
                return std::nullopt;
            }
            text += *units;
            pos = end;
            continue;
        }
        ++pos;
        if (c != '\\') {
            text += static_cast<char16_t>(c);
            continue;
        }
        // A backslash at the end of the line has nothing to escape.
        if (pos >= line.size()) {
            return std::nullopt;
        }
        const char e = line[pos++];
        switch (e) {
            case '\\':
            case '"':
            case '[':
            case ']':
                text += static_cast<char16_t>(e);
                break;
            case 'a':
                text += u'\a';
                break;
            case 'b':
                text += u'\b';
                break;
            case 'e':
                text += u'\x1b';
                break;
            case 'f':
                text += u'\f';
                break;
            case 'n':
                text += u'\n';
                break;
            case 'r':
                text += u'\r';
                break;
            case 't':
                text += u'\t';
                break;
            case 'v':
                text += u'\v';
                break;
            // One to four hex digits are read, stopping at the first other character: "\x41g"
            // gives A, then g.
            case 'x': {
                unsigned unit = 0;
                std::size_t digits = 0;
                while (digits < 4 && pos < line.size() && IsHexDigit(line[pos])) {
                    unit = unit * 16 + HexValue(line[pos++]);
                    ++digits;
                }
                if (digits == 0) {
                    return std::nullopt;
                }
                text += static_cast<char16_t>(unit);
                break;
            }
            default: {
                // Up to three octal digits: "\101" is 65 (A), and "\777" is 511.
                if (e < '0' || e > '7') {
                    return std::nullopt;
                }
                unsigned unit = static_cast<unsigned>(e - '0');
                for (int k = 0; k < 2 && pos < line.size() && line[pos] >= '0' && line[pos] <= '7';
                     ++k) {
                    unit = unit * 8 + static_cast<unsigned>(line[pos++] - '0');
                }
                text += static_cast<char16_t>(unit);
                break;
            }
        }
    }
    // Reached when close never comes.
    return std::nullopt;
}

KeyScan ScanWineRegistry(std::istream& in, std::u16string_view keyPath,
                         std::u16string_view valueName, std::uint64_t maxBytes) {
    // Both sides are folded once, so every comparison below is on folded text.
    const std::u16string wantedKey = FoldCase(keyPath);
    const std::u16string wantedValue = FoldCase(valueName);
    LineReader lines(in, maxBytes);
    Line line;
    // An empty, overlong or different first line means the file holds nothing.
    if (!lines.next(line) || line.overlong || line.text != kHeader) {
        return {};
    }

    KeyScan scan;
    // An empty key path is the root, present in any file that has the header.
    scan.keyFound = wantedKey.empty();
    bool inKey = false;
    while (lines.next(line)) {
        const std::string_view text = line.text;
        if (text.starts_with('[')) {
            std::size_t pos = 1;
            const std::optional<std::u16string> key = ReadEscaped(text, pos, ']');
            // Text after the closing bracket is ignored. An unreadable or overlong key line counts
            // as no key, so the values below it are skipped.
            const bool readable = key && !line.overlong;
            const std::u16string folded = readable ? FoldCase(*key) : std::u16string();
            inKey = readable && folded == wantedKey;
            // keyFound only grows: once a line names the key or one below it, it stays true.
            scan.keyFound = scan.keyFound || inKey || (readable && IsBelow(folded, wantedKey));
            continue;
        }
        if (!text.starts_with('"') && !text.starts_with('@')) {
            continue;
        }
        // Continuations are joined before the key test, so that a continued value outside the key
        // does not leave its later lines to be read as lines of their own.
        JoinContinuations(lines, line);
        if (!inKey) {
            continue;
        }
        const std::string_view joined = line.text;
        std::size_t pos = 1;
        std::optional<std::u16string> name;
        // For @ no name is read and pos stays 1, so "=" must follow it directly.
        if (joined.starts_with('@')) {
            name = std::u16string();
        } else {
            name = ReadEscaped(joined, pos, '"');
        }
        if (!name || pos >= joined.size() || joined[pos] != '=' || FoldCase(*name) != wantedValue) {
            continue;
        }
        // Each match replaces the one before, so the last entry wins. A later overlong or
        // unreadable entry leaves the value empty.
        scan.value = line.overlong ? std::nullopt : ReadData(joined.substr(pos + 1));
    }
    // A file that crossed maxBytes holds nothing, even if the key was seen before the limit.
    if (lines.tooLong()) {
        return {};
    }
    return scan;
}

}  // namespace pelko::sysinfo
