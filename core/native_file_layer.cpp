#include "core/native_file_layer.h"

#include <cerrno>

#ifdef _WIN32
#error "The Windows side of the file layer is not written yet."
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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

NativeFileLayer::~NativeFileLayer() {
    closeAll();
}

void NativeFileLayer::closeAll() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    buffer_ = {};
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
    do {
        fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    } while (fd_ < 0 && errno == EINTR);
    return fd_ >= 0;
}

std::optional<ByteView> NativeFileLayer::read(std::int64_t count) {
    if (fd_ < 0 || count < 0) {
        return std::nullopt;
    }
    buffer_.resize(static_cast<std::size_t>(count));
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t got = ::read(fd_, buffer_.data() + done, buffer_.size() - done);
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
    buffer_.resize(done);
    return ByteView(buffer_);
}

bool NativeFileLayer::seek(std::int64_t position) {
    return fd_ >= 0 && position >= 1 && ::lseek(fd_, position - 1, SEEK_SET) == position - 1;
}

bool NativeFileLayer::write(ByteView bytes) {
    if (fd_ < 0) {
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd_, bytes.data() + done, bytes.size() - done);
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
    return fd_ >= 0 && ::fsync(fd_) == 0;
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
    if (fd_ < 0 || ::fstat(fd_, &info) != 0) {
        return std::nullopt;
    }
    return StampOf(info);
}

}  // namespace pelko
