/*
 * Wraps a savegame layer and a folder layer behind one interface. Each operation goes first
 * through fails, which runs the `before` hook, logs the operation and numbers it. Unless the
 * operation is to fail, the call then passes on, to savegame_ for operations on the open file and
 * to folders_ for those that take a path. With tornWrites, a failing write or copy still leaves
 * half its bytes behind. Session puts such a layer into an editor whose backups go to a temporary
 * folder of its own.
 */
#include "support/session.h"

#include <algorithm>

#include "editor/load.h"
#include "editor/save.h"

namespace pelko::testing {

// The hook runs before the log entry, so whatever it does to the files happens ahead of the
// operation. With failAt 3, operation 3 fails, and with keepFailing so do 4, 5 and every later
// one. failAt 0 turns numbered failures off, and only numbered failures count as injected, not
// those named in `failing`.
bool LoggingFiles::fails(const std::string& operation, const std::string& argument) {
    if (before) {
        before(operation);
    }
    log.push_back(argument.empty() ? operation : operation + " " + argument);
    ++operations;
    if (failAt > 0 && (operations == failAt || (keepFailing && operations > failAt))) {
        ++injected;
        return true;
    }
    return failing.contains(operation);
}

int LoggingFiles::count(const std::string& operation) const {
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& entry) {
        // An entry counts when it is the name alone or the name followed by an argument, so
        // count("read") takes "read 56" but not "readFile".
        return entry == operation || entry.starts_with(operation + " ");
    }));
}

void LoggingFiles::closeAll() {
    // A failed closeAll leaves the file open.
    if (!fails("closeAll")) {
        savegame_.closeAll();
    }
}

std::optional<std::int64_t> LoggingFiles::length(const std::string& path) {
    return fails("length") ? std::nullopt : folders_.length(path);
}

bool LoggingFiles::open(const std::string& path) {
    return !fails("open") && savegame_.open(path);
}

std::optional<ByteView> LoggingFiles::read(std::int64_t count) {
    return fails("read", std::to_string(count)) ? std::nullopt : savegame_.read(count);
}

bool LoggingFiles::seek(std::int64_t position) {
    return !fails("seek", std::to_string(position)) && savegame_.seek(position);
}

WriteAccess LoggingFiles::openForWriting() {
    return fails("openForWriting") ? WriteAccess::Failed : savegame_.openForWriting();
}

void LoggingFiles::closeWriting() {
    if (!fails("closeWriting")) {
        savegame_.closeWriting();
    }
}

bool LoggingFiles::write(ByteView bytes) {
    if (fails("write", std::to_string(bytes.size()))) {
        if (tornWrites) {
            // Seven bytes pass on three, and the call reports failure whatever the inner write
            // returned.
            savegame_.write(bytes.first(bytes.size() / 2));
        }
        return false;
    }
    return savegame_.write(bytes);
}

bool LoggingFiles::flush() {
    return !fails("flush") && savegame_.flush();
}

std::optional<FileStamp> LoggingFiles::stamp(const std::string& path) {
    return fails("stamp") ? std::nullopt : folders_.stamp(path);
}

std::optional<FileStamp> LoggingFiles::openStamp() {
    return fails("openStamp") ? std::nullopt : savegame_.openStamp();
}

std::optional<std::string> LoggingFiles::fullPath(const std::string& path) {
    return fails("fullPath") ? std::nullopt : folders_.fullPath(path);
}

std::string LoggingFiles::pathKey(const std::string& full) {
    // Neither logged nor failed: it only spells a name, without asking the disk.
    return folders_.pathKey(full);
}

void LoggingFiles::tear(const std::string& target) {
    // The target is removed before its half is written back, since MemoryFiles::writeFile refuses
    // an existing target. These calls go straight to folders_, so they are neither logged nor
    // failed, and nothing changes if reading or removing fails.
    if (const auto whole = folders_.readFile(target); whole && folders_.removeFile(target)) {
        folders_.writeFile(target, ByteView(*whole).first(whole->size() / 2));
    }
}

bool LoggingFiles::copyOpenTo(const std::string& target) {
    if (fails("copyOpenTo")) {
        // The whole copy is made first, then cut.
        if (tornWrites && savegame_.copyOpenTo(target)) {
            tear(target);
        }
        return false;
    }
    return savegame_.copyOpenTo(target);
}

bool LoggingFiles::linkFile(const std::string& source, const std::string& target) {
    return !fails("linkFile") && folders_.linkFile(source, target);
}

bool LoggingFiles::copyFile(const std::string& source, const std::string& target) {
    if (fails("copyFile")) {
        if (tornWrites && folders_.copyFile(source, target)) {
            tear(target);
        }
        return false;
    }
    return folders_.copyFile(source, target);
}

bool LoggingFiles::writeFile(const std::string& target, ByteView bytes) {
    if (fails("writeFile")) {
        if (tornWrites) {
            folders_.writeFile(target, bytes.first(bytes.size() / 2));
        }
        return false;
    }
    return folders_.writeFile(target, bytes);
}

bool LoggingFiles::copyPermissions(const std::string& model, const std::string& target) {
    return !fails("copyPermissions") && folders_.copyPermissions(model, target);
}

bool LoggingFiles::replaceable(const std::string& path) {
    return !fails("replaceable") && folders_.replaceable(path);
}

bool LoggingFiles::overwrite(const std::string& source, const std::string& target) {
    if (fails("overwrite")) {
        if (tornWrites) {
            // The first half of the source over the start of the target.
            const auto whole = folders_.readFile(source);
            // Done through savegame_ on the target; seek(1) is the start, so the source's first
            // half lands over the target's first bytes and the rest of the target stays.
            if (whole && savegame_.open(target) &&
                savegame_.openForWriting() == WriteAccess::Granted && savegame_.seek(1)) {
                savegame_.write(ByteView(*whole).first(whole->size() / 2));
            }
            // This also closes whatever savegame_ had open before.
            savegame_.closeAll();
        }
        return false;
    }
    return folders_.overwrite(source, target);
}

bool LoggingFiles::writable(const std::string& path) {
    return !fails("writable") && folders_.writable(path);
}

std::optional<std::vector<Byte>> LoggingFiles::readFile(const std::string& path) {
    return fails("readFile") ? std::nullopt : folders_.readFile(path);
}

bool LoggingFiles::syncFile(const std::string& path) {
    return !fails("syncFile") && folders_.syncFile(path);
}

bool LoggingFiles::replaceFile(const std::string& from, const std::string& to) {
    return !fails("replaceFile") && folders_.replaceFile(from, to);
}

bool LoggingFiles::syncFolderOf(const std::string& path) {
    return !fails("syncFolderOf") && folders_.syncFolderOf(path);
}

bool LoggingFiles::removeFile(const std::string& path) {
    return !fails("removeFile") && folders_.removeFile(path);
}

bool LoggingFiles::makeFolder(const std::string& path) {
    return !fails("makeFolder") && folders_.makeFolder(path);
}

std::optional<std::vector<std::string>> LoggingFiles::listFolder(const std::string& path) {
    return fails("listFolder") ? std::nullopt : folders_.listFolder(path);
}

Session::Session() {
    // Set before Form_Load runs on the editor.
    editor.backups.folder = Utf8(backupDir.path());
    Form_Load(editor);
}

bool Session::load(const std::string& path) {
    // laden_Click runs before the file is opened; the result is that of OeffneSpielstand.
    laden_Click(editor);
    return OeffneSpielstand(editor, path);
}

bool Session::save() {
    return speichern_Click(editor);
}

LockAttempt LoggingFiles::tryLock(const std::string& path) {
    // A refused lock gives a default LockAttempt.
    return fails("tryLock") ? LockAttempt{} : folders_.tryLock(path);
}

LockAttempt LoggingFiles::tryLockSavegame(const std::string& savegame) {
    return fails("tryLockSavegame") ? LockAttempt{} : folders_.tryLockSavegame(savegame);
}

}  // namespace pelko::testing
