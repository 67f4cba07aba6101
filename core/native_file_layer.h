#pragma once
// The file layer on the operating system's own calls.

#include <vector>

#include "core/file_layer.h"

namespace pelko {

class NativeFileLayer final : public FileLayer {
public:
    NativeFileLayer() = default;
    NativeFileLayer(const NativeFileLayer&) = delete;
    NativeFileLayer& operator=(const NativeFileLayer&) = delete;
    ~NativeFileLayer() override;

    void closeAll() override;
    std::optional<std::int64_t> length(const std::string& path) override;
    bool open(const std::string& path) override;
    std::optional<ByteView> read(std::int64_t count) override;
    bool seek(std::int64_t position) override;
    bool write(ByteView bytes) override;
    bool flush() override;
    std::optional<FileStamp> stamp(const std::string& path) override;
    std::optional<FileStamp> openStamp() override;

private:
    int fd_ = -1;
    std::vector<Byte> buffer_;
};

}  // namespace pelko
