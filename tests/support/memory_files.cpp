/*
 * Keeps each file as bytes in a map keyed by its path string, together with an id from a counter
 * it shares with folders and a count of its writes; these make up its stamp. One file is open at a
 * time. open_ points at its map node, which std::map keeps valid while other paths are added or
 * erased, and replaceFile and removeFile close it before that node goes. offset_ counts from 0,
 * while seek takes positions from 1. Locks are names in a set shared with every lock object, and
 * each object takes its name out when destroyed.
 */
#include "support/memory_files.h"

#include <algorithm>
#include <cstring>

namespace pelko::testing {

// Replaces any file at `path` and gives it a new id and one more write, so its stamp changes; a
// file open at that path stays open on the same node.
void MemoryFiles::put(const std::string& path, Bytes bytes) {
    File& file = files_[path];
    file.bytes = std::move(bytes);
    file.id = nextId_++;
    ++file.modified;
}

const MemoryFiles::Bytes& MemoryFiles::at(const std::string& path) const {
    // Static, so the returned reference stays valid for any missing path.
    static const Bytes none;
    const auto found = files_.find(path);
    return found == files_.end() ? none : found->second.bytes;
}

void MemoryFiles::closeAll() {
    open_ = nullptr;
    writing_ = false;
    // Frees the last read's buffer, so a view kept past this point refers to freed memory.
    lastRead_.reset();
}

std::optional<std::int64_t> MemoryFiles::length(const std::string& path) {
    const auto found = files_.find(path);
    if (found == files_.end()) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(found->second.bytes.size());
}

bool MemoryFiles::open(const std::string& path) {
    // Any earlier open file and write grant are dropped first, even when `path` is missing.
    closeAll();
    const auto found = files_.find(path);
    if (found == files_.end()) {
        return false;
    }
    open_ = &found->second;
    openPath_ = path;
    offset_ = 0;
    return true;
}

std::optional<ByteView> MemoryFiles::read(std::int64_t count) {
    if (open_ == nullptr || count < 0) {
        return std::nullopt;
    }
    const auto size = static_cast<std::int64_t>(open_->bytes.size());
    const std::int64_t first = std::min(offset_, size);
    // Clamped to what lies past the offset: with 10 bytes, offset 8 and count 5, first is 8, got
    // is 2 and the offset ends at 10; an offset past the end gives got 0.
    const auto got = static_cast<std::size_t>(std::min(count, size - first));
    // A fresh allocation even for nothing, so that every old view dies here.
    lastRead_ = std::make_unique<Byte[]>(std::max<std::size_t>(got, 1));
    if (got > 0) {
        std::memcpy(lastRead_.get(), open_->bytes.data() + first, got);
    }
    offset_ = first + static_cast<std::int64_t>(got);
    return ByteView(lastRead_.get(), got);
}

bool MemoryFiles::seek(std::int64_t position) {
    // Positions count from 1, so seek(1) sets offset 0. There is no upper bound: a later read
    // there gets nothing, and a write grows the file.
    if (open_ == nullptr || position < 1) {
        return false;
    }
    offset_ = position - 1;
    return true;
}

WriteAccess MemoryFiles::openForWriting() {
    // Cleared first, so a refused call also withdraws an earlier grant.
    writing_ = false;
    if (open_ == nullptr) {
        return WriteAccess::Failed;
    }
    const auto found = files_.find(openPath_);
    // The path must still lead to the very node that open_ points at.
    if (found == files_.end() || &found->second != open_) {
        return WriteAccess::OtherFile;
    }
    if (readOnly.contains(openPath_)) {
        return WriteAccess::ReadOnly;
    }
    writing_ = true;
    return WriteAccess::Granted;
}

bool MemoryFiles::write(ByteView bytes) {
    if (open_ == nullptr || !writing_) {
        return false;
    }
    // Writing past the end zero-fills the gap: with size 4, seek(7) and 2 bytes give end 8, and
    // bytes 4 and 5 are zero.
    const auto end = static_cast<std::size_t>(offset_) + bytes.size();
    if (end > open_->bytes.size()) {
        open_->bytes.resize(end);
    }
    std::copy(bytes.begin(), bytes.end(), open_->bytes.begin() + offset_);
    offset_ = static_cast<std::int64_t>(end);
    // One more per write, however many bytes, so every write changes the stamp.
    ++open_->modified;
    return true;
}

FileStamp MemoryFiles::StampOf(const File& file) {
    FileStamp stamp;
    stamp.volume = 1;
    stamp.fileId = file.id;
    stamp.size = static_cast<std::int64_t>(file.bytes.size());
    stamp.modifiedNs = file.modified;
    return stamp;
}

std::optional<FileStamp> MemoryFiles::stamp(const std::string& path) {
    const auto found = files_.find(path);
    if (found == files_.end()) {
        const auto folder = folders_.find(path);
        // A folder made by makeFolder gets a stamp built from its id; any other path that is not a
        // file gets none.
        return folder == folders_.end() ? std::nullopt
                                        : std::optional(FileStamp{1, folder->second, 0, 0});
    }
    return StampOf(found->second);
}

std::optional<FileStamp> MemoryFiles::openStamp() {
    if (open_ == nullptr) {
        return std::nullopt;
    }
    return StampOf(*open_);
}

bool MemoryFiles::create(const std::string& path, Bytes bytes) {
    if (files_.contains(path)) {
        return false;
    }
    File& file = files_[path];
    file.bytes = std::move(bytes);
    file.id = nextId_++;
    ++file.modified;
    return true;
}

std::optional<std::string> MemoryFiles::fullPath(const std::string& path) {
    return path;
}

bool MemoryFiles::copyOpenTo(const std::string& target) {
    if (open_ == nullptr) {
        return false;
    }
    Bytes copy = open_->bytes;
    return create(target, std::move(copy));
}

bool MemoryFiles::copyFile(const std::string& source, const std::string& target) {
    const auto found = files_.find(source);
    if (found == files_.end()) {
        return false;
    }
    Bytes copy = found->second.bytes;
    return create(target, std::move(copy));
}

bool MemoryFiles::writeFile(const std::string& target, ByteView bytes) {
    return create(target, Bytes(bytes.begin(), bytes.end()));
}

bool MemoryFiles::copyPermissions(const std::string& model, const std::string& target) {
    if (!files_.contains(model) || !files_.contains(target)) {
        return false;
    }
    // Only read-only passes on; a target that is already read-only stays so even when the model is
    // not.
    if (readOnly.contains(model)) {
        readOnly.insert(target);
    }
    return true;
}

bool MemoryFiles::replaceable(const std::string& path) {
    return files_.contains(path) && !notReplaceable.contains(path);
}

bool MemoryFiles::overwrite(const std::string& source, const std::string& target) {
    const auto from = files_.find(source);
    const auto to = files_.find(target);
    if (from == files_.end() || to == files_.end() || readOnly.contains(target)) {
        return false;
    }
    // The target keeps its id and gains a write, so its stamp still changes.
    to->second.bytes = from->second.bytes;
    ++to->second.modified;
    return true;
}

bool MemoryFiles::writable(const std::string& path) {
    return files_.contains(path) && !readOnly.contains(path);
}

std::optional<std::vector<Byte>> MemoryFiles::readFile(const std::string& path) {
    const auto found = files_.find(path);
    if (found == files_.end()) {
        return std::nullopt;
    }
    return found->second.bytes;
}

bool MemoryFiles::syncFile(const std::string& path) {
    return files_.contains(path);
}

bool MemoryFiles::replaceFile(const std::string& from, const std::string& to) {
    const auto found = files_.find(from);
    if (found == files_.end()) {
        return false;
    }
    // Closed before the erase, since open_ would otherwise point at a destroyed node.
    if (&found->second == open_) {
        closeAll();
    }
    // The file moves with its id and write count, so its stamp matches the one `from` had.
    File moved = std::move(found->second);
    files_.erase(found);
    if (const auto old = files_.find(to); old != files_.end() && &old->second == open_) {
        closeAll();
    }
    files_[to] = std::move(moved);
    return true;
}

bool MemoryFiles::removeFile(const std::string& path) {
    const auto found = files_.find(path);
    if (found == files_.end()) {
        return false;
    }
    if (&found->second == open_) {
        closeAll();
    }
    files_.erase(found);
    return true;
}

bool MemoryFiles::makeFolder(const std::string& path) {
    if (!folders_.contains(path)) {
        // Ids come from the same counter as file ids, so no folder shares an id with a file;
        // making a folder again keeps its first id.
        folders_[path] = nextId_++;
    }
    return true;
}

std::optional<std::vector<std::string>> MemoryFiles::listFolder(const std::string& path) {
    // Paths joined with the platform's separator list as well: on Windows that is "\\".
    const bool separated = path.ends_with('/') || path.ends_with('\\');
    std::vector<std::string> names;
    for (const auto& [name, file] : files_) {
        // For "a", "a/b" lists as "b", while "a/c/d" (a further separator) and "abc" (no separator
        // after "a") are skipped; only files are seen, so subfolders are not listed and an empty
        // folder lists as empty.
        const std::size_t start = path.size() + (separated ? 0 : 1);
        if (name.size() > start && name.starts_with(path) &&
            (separated || name[path.size()] == '/' || name[path.size()] == '\\') &&
            name.find_first_of("/\\", start) == std::string::npos) {
            names.push_back(name.substr(start));
        }
    }
    return names;
}

namespace {

// Held while it lives, as a lock file's lock is: in a set the layer shares with it.
class MemoryLock final : public FileLock {
public:
    MemoryLock(std::shared_ptr<std::set<std::string>> held, std::string path)
        : held_(std::move(held)), path_(std::move(path)) {}
    // The set is shared with the layer, so a lock may outlive its MemoryFiles.
    ~MemoryLock() override { held_->erase(path_); }

private:
    std::shared_ptr<std::set<std::string>> held_;
    std::string path_;
};

}  // namespace

LockAttempt MemoryFiles::tryLock(const std::string& path) {
    // A path already in the set gives no lock and true.
    if (!locked_->insert(path).second) {
        return {nullptr, true};
    }
    return {std::make_unique<MemoryLock>(locked_, path), false};
}

LockAttempt MemoryFiles::tryLockSavegame(const std::string& savegame) {
    return tryLock(savegame + "\n(the savegame's lock)");  // a name no file has
}

}  // namespace pelko::testing
