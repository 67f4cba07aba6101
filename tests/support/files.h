#pragma once
// Small helpers for tests that work on real files.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "savegen.h"

namespace pelko::testing {

using Bytes = std::vector<std::uint8_t>;

// Paths in the editor are UTF-8 text; these convert exactly, whatever the system's code page.
std::filesystem::path Utf8Path(const std::string& utf8);
std::string Utf8(const std::filesystem::path& path);

// A fresh directory, removed with everything in it when the test ends.
class TempDir {
public:
    TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return Utf8(path_ / Utf8Path(name)); }

private:
    std::filesystem::path path_;
};

Bytes ReadBytes(const std::string& path);

// `size` bytes in which every byte value occurs (carriage return, line feed and the old
// end-of-file mark among them, so that any text-mode translation shows) and no page repeats
// the one before, so that a byte read from the wrong place shows.
Bytes PatternBytes(std::size_t size);
void WriteBytes(const std::string& path, const Bytes& bytes);

// A generated savegame whose 27 slots all hold different values, so that a value shown in the
// wrong field cannot go unnoticed: slot k holds 10 + k.
savegen::Options DistinctSlots(std::uint16_t capacity = 400);

}  // namespace pelko::testing
