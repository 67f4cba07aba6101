#pragma once
// The file layer on the operating system's own calls, both interfaces in one object. Each
// platform has its own source file (native_file_layer_posix.cpp, native_file_layer_win32.cpp);
// what does not depend on the platform is in native_file_layer.cpp.
//
// On Linux a long read returns a view of the file mapped into memory rather than a copy, so
// that a savegame is searched where the page cache already holds it (Windows reads into a
// buffer: see there why). Should another program shrink
// the file while it is mapped, the missing part reads as zeros instead of ending the program
// and openStamp() shows the smaller size; should a mapped page fail to read for another
// reason, openStamp() fails until the next read. Whoever reads a view asks openStamp()
// afterwards before trusting it.
//
// Copies go through the kernel where they can (copy_file_range on Linux, CopyFileW for a
// backup put back on Windows), so that a backup of a large savegame costs no more than reading
// it once.

#include <cstdint>
#include <memory>

#include "core/file_layer.h"

namespace pelko {

class NativeFileLayer final : public SavegameFile, public FolderLayer {
public:
    NativeFileLayer();
    NativeFileLayer(const NativeFileLayer&) = delete;
    NativeFileLayer& operator=(const NativeFileLayer&) = delete;
    ~NativeFileLayer() override;

    // The open savegame.
    void closeAll() override;
    bool open(const std::string& path) override;
    std::optional<ByteView> read(std::int64_t count) override;
    bool seek(std::int64_t position) override;
    WriteAccess openForWriting() override;
    void closeWriting() override;
    bool write(ByteView bytes) override;
    bool flush() override;
    std::optional<FileStamp> openStamp() override;
    bool copyOpenTo(const std::string& target) override;

    // Files and folders by their paths.
    std::optional<std::int64_t> length(const std::string& path) override;
    std::optional<FileStamp> stamp(const std::string& path) override;
    std::optional<std::string> fullPath(const std::string& path) override;
    std::string pathKey(const std::string& full) override;
    bool copyFile(const std::string& source, const std::string& target) override;
    bool linkFile(const std::string& source, const std::string& target) override;
    bool writeFile(const std::string& target, ByteView bytes) override;
    bool copyPermissions(const std::string& model, const std::string& target) override;
    bool replaceable(const std::string& path) override;
    bool overwrite(const std::string& source, const std::string& target) override;
    bool writable(const std::string& path) override;
    std::optional<std::vector<Byte>> readFile(const std::string& path) override;
    bool syncFile(const std::string& path) override;
    bool replaceFile(const std::string& from, const std::string& to) override;
    bool syncFolderOf(const std::string& path) override;
    bool removeFile(const std::string& path) override;
    bool makeFolder(const std::string& path) override;
    std::optional<std::vector<std::string>> listFolder(const std::string& path) override;
    LockAttempt tryLock(const std::string& path) override;
    LockAttempt tryLockSavegame(const std::string& savegame) override;

private:
    struct Open;  // the open savegame, as the platform holds it
    // Releases what the platform holds; a deleter of its own, so that the code shared by the
    // platforms can close the open savegame without knowing how it is held.
    struct Close {
        void operator()(Open* open) const;
    };
    std::unique_ptr<Open, Close> open_;
    std::int64_t offset_ = 0;  // where the next read or write of the open savegame starts
};

}  // namespace pelko
