#pragma once
// The file operations the savegame core needs, and nothing else, as two interfaces: the one
// savegame held open (SavegameFile), held for reading while the player edits and opened for
// writing only while its record is written; and files and folders by their paths (FolderLayer),
// for what is at a path, the backups and putting a backup back. The native file layer is both.
// Every operation reports failure instead of throwing, so that loading and saving can refuse
// cleanly; the core decides what to tell the player.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/bytes.h"

namespace pelko {

// Enough about a file to tell whether it is still the same, unchanged file.
struct FileStamp {
    std::uint64_t volume = 0;  // device or volume serial number
    std::uint64_t fileId = 0;  // inode or file index
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;

    bool sameFile(const FileStamp& other) const {
        return volume == other.volume && fileId == other.fileId;
    }
    bool operator==(const FileStamp&) const = default;
};

// What opening the open savegame for writing found.
enum class WriteAccess {
    Granted,
    OtherFile,  // its path leads to another file now, or to none: the game has replaced it
    ReadOnly,   // the file is marked read-only
    Failed,
};

// A lock among Pelkos, held until it is destroyed or the program ends, however it ends.
class FileLock {
public:
    virtual ~FileLock() = default;
};

// What trying a lock found: the lock, or that another holds it, or neither (the lock file
// cannot be made).
struct LockAttempt {
    std::unique_ptr<FileLock> lock;
    bool busy = false;
};

// The one savegame open at a time.
class SavegameFile {
public:
    virtual ~SavegameFile() = default;

    // Closes the open savegame, if any.
    virtual void closeAll() = 0;
    // Opens `path` for reading raw bytes at its first byte, closing any open file. Others may
    // read, write, replace or delete the file meanwhile: the game must be able to save.
    virtual bool open(const std::string& path) = 0;
    // The next `count` bytes of the open file (fewer at its end). The view stays valid until
    // the next read, open or closeAll.
    virtual std::optional<ByteView> read(std::int64_t count) = 0;
    // Moves to a 1-based byte position of the open file.
    virtual bool seek(std::int64_t position) = 0;
    // Opens the open file's path again for writing, but only when it still leads to the very
    // file that is open. Until closeWriting, write and flush go there.
    virtual WriteAccess openForWriting() = 0;
    virtual void closeWriting() = 0;
    // Writes the bytes at the current position.
    virtual bool write(ByteView bytes) = 0;
    // Returns once everything written has reached the storage device.
    virtual bool flush() = 0;
    // Identity, size and modification time of the open file.
    virtual std::optional<FileStamp> openStamp() = 0;
    // Copies the whole open file into the new file `target` (made as FolderLayer makes its
    // files), through the open file itself, with no wider permissions than the open file has.
    virtual bool copyOpenTo(const std::string& target) = 0;
};

// Files and folders by their paths: what is at a path, and whole files, for the backups and for
// putting a backup back in a savegame's place. Paths are UTF-8. Every file made here is new:
// creating it fails when anything, a link included, stands at its name already, so nothing
// planted or left there is followed or overwritten.
class FolderLayer {
public:
    virtual ~FolderLayer() = default;

    // Length in bytes of the file at `path`, without opening it.
    virtual std::optional<std::int64_t> length(const std::string& path) = 0;
    // Identity, size and modification time of the file at `path`.
    virtual std::optional<FileStamp> stamp(const std::string& path) = 0;
    // `path` made absolute, so that it names the same file from anywhere: links and "." and
    // ".." resolved, on Windows the long names. A file that is gone is named by its folder,
    // resolved, and its name.
    virtual std::optional<std::string> fullPath(const std::string& path) = 0;
    // A full path in the form in which two names of one file are equal: on Windows without
    // case, as Windows compares names.
    virtual std::string pathKey(const std::string& full) = 0;
    // Copies the whole file `source` into the new file `target`, with no wider permissions
    // than `source` has.
    virtual bool copyFile(const std::string& source, const std::string& target) = 0;
    // Gives the file `source` the new name `target` too (a hard link), so that both names lead
    // to one file; false where the file system has no such links or the names lie on two
    // volumes.
    virtual bool linkFile(const std::string& source, const std::string& target) = 0;
    // Writes the new file `target`, readable by its owner only.
    virtual bool writeFile(const std::string& target, ByteView bytes) = 0;
    // Gives `target` the permissions of the file `model`, and its owner where the system
    // permits; on Linux its extended attributes (access lists among them) too, on Windows its
    // access list.
    virtual bool copyPermissions(const std::string& model, const std::string& target) = 0;
    // Whether a new file of ours, put in place of the file at `path` by replaceFile, can carry
    // everything that file has: not so for another user's file (unless we may give files away),
    // nor for a file with more than one name (hard links), nor for a link.
    virtual bool replaceable(const std::string& path) = 0;
    // Writes the whole content of the file `source` into the file `target` in place, so that
    // `target` stays the same file with its owner, permissions and names; returns once the
    // bytes have reached the storage device.
    virtual bool overwrite(const std::string& source, const std::string& target) = 0;
    // Whether the file at `path` may be written: it is there and not marked read-only.
    virtual bool writable(const std::string& path) = 0;
    // The content of a small file, read whole.
    virtual std::optional<std::vector<Byte>> readFile(const std::string& path) = 0;
    // Returns once the content of the file at `path` has reached the storage device.
    virtual bool syncFile(const std::string& path) = 0;
    // Puts the file `from` in the place of `to` in one step, so that `to` is either the old or
    // the new file, never a mix. Both lie in one folder.
    virtual bool replaceFile(const std::string& from, const std::string& to) = 0;
    // Returns once the names in the folder of `path` (a replacement among them) have reached
    // the storage device.
    virtual bool syncFolderOf(const std::string& path) = 0;
    virtual bool removeFile(const std::string& path) = 0;
    // Creates the folder `path` and any folder above it that is missing, each for its owner
    // alone.
    virtual bool makeFolder(const std::string& path) = 0;
    // The names of the entries of the folder `path`.
    virtual std::optional<std::vector<std::string>> listFolder(const std::string& path) = 0;
    // Takes the lock file `path` (made when missing, readable by its owner only) for this
    // program alone, without waiting. Never a lock on a savegame itself: on Windows a locked
    // file blocks the game that opens it.
    virtual LockAttempt tryLock(const std::string& path) = 0;
    // Takes, without waiting, the lock that every program of every user takes before it writes
    // into the savegame at `savegame` or replaces it, whatever its own folders are; makes no
    // file. On POSIX the savegame's folder, opened read-only and locked: any user who can read
    // it takes the same lock. On Windows a mutex named after the savegame's full path, shared by
    // every session of the machine. Neither lock nor `busy` where it cannot be had (a folder that
    // cannot be read, a file system without locks).
    virtual LockAttempt tryLockSavegame(const std::string& savegame) = 0;
};

}  // namespace pelko
