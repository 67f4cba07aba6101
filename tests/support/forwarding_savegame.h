#pragma once
// An open savegame that passes every operation on to another one: the base of test layers that
// change what one or two operations do.

#include "core/file_layer.h"

namespace pelko::testing {

class ForwardingSavegame : public SavegameFile {
public:
    explicit ForwardingSavegame(SavegameFile& inner) : inner_(inner) {}

    void closeAll() override { inner_.closeAll(); }
    bool open(const std::string& path) override { return inner_.open(path); }
    std::optional<ByteView> read(std::int64_t count) override { return inner_.read(count); }
    bool seek(std::int64_t position) override { return inner_.seek(position); }
    WriteAccess openForWriting() override { return inner_.openForWriting(); }
    void closeWriting() override { inner_.closeWriting(); }
    bool write(ByteView bytes) override { return inner_.write(bytes); }
    bool flush() override { return inner_.flush(); }
    std::optional<FileStamp> openStamp() override { return inner_.openStamp(); }
    bool copyOpenTo(const std::string& target) override { return inner_.copyOpenTo(target); }

protected:
    SavegameFile& inner_;
};

}  // namespace pelko::testing
