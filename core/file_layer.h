#pragma once
// The file operations the savegame core needs, and nothing else: one savegame open at a time
// for reading and writing raw bytes. Every operation reports failure instead of throwing, so
// that loading and saving can refuse cleanly; the core decides what to tell the player.

#include <cstdint>
#include <optional>
#include <string>

#include "core/bytes.h"

namespace pelko {

// Enough about a file to tell whether it is still the same, unchanged file.
struct FileStamp {
    std::uint64_t volume = 0;  // device or volume serial number
    std::uint64_t fileId = 0;  // inode or file index
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;

    bool sameFile(const FileStamp& other) const {
        return volume == other.volume && fileId == other.fileId;
    }
    bool operator==(const FileStamp&) const = default;
};

class FileLayer {
public:
    virtual ~FileLayer() = default;

    // Closes the open savegame, if any.
    virtual void closeAll() = 0;
    // Length in bytes of the file at `path`, without opening it.
    virtual std::optional<std::int64_t> length(const std::string& path) = 0;
    // Opens `path` for reading and writing raw bytes at its first byte, closing any open file.
    virtual bool open(const std::string& path) = 0;
    // The next `count` bytes of the open file (fewer at its end). The view stays valid until
    // the next read, open or closeAll.
    virtual std::optional<ByteView> read(std::int64_t count) = 0;
    // Moves to a 1-based byte position of the open file.
    virtual bool seek(std::int64_t position) = 0;
    // Writes the bytes at the current position.
    virtual bool write(ByteView bytes) = 0;
    // Returns once everything written has reached the storage device.
    virtual bool flush() = 0;
    // Identity, size and modification time of the file at `path`, and of the open file.
    virtual std::optional<FileStamp> stamp(const std::string& path) = 0;
    virtual std::optional<FileStamp> openStamp() = 0;
};

}  // namespace pelko
