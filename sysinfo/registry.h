#pragma once
// The three registry calls the About dialog's launcher needs, with the contract it relies on:
// open a key below a root key, read one value of it into a caller's buffer, close it. Each
// platform supplies its own registry behind this interface (the real one on Windows, the
// machine part of a Wine prefix elsewhere); tests supply a fake.

#include <cstdint>
#include <span>
#include <string>

namespace pelko::sysinfo {

// A key handle. Pointer-wide, so that a 64-bit Windows build keeps its real handles whole.
using KeyHandle = std::uintptr_t;
// What a registry call returns: 0 is success, anything else a failure.
using RegResult = std::int32_t;

inline constexpr KeyHandle kHKeyLocalMachine = 0x80000002;

inline constexpr RegResult kErrorSuccess = 0;
inline constexpr RegResult kErrorFileNotFound = 2;
inline constexpr RegResult kErrorInvalidHandle = 6;
inline constexpr RegResult kErrorInvalidParameter = 87;
inline constexpr RegResult kErrorMoreData = 234;

// Value types, as the registry stores them.
inline constexpr std::uint32_t kRegNone = 0;
inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegExpandSz = 2;
inline constexpr std::uint32_t kRegBinary = 3;
inline constexpr std::uint32_t kRegDword = 4;
inline constexpr std::uint32_t kRegMultiSz = 7;

class Registry {
public:
    virtual ~Registry() = default;

    // Opens the key at `path` below `root`. On success returns 0 and sets `key` to a handle that
    // stays valid until closeKey; any other result means nothing was opened.
    virtual RegResult openKey(KeyHandle root, const std::string& path, std::uint32_t options,
                              std::uint32_t access, KeyHandle& key) = 0;

    // Reads the value `name` of an open key. `size` goes in as the capacity of `data` and comes
    // back as the number of bytes the value takes; `type` receives the value's type. Text comes
    // as UTF-8 with its closing zero when it was stored with one. A value larger than `data`
    // fails with kErrorMoreData and stores nothing. Names are UTF-8 too.
    virtual RegResult queryValue(KeyHandle key, const std::string& name, std::uint32_t& type,
                                 char* data, std::uint32_t& size) = 0;

    virtual RegResult closeKey(KeyHandle key) = 0;
};

// A value as queryValue hands it out: text (types 1, 2 and 7) converted from its UTF-16 units
// (an odd last byte has no unit and is dropped), everything else byte for byte.
std::string ValueAsGiven(std::uint32_t type, std::span<const std::uint8_t> stored);

// Copies `value` into the caller's buffer under queryValue's contract for `data` and `size`.
RegResult HandOut(const std::string& value, char* data, std::uint32_t& size);

}  // namespace pelko::sysinfo
