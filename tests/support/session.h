#pragma once
// An editor on a headless view, as pelko-cli runs it, with a file layer that logs every
// operation and can be told to fail some of them.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/goods.h"
#include "core/headless_view.h"
#include "core/native_file_layer.h"
#include "editor/editor.h"
#include "support/files.h"

namespace pelko::testing {

// Display index of "Stein", the goods the tests edit.
inline constexpr int kStein = 21;
static_assert(kGoods[kStein].name == "Stein");

class LoggingFiles final : public SavegameFile, public FolderLayer {
public:
    // Both halves of the file layer, so that one log numbers the editor's every operation.
    LoggingFiles(SavegameFile& savegame, FolderLayer& folders)
        : savegame_(savegame), folders_(folders) {}

    // Operation names as logged: closeAll, length, open, read, seek, openForWriting,
    // closeWriting, write, flush, stamp, openStamp, fullPath, copyOpenTo, copyFile, linkFile,
    // writeFile, copyPermissions, replaceable, overwrite, writable, readFile, syncFile,
    // replaceFile, syncFolderOf, removeFile, makeFolder, listFolder, tryLock (pathKey, which
    // asks no disk, is not logged). Operations
    // named here fail without reaching the file.
    std::set<std::string> failing;
    // Runs before each operation, with its name: another program acting at that moment.
    std::function<void(const std::string& operation)> before;
    // Every operation in order, with its argument where it has one ("read 56", "seek 1037").
    std::vector<std::string> log;

    // Fault injection: operations are numbered from 1 as they come, over the whole life of the
    // layer. The one numbered `failAt` fails, and with `keepFailing` every later one too.
    int failAt = 0;
    bool keepFailing = false;
    // A write or copy that fails passes the first half of its bytes on first, as a write cut
    // short.
    bool tornWrites = false;
    int operations = 0;  // numbered so far
    int injected = 0;    // operations failed by failAt

    void closeAll() override;
    std::optional<std::int64_t> length(const std::string& path) override;
    bool open(const std::string& path) override;
    std::optional<ByteView> read(std::int64_t count) override;
    bool seek(std::int64_t position) override;
    WriteAccess openForWriting() override;
    void closeWriting() override;
    bool write(ByteView bytes) override;
    bool flush() override;
    std::optional<FileStamp> stamp(const std::string& path) override;
    std::optional<FileStamp> openStamp() override;
    std::optional<std::string> fullPath(const std::string& path) override;
    std::string pathKey(const std::string& full) override;
    bool copyOpenTo(const std::string& target) override;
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

    // How often an operation was logged since the log was last cleared.
    int count(const std::string& operation) const;

private:
    bool fails(const std::string& operation, const std::string& argument = {});
    // Cuts a file to its first half, as a copy that stopped short.
    void tear(const std::string& target);
    SavegameFile& savegame_;
    FolderLayer& folders_;
};

struct Session {
    // Backups go into a folder of the session's own.
    Session();
    // "Laden", then the savegame at `path` opened as a double-click on it would.
    bool load(const std::string& path);
    bool save();

    TempDir backupDir;
    HeadlessView view;
    NativeFileLayer native;
    LoggingFiles files{native, native};
    Editor editor{view, files, files};
};

}  // namespace pelko::testing
