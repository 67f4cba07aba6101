#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "core/guarded_mapping_posix.h"
#include "core/native_file_layer.h"

namespace pelko {
namespace {

// Reads at least this long are served from a mapping of the file: the savegame is searched
// where the page cache holds it, without copying it. Shorter ones are copied.
constexpr std::int64_t kMapFrom = 64 * 1024;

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
    explicit Open(int descriptor) : fd(descriptor) {}
    Open(const Open&) = delete;
    Open& operator=(const Open&) = delete;
    ~Open() {
        mapping.reset();
        ::close(fd);
    }

    int fd;
    std::int64_t offset = 0;  // where the next read or write starts
    // What the last read returned: one of the two.
    std::unique_ptr<posix::GuardedMapping> mapping;
    std::int64_t mappedEnd = 0;  // file offset just behind the mapping
    std::vector<Byte> buffer;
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
    Open& file = *open_;
    file.mapping.reset();
    file.buffer.clear();

    struct stat info {};
    if (count >= kMapFrom && ::fstat(file.fd, &info) == 0 && S_ISREG(info.st_mode)) {
        const std::int64_t available = std::max<std::int64_t>(info.st_size - file.offset, 0);
        const std::int64_t length = std::min(count, available);
        file.mapping = posix::GuardedMapping::Map(file.fd, static_cast<off_t>(file.offset),
                                                  static_cast<std::size_t>(length));
        if (file.mapping) {
            file.offset += length;
            file.mappedEnd = file.offset;
            return file.mapping->bytes();
        }
    }

    std::vector<Byte>& buffer = file.buffer;
    buffer.resize(static_cast<std::size_t>(count));
    std::size_t done = 0;
    while (done < buffer.size()) {
        const ssize_t got =
            ::pread(file.fd, buffer.data() + done, buffer.size() - done,
                    static_cast<off_t>(file.offset + static_cast<std::int64_t>(done)));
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
    file.offset += static_cast<std::int64_t>(done);
    return ByteView(buffer);
}

bool NativeFileLayer::seek(std::int64_t position) {
    if (!open_ || position < 1) {
        return false;
    }
    open_->offset = position - 1;
    return true;
}

bool NativeFileLayer::write(ByteView bytes) {
    if (!open_) {
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put =
            ::pwrite(open_->fd, bytes.data() + done, bytes.size() - done,
                     static_cast<off_t>(open_->offset + static_cast<std::int64_t>(done)));
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            open_->offset += static_cast<std::int64_t>(done);
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    open_->offset += static_cast<std::int64_t>(done);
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
    // Part of the last read's view could not be read and shows zeros. A file that shrank
    // tells so by its size; one that could not be read at all must not be taken for its view.
    if (open_->mapping && open_->mapping->damaged() && info.st_size >= open_->mappedEnd) {
        return std::nullopt;
    }
    return StampOf(info);
}

}  // namespace pelko
