#pragma once
// Makes savegames of our own that look like the game's: a chain of sections, each a 4-byte tag
// stored reversed, a 4-byte little-endian length and that many bytes. The file starts with the
// header "nigs", whose data holds the title at byte offsets 51 to 71; the big map sections come
// next, and the stock section "cots" with the storehouse records sits near the end, so a search
// for the marker scans most of the file. Used for the sample savegame, the tests and the
// benchmarks.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pelko::savegen {

struct Options {
    std::string title = "Gr\xFCne Insel";  // raw bytes, Windows-1252
    std::uint16_t capacity = 400;
    std::array<std::uint16_t, 27> slots{};  // quantities by record slot
    std::uint64_t size = 96 * 1024;         // the file's size in bytes, at least MinimumSize()
    int stockSections = 1;                  // 0: no storehouse at all
    std::uint32_t seed = 1;
};

struct Savegame {
    std::vector<std::uint8_t> bytes;
    std::int64_t recordOffset = -1;  // byte offset of the main storehouse record; -1 if none
};

// Throws std::invalid_argument when `options.size` is below MinimumSize(options).
Savegame Make(const Options& options);

// The size of the savegame with empty map sections: nothing smaller can be made.
std::uint64_t MinimumSize(const Options& options);

// The options of the sample savegame in examples/: a storehouse of capacity 400 with a little
// of everything.
Options SampleOptions();

// Writes the bytes to `path`, replacing the file; throws std::runtime_error on failure.
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace pelko::savegen
