#pragma once
// A file layer over files held in memory, for the fuzz targets and for tests that need many
// savegames quickly. Paths are taken as they are, "/" (and "\\") separates folders, and every
// folder exists. It never fails but where a file is missing; every read returns a fresh copy, so
// that a view used after the next read is caught by AddressSanitizer as it would be a bug against
// the native layer.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/file_layer.h"

namespace pelko::testing {

class MemoryFiles final : public SavegameFile, public FolderLayer {
public:
    using Bytes = std::vector<Byte>;

    void put(const std::string& path, Bytes bytes);
    // Paths of files marked read-only.
    std::set<std::string> readOnly;
    // Paths of files that a new file could not replace with all they carry (another user's).
    std::set<std::string> notReplaceable;
    // The file's bytes; empty when there is no such file.
    const Bytes& at(const std::string& path) const;

    void closeAll() override;
    std::optional<std::int64_t> length(const std::string& path) override;
    bool open(const std::string& path) override;
    std::optional<ByteView> read(std::int64_t count) override;
    bool seek(std::int64_t position) override;
    WriteAccess openForWriting() override;
    void closeWriting() override { writing_ = false; }
    bool write(ByteView bytes) override;
    bool flush() override { return open_ != nullptr && writing_; }
    std::optional<FileStamp> stamp(const std::string& path) override;
    std::optional<FileStamp> openStamp() override;
    std::optional<std::string> fullPath(const std::string& path) override;
    std::string pathKey(const std::string& full) override { return full; }
    bool copyOpenTo(const std::string& target) override;
    bool copyFile(const std::string& source, const std::string& target) override;
    // A file system without hard links, as FAT: whoever links makes a copy instead.
    bool linkFile(const std::string&, const std::string&) override { return false; }
    bool writeFile(const std::string& target, ByteView bytes) override;
    bool copyPermissions(const std::string& model, const std::string& target) override;
    bool replaceable(const std::string& path) override;
    bool overwrite(const std::string& source, const std::string& target) override;
    bool writable(const std::string& path) override;
    std::optional<std::vector<Byte>> readFile(const std::string& path) override;
    bool syncFile(const std::string& path) override;
    bool replaceFile(const std::string& from, const std::string& to) override;
    bool syncFolderOf(const std::string&) override { return true; }
    bool removeFile(const std::string& path) override;
    bool makeFolder(const std::string& path) override;
    std::optional<std::vector<std::string>> listFolder(const std::string& path) override;
    LockAttempt tryLock(const std::string& path) override;
    LockAttempt tryLockSavegame(const std::string& savegame) override;

private:
    struct File {
        Bytes bytes;
        std::uint64_t id = 0;
        std::int64_t modified = 0;  // counts the writes
    };
    static FileStamp StampOf(const File& file);

    // A new file; false where one is there already.
    bool create(const std::string& path, Bytes bytes);

    std::map<std::string, File> files_;
    std::map<std::string, std::uint64_t> folders_;  // those made, with their ids
    std::uint64_t nextId_ = 1;
    File* open_ = nullptr;
    std::string openPath_;
    bool writing_ = false;
    std::int64_t offset_ = 0;
    std::unique_ptr<Byte[]> lastRead_;
    std::shared_ptr<std::set<std::string>> locked_ = std::make_shared<std::set<std::string>>();
};

}  // namespace pelko::testing
