#pragma once
// What a file holds, in 128 bits: enough to tell two states of a savegame apart without keeping
// either. Loading takes the hash of the savegame it read, so that the last look before a save or
// a restore writes compares the content itself, not only its time, which coarse file systems
// (FAT: two seconds) keep too roughly to see a game's save in the same second. A backup's record
// carries the hash of its copy, so that the same state is not backed up twice.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/bytes.h"

namespace pelko {

class FileLayer;

struct ContentHash {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    bool operator==(const ContentHash&) const = default;
};

ContentHash HashOf(ByteView bytes);
// The hash of `bytes` with `replacement` written over them at the 0-based `offset`: what the
// file will hold once a record is written in place, without copying it.
ContentHash HashWithReplaced(ByteView bytes, std::size_t offset, ByteView replacement);

// 32 lower-case hexadecimal digits, and back.
std::string HashText(const ContentHash& hash);
std::optional<ContentHash> ParseHash(std::string_view text);

// The hash of the file open in `files`, read whole from its first byte; nothing when it cannot
// be read or does not hold `size` bytes.
std::optional<ContentHash> HashOfOpen(FileLayer& files, std::int64_t size);

}  // namespace pelko
