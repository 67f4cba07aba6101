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

class SavegameFile;
class RecordFinder;

struct ContentHash {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    bool operator==(const ContentHash&) const = default;
};

ContentHash HashOf(ByteView bytes);

// 32 lower-case hexadecimal digits, and back.
std::string HashText(const ContentHash& hash);
std::optional<ContentHash> ParseHash(std::string_view text);

// The hash of the open savegame `file`, read whole from its first byte; nothing when it cannot
// be read or does not hold `size` bytes. Read in pieces through a buffer, not mapped: the pages
// of a large savegame are in the page cache, and copying them costs less than mapping them.
// `record`, when given, is fed every piece read, to learn the file's record on the way.
std::optional<ContentHash> HashOfOpen(SavegameFile& file, std::int64_t size,
                                      RecordFinder* record = nullptr);

// The same, and in the same pass the hash the file will have once `replacement` is written over
// it at the 0-based `offset` (a record saved in place).
struct Hashes {
    ContentHash now;
    ContentHash replaced;
};
std::optional<Hashes> HashesOfOpen(SavegameFile& file, std::int64_t size, std::int64_t offset,
                                   ByteView replacement, RecordFinder* record = nullptr);

}  // namespace pelko
