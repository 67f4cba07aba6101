#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "core/guarded_mapping_posix.h"
#include "core/native_file_layer.h"
#include "core/paths.h"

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

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd = -1;
    do {
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closing reports the last write errors of some file systems (NFS): ask, do not drop them.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, const Byte* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put = ::write(fd, data + done, size - done);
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

// The whole of `from` (from its first byte, whatever its position) into the empty file `to`.
// copy_file_range keeps the bytes in the kernel and lets file systems that can share extents
// do so; where it is not offered (another file system, an old kernel) plain reads and writes
// take over.
bool CopyAll(int from, int to) {
    struct stat info {};
    if (::fstat(from, &info) != 0 || !S_ISREG(info.st_mode)) {
        return false;
    }
    const auto size = static_cast<std::int64_t>(info.st_size);
    loff_t offset = 0;
    while (offset < size) {
        const ssize_t copied = ::copy_file_range(from, &offset, to, nullptr,
                                                 static_cast<std::size_t>(size - offset), 0);
        if (copied < 0 && errno == EINTR) {
            continue;
        }
        if (copied < 0 && offset == 0 &&
            (errno == ENOSYS || errno == EXDEV || errno == EINVAL || errno == EOPNOTSUPP)) {
            break;
        }
        if (copied <= 0) {
            return false;  // an error, or the file shrank while it was copied
        }
    }
    if (offset == size) {
        return true;
    }
    std::vector<Byte> buffer(1 << 20);
    while (offset < size) {
        const ssize_t got = ::pread(from, buffer.data(), buffer.size(), offset);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0 || !WriteAll(to, buffer.data(), static_cast<std::size_t>(got))) {
            return false;
        }
        offset += got;
    }
    return true;
}

// Read and write permissions only: a copy is never a program.
constexpr mode_t kCopiedBits = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;

// A new file at `target`: never one that is there already, nor through a link planted there.
int CreateNew(const std::string& target, mode_t mode) {
    return OpenRetrying(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode);
}

// Into a new file with no wider permissions than the source's.
bool CopyInto(int from, const std::string& target) {
    struct stat info {};
    if (::fstat(from, &info) != 0) {
        return false;
    }
    Descriptor to(CreateNew(target, info.st_mode & kCopiedBits));
    return to.valid() && CopyAll(from, to.get()) && to.close();
}

bool SyncPath(const std::string& path, int flags) {
    Descriptor file(OpenRetrying(path.c_str(), flags));
    return file.valid() && ::fsync(file.get()) == 0;
}

// Every extended attribute of `model` (its access list, system.posix_acl_access, among them)
// onto the open file `to`. A file system without them has none to copy.
bool CopyAttributes(const std::string& model, int to) {
    const ssize_t listed = ::listxattr(model.c_str(), nullptr, 0);
    if (listed < 0) {
        return errno == ENOTSUP;
    }
    std::vector<char> names(static_cast<std::size_t>(listed));
    const ssize_t got = ::listxattr(model.c_str(), names.data(), names.size());
    if (got != listed) {
        return false;  // changed meanwhile: better not guess
    }
    for (std::size_t at = 0; at < names.size();) {
        const std::string name(names.data() + at);
        at += name.size() + 1;
        const ssize_t size = ::getxattr(model.c_str(), name.c_str(), nullptr, 0);
        if (size < 0) {
            return false;
        }
        std::vector<char> value(static_cast<std::size_t>(size));
        if (::getxattr(model.c_str(), name.c_str(), value.data(), value.size()) != size ||
            ::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0) {
            return false;
        }
    }
    return true;
}

// Whether this process may give a file the group `group`: its own, or one it is a member of.
bool InGroup(gid_t group) {
    if (group == ::getegid()) {
        return true;
    }
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(count, 0)));
    const int got = ::getgroups(count, groups.data());
    return got >= 0 && std::find(groups.begin(), groups.begin() + got, group) != groups.end();
}

// The lock lasts as long as its open file: the kernel lets go of it when the program ends.
class FlockLock final : public FileLock {
public:
    explicit FlockLock(int fd) : file_(fd) {}

private:
    Descriptor file_;
};

}  // namespace

struct NativeFileLayer::Open {
    Open(int descriptor, std::string opened) : fd(descriptor), path(std::move(opened)) {}
    Open(const Open&) = delete;
    Open& operator=(const Open&) = delete;
    ~Open() {
        mapping.reset();
        ::close(fd);
    }

    int fd;  // for reading only
    std::string path;
    std::unique_ptr<Descriptor> writer;  // only while the record is written
    // What the last read returned: one of the two.
    std::unique_ptr<posix::GuardedMapping> mapping;
    std::int64_t mappedEnd = 0;  // file offset just behind the mapping
    std::vector<Byte> buffer;
};

void NativeFileLayer::Close::operator()(Open* open) const {
    delete open;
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
    offset_ = 0;
    const int fd = OpenRetrying(path.c_str(), O_RDONLY);
    if (fd < 0) {
        return false;
    }
    auto opened = std::make_unique<Open>(fd, path);
    // A folder opens for reading too, but is no savegame.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        return false;
    }
    open_.reset(opened.release());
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
        const std::int64_t available = std::max<std::int64_t>(info.st_size - offset_, 0);
        const std::int64_t length = std::min(count, available);
        file.mapping = posix::GuardedMapping::Map(file.fd, static_cast<off_t>(offset_),
                                                  static_cast<std::size_t>(length));
        if (file.mapping) {
            offset_ += length;
            file.mappedEnd = offset_;
            return file.mapping->bytes();
        }
    }

    std::vector<Byte>& buffer = file.buffer;
    buffer.resize(static_cast<std::size_t>(count));
    std::size_t done = 0;
    while (done < buffer.size()) {
        const ssize_t got = ::pread(file.fd, buffer.data() + done, buffer.size() - done,
                                    static_cast<off_t>(offset_ + static_cast<std::int64_t>(done)));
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
    offset_ += static_cast<std::int64_t>(done);
    return ByteView(buffer);
}

WriteAccess NativeFileLayer::openForWriting() {
    if (!open_) {
        return WriteAccess::Failed;
    }
    open_->writer.reset();
    struct stat held {};
    struct stat named {};
    if (::fstat(open_->fd, &held) != 0) {
        return WriteAccess::Failed;
    }
    if (::stat(open_->path.c_str(), &named) != 0) {
        return errno == ENOENT ? WriteAccess::OtherFile : WriteAccess::Failed;
    }
    if (held.st_dev != named.st_dev || held.st_ino != named.st_ino) {
        return WriteAccess::OtherFile;
    }
    // No write permission for anybody marks a savegame read-only, even for root, who may
    // write anything.
    if ((held.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return WriteAccess::ReadOnly;
    }
    auto writer = std::make_unique<Descriptor>(OpenRetrying(open_->path.c_str(), O_WRONLY));
    if (!writer->valid()) {
        return errno == EACCES || errno == EPERM || errno == EROFS ? WriteAccess::ReadOnly
                                                                   : WriteAccess::Failed;
    }
    // The name may have been given to another file between the look above and the open.
    struct stat opened {};
    if (::fstat(writer->get(), &opened) != 0) {
        return WriteAccess::Failed;
    }
    if (opened.st_dev != held.st_dev || opened.st_ino != held.st_ino) {
        return WriteAccess::OtherFile;
    }
    open_->writer = std::move(writer);
    return WriteAccess::Granted;
}

void NativeFileLayer::closeWriting() {
    if (open_) {
        open_->writer.reset();
    }
}

bool NativeFileLayer::write(ByteView bytes) {
    if (!open_ || !open_->writer) {
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::pwrite(open_->writer->get(), bytes.data() + done, bytes.size() - done,
                                     static_cast<off_t>(offset_ + static_cast<std::int64_t>(done)));
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            offset_ += static_cast<std::int64_t>(done);
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    offset_ += static_cast<std::int64_t>(done);
    return true;
}

bool NativeFileLayer::flush() {
    return open_ && open_->writer && ::fsync(open_->writer->get()) == 0;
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

std::optional<std::string> NativeFileLayer::fullPath(const std::string& path) {
    if (path.empty()) {
        return std::nullopt;
    }
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) != nullptr) {
        return std::string(resolved);
    }
    // A savegame that is gone still has backups: its folder, resolved as it would have been
    // with the file there, and its name.
    const std::string name(FileNameOf(path));
    const std::string folder = FolderOf(path);
    if (name.empty() || name == "." || name == ".." ||
        ::realpath(folder.c_str(), resolved) == nullptr) {
        return std::nullopt;
    }
    return JoinPath(resolved, name);
}

std::string NativeFileLayer::pathKey(const std::string& full) {
    return full;
}

bool NativeFileLayer::copyOpenTo(const std::string& target) {
    return open_ && CopyInto(open_->fd, target);
}

bool NativeFileLayer::copyFile(const std::string& source, const std::string& target) {
    const Descriptor from(OpenRetrying(source.c_str(), O_RDONLY));
    return from.valid() && CopyInto(from.get(), target);
}

bool NativeFileLayer::linkFile(const std::string& source, const std::string& target) {
    // No flag: a link at `source` is linked itself, never the file it leads to.
    return ::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), 0) == 0;
}

bool NativeFileLayer::writeFile(const std::string& target, ByteView bytes) {
    Descriptor to(CreateNew(target, S_IRUSR | S_IWUSR));
    return to.valid() && WriteAll(to.get(), bytes.data(), bytes.size()) && to.close();
}

bool NativeFileLayer::copyPermissions(const std::string& model, const std::string& target) {
    struct stat info {};
    const Descriptor file(OpenRetrying(target.c_str(), O_RDONLY | O_NOFOLLOW));
    if (::stat(model.c_str(), &info) != 0 || !file.valid()) {
        return false;
    }
    // The owner first: changing it clears the set-id bits that the mode then restores. A file
    // that cannot be given its owner and group is no copy of the model.
    if ((info.st_uid != ::geteuid() || info.st_gid != ::getegid()) &&
        ::fchown(file.get(), info.st_uid, info.st_gid) != 0) {
        return false;
    }
    // The access list last: setting it also sets the group bits of the mode to its mask.
    return ::fchmod(file.get(), info.st_mode & 07777) == 0 && CopyAttributes(model, file.get());
}

bool NativeFileLayer::replaceable(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1) {
        return false;
    }
    const uid_t self = ::geteuid();
    return self == 0 || (info.st_uid == self && InGroup(info.st_gid));
}

bool NativeFileLayer::overwrite(const std::string& source, const std::string& target) {
    const Descriptor from(OpenRetrying(source.c_str(), O_RDONLY));
    Descriptor to(OpenRetrying(target.c_str(), O_WRONLY));
    struct stat info {};
    if (!from.valid() || !to.valid() || ::fstat(from.get(), &info) != 0 ||
        !CopyAll(from.get(), to.get())) {
        return false;
    }
    return ::ftruncate(to.get(), info.st_size) == 0 && ::fsync(to.get()) == 0 && to.close();
}

bool NativeFileLayer::writable(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(path.c_str(), W_OK) == 0;
}

std::optional<std::vector<Byte>> NativeFileLayer::readFile(const std::string& path) {
    const Descriptor file(OpenRetrying(path.c_str(), O_RDONLY));
    if (!file.valid()) {
        return std::nullopt;
    }
    std::vector<Byte> content;
    Byte buffer[4096];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            return content;
        }
        content.insert(content.end(), buffer, buffer + got);
    }
}

bool NativeFileLayer::syncFile(const std::string& path) {
    return SyncPath(path, O_RDONLY);
}

bool NativeFileLayer::replaceFile(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool NativeFileLayer::syncFolderOf(const std::string& path) {
    // A new name lives in the folder: only syncing the folder makes a rename durable.
    return SyncPath(FolderOf(path), O_RDONLY | O_DIRECTORY);
}

bool NativeFileLayer::removeFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

bool NativeFileLayer::makeFolder(const std::string& path) {
    for (std::size_t cut = path.find('/', 1);; cut = path.find('/', cut + 1)) {
        const std::string part = path.substr(0, cut);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        if (cut == std::string::npos) {
            break;
        }
    }
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::optional<std::vector<std::string>> NativeFileLayer::listFolder(const std::string& path) {
    DIR* folder = ::opendir(path.c_str());
    if (folder == nullptr) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    errno = 0;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    const bool complete = errno == 0;
    ::closedir(folder);
    if (!complete) {
        return std::nullopt;
    }
    return names;
}

namespace {

// An exclusive flock of the open `fd`, which the lock closes.
LockAttempt FlockOf(int fd) {
    if (fd < 0) {
        return {};
    }
    auto lock = std::make_unique<FlockLock>(fd);
    int locked = -1;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        return {nullptr, errno == EWOULDBLOCK};
    }
    return {std::move(lock), false};
}

}  // namespace

LockAttempt NativeFileLayer::tryLock(const std::string& path) {
    return FlockOf(OpenRetrying(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW, S_IRUSR | S_IWUSR));
}

LockAttempt NativeFileLayer::tryLockSavegame(const std::string& savegame) {
    // flock locks what is open, not a path: a folder opened read-only is enough, for any user.
    return FlockOf(OpenRetrying(FolderOf(savegame).c_str(), O_RDONLY | O_DIRECTORY));
}

}  // namespace pelko
