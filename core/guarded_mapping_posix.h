#pragma once
// A read-only mapping of part of an open file that survives the file shrinking under it.
//
// Reading a mapped page that no longer lies inside the file raises SIGBUS, which would end the
// editor when another program (the game) truncates a savegame while it is being analysed. A
// process-wide SIGBUS handler, installed with the first mapping, recognises faults inside a
// live mapping and puts zero pages over the rest of it, so the access is repeated and reads
// zeros. The mapping remembers that it was damaged; its owner must ask before trusting what it
// read. Faults anywhere else go on to the handler that was there before.

#include <sys/types.h>

#include <cstddef>
#include <memory>

#include "core/bytes.h"

namespace pelko::posix {

class GuardedMapping {
public:
    // Maps `length` bytes of `fd` from byte `offset`. Empty when the file cannot be mapped
    // (a pipe, a device) or too many mappings are alive; the caller then reads instead.
    static std::unique_ptr<GuardedMapping> Map(int fd, off_t offset, std::size_t length);

    GuardedMapping(const GuardedMapping&) = delete;
    GuardedMapping& operator=(const GuardedMapping&) = delete;
    ~GuardedMapping();

    ByteView bytes() const { return bytes_; }
    // Whether some page could not be read from the file and reads as zeros instead.
    bool damaged() const;

private:
    GuardedMapping(void* base, std::size_t mappedLength, ByteView bytes, int slot);

    void* base_;
    std::size_t mappedLength_;
    ByteView bytes_;
    int slot_;
};

}  // namespace pelko::posix
