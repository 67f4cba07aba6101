/*
 * Implements the file helpers the tests share: throwaway directories, conversion between UTF-8
 * text and filesystem paths, whole-file binary reads and writes, a byte pattern for catching
 * misplaced or translated bytes, and a savegame option set whose slots hold distinct values.
 */
#include "support/files.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace pelko::testing {

TempDir::TempDir() {
    // One counter serves every TempDir in the process, so two names differ even when the random
    // device repeats a number.
    static std::atomic<int> counter{0};
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 1000; ++attempt) {
        auto candidate = base / ("pelko-test-" + std::to_string(std::random_device{}()) + "-" +
                                 std::to_string(counter++));
        // create_directory returns false when the name already exists, so a taken name is simply
        // retried, up to 1000 times before giving up.
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary directory");
}

TempDir::~TempDir() {
    // The error_code overload keeps the destructor from throwing; a directory that cannot be
    // removed is left behind.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path Utf8Path(const std::string& utf8) {
    return std::u8string(utf8.begin(), utf8.end());
}

std::string Utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

Bytes ReadBytes(const std::string& path) {
    std::ifstream file(Utf8Path(path), std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + path);
    }
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

Bytes PatternBytes(std::size_t size) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        // Since 7 is odd, i * 7 runs through all 256 values every 256 bytes, and i / 251 shifts
        // each run of 251 bytes. Index 251 gives 1757 + 1, which wraps to 222 where it would be
        // 221 without the shift.
        bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    }
    return bytes;
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream file(Utf8Path(path), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // Closing before the check means a write that only fails when the buffer is flushed is still
    // reported.
    file.close();
    if (!file) {
        throw std::runtime_error("cannot write " + path);
    }
}

savegen::Options DistinctSlots(std::uint16_t capacity) {
    savegen::Options options;
    options.capacity = capacity;
    for (std::size_t slot = 0; slot < options.slots.size(); ++slot) {
        options.slots[slot] = static_cast<std::uint16_t>(10 + slot);
    }
    options.size = 8 * 1024;
    return options;
}

}  // namespace pelko::testing
