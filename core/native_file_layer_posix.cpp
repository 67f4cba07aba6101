#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "core/native_file_layer.h"

namespace pelko {
namespace {

FileStamp StampOf(const struct stat& info) {
    FileStamp stamp;
    stamp.volume = static_cast<std::uint64_t>(info.st_dev);
    stamp.fileId = static_cast<std::uint64_t>(info.st_ino);
    stamp.size = static_cast<std::int64_t>(info.st_size);
    stamp.modifiedNs =
        static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    return stamp;
}

}  // namespace

struct NativeFileLayer::Open {
    explicit Open(int fd) : fd(fd) {}
    Open(const Open&) = delete;
    Open& operator=(const Open&) = delete;
    ~Open() { ::close(fd); }

    int fd;
    std::vector<Byte> buffer;  // what the last read returned
};

NativeFileLayer::NativeFileLayer() = default;

NativeFileLayer::~NativeFileLayer() = default;

void NativeFileLayer::closeAll() {
    open_.reset();
}

std::optional<std::int64_t> NativeFileLayer::length(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(info.st_size);
}

bool NativeFileLayer::open(const std::string& path) {
    closeAll();
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return false;
    }
    open_ = std::make_unique<Open>(fd);
    return true;
}

std::optional<ByteView> NativeFileLayer::read(std::int64_t count) {
    if (!open_ || count < 0) {
        return std::nullopt;
    }
    std::vector<Byte>& buffer = open_->buffer;
    buffer.resize(static_cast<std::size_t>(count));
    std::size_t done = 0;
    while (done < buffer.size()) {
        const ssize_t got = ::read(open_->fd, buffer.data() + done, buffer.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    buffer.resize(done);
    return ByteView(buffer);
}

bool NativeFileLayer::seek(std::int64_t position) {
    return open_ && position >= 1 && ::lseek(open_->fd, position - 1, SEEK_SET) == position - 1;
}

bool NativeFileLayer::write(ByteView bytes) {
    if (!open_) {
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(open_->fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

bool NativeFileLayer::flush() {
    return open_ && ::fsync(open_->fd) == 0;
}

std::optional<FileStamp> NativeFileLayer::stamp(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return StampOf(info);
}

std::optional<FileStamp> NativeFileLayer::openStamp() {
    struct stat info {};
    if (!open_ || ::fstat(open_->fd, &info) != 0) {
        return std::nullopt;
    }
    return StampOf(info);
}

}  // namespace pelko
