#pragma once
// Reads the text file in which Wine keeps one part of its registry (system.reg holds the
// machine part). The file starts with "WINE REGISTRY Version 2"; each key follows as a line
// "[Software\\Microsoft\\...] stamp" with its values below it, one per line:
//
//   "Name"="text"          text (type 1), stored with a closing zero
//   "Name"=str(2):"text"   text of another type, here 2
//   "Name"=dword:0000002a  32-bit number, stored low byte first: 2a 00 00 00
//   "Name"=hex:01,02,\     bytes (type 3); a line ending in "\" goes on in the next one
//     03
//   "Name"=hex(7):41,00    bytes of another type, here 7
//   @="text"               the key's unnamed value
//
// Names and texts escape "\", quotes and brackets with "\" and write other characters as
// \n, \t, ..., octal \0 to \777 or hexadecimal \x0 to \xffff code units.
// The reader trusts nothing in the file: a line it cannot read in full counts as absent, and
// it never holds more than one line (at most kMaxLineBytes) and the value it looks for.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelko::sysinfo {

inline constexpr std::size_t kMaxLineBytes = 64 * 1024;
// A registry file beyond this size is not one Wine wrote; it counts as unreadable.
inline constexpr std::uint64_t kMaxRegistryFileBytes = 256ull * 1024 * 1024;

// A value as the registry stores it; text types hold their UTF-16 code units, low byte first.
struct StoredValue {
    std::uint32_t type = 0;
    std::vector<std::uint8_t> bytes;

    bool operator==(const StoredValue&) const = default;
};

struct KeyScan {
    bool keyFound = false;             // the key, or a key below it, stands in the file
    std::optional<StoredValue> value;  // the value asked for, when present and readable
};

// Looks for the key `keyPath` (its names joined by "\") and its value `valueName` ("" for the
// unnamed value) in the registry file read from `in`; names match regardless of case. When a
// key or value stands in the file more than once, its last entry counts. A file that does not
// start with the header line, or that is longer than `maxBytes`, holds nothing.
KeyScan ScanWineRegistry(std::istream& in, std::u16string_view keyPath,
                         std::u16string_view valueName,
                         std::uint64_t maxBytes = kMaxRegistryFileBytes);

// Reads an escaped name or text starting at `pos` up to the first `close` character that is
// not escaped, and leaves `pos` behind it. Nothing when an escape is unknown, a character is
// not UTF-8 or `close` never comes.
std::optional<std::u16string> ReadEscaped(std::string_view line, std::size_t& pos, char close);

}  // namespace pelko::sysinfo
