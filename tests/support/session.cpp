#include "support/session.h"

#include <algorithm>

#include "editor/load.h"
#include "editor/save.h"

namespace pelko::testing {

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
        return entry == operation || entry.starts_with(operation + " ");
    }));
}

void LoggingFiles::closeAll() {
    if (!fails("closeAll")) {
        inner_.closeAll();
    }
}

std::optional<std::int64_t> LoggingFiles::length(const std::string& path) {
    return fails("length") ? std::nullopt : inner_.length(path);
}

bool LoggingFiles::open(const std::string& path) {
    return !fails("open") && inner_.open(path);
}

std::optional<ByteView> LoggingFiles::read(std::int64_t count) {
    return fails("read", std::to_string(count)) ? std::nullopt : inner_.read(count);
}

bool LoggingFiles::seek(std::int64_t position) {
    return !fails("seek", std::to_string(position)) && inner_.seek(position);
}

WriteAccess LoggingFiles::openForWriting() {
    return fails("openForWriting") ? WriteAccess::Failed : inner_.openForWriting();
}

void LoggingFiles::closeWriting() {
    if (!fails("closeWriting")) {
        inner_.closeWriting();
    }
}

bool LoggingFiles::write(ByteView bytes) {
    if (fails("write", std::to_string(bytes.size()))) {
        if (tornWrites) {
            inner_.write(bytes.first(bytes.size() / 2));
        }
        return false;
    }
    return inner_.write(bytes);
}

bool LoggingFiles::flush() {
    return !fails("flush") && inner_.flush();
}

std::optional<FileStamp> LoggingFiles::stamp(const std::string& path) {
    return fails("stamp") ? std::nullopt : inner_.stamp(path);
}

std::optional<FileStamp> LoggingFiles::openStamp() {
    return fails("openStamp") ? std::nullopt : inner_.openStamp();
}

std::optional<std::string> LoggingFiles::fullPath(const std::string& path) {
    return fails("fullPath") ? std::nullopt : inner_.fullPath(path);
}

std::string LoggingFiles::pathKey(const std::string& full) {
    // Neither logged nor failed: it only spells a name, without asking the disk.
    return inner_.pathKey(full);
}

void LoggingFiles::tear(const std::string& target) {
    if (const auto whole = inner_.readFile(target); whole && inner_.removeFile(target)) {
        inner_.writeFile(target, ByteView(*whole).first(whole->size() / 2));
    }
}

bool LoggingFiles::copyOpenTo(const std::string& target) {
    if (fails("copyOpenTo")) {
        if (tornWrites && inner_.copyOpenTo(target)) {
            tear(target);
        }
        return false;
    }
    return inner_.copyOpenTo(target);
}

bool LoggingFiles::copyFile(const std::string& source, const std::string& target) {
    if (fails("copyFile")) {
        if (tornWrites && inner_.copyFile(source, target)) {
            tear(target);
        }
        return false;
    }
    return inner_.copyFile(source, target);
}

bool LoggingFiles::writeFile(const std::string& target, ByteView bytes) {
    if (fails("writeFile")) {
        if (tornWrites) {
            inner_.writeFile(target, bytes.first(bytes.size() / 2));
        }
        return false;
    }
    return inner_.writeFile(target, bytes);
}

bool LoggingFiles::copyPermissions(const std::string& model, const std::string& target) {
    return !fails("copyPermissions") && inner_.copyPermissions(model, target);
}

bool LoggingFiles::replaceable(const std::string& path) {
    return !fails("replaceable") && inner_.replaceable(path);
}

bool LoggingFiles::overwrite(const std::string& source, const std::string& target) {
    if (fails("overwrite")) {
        if (tornWrites) {
            // The first half of the source over the start of the target.
            const auto whole = inner_.readFile(source);
            if (whole && inner_.open(target) && inner_.openForWriting() == WriteAccess::Granted &&
                inner_.seek(1)) {
                inner_.write(ByteView(*whole).first(whole->size() / 2));
            }
            inner_.closeAll();
        }
        return false;
    }
    return inner_.overwrite(source, target);
}

bool LoggingFiles::writable(const std::string& path) {
    return !fails("writable") && inner_.writable(path);
}

std::optional<std::vector<Byte>> LoggingFiles::readFile(const std::string& path) {
    return fails("readFile") ? std::nullopt : inner_.readFile(path);
}

bool LoggingFiles::syncFile(const std::string& path) {
    return !fails("syncFile") && inner_.syncFile(path);
}

bool LoggingFiles::replaceFile(const std::string& from, const std::string& to) {
    return !fails("replaceFile") && inner_.replaceFile(from, to);
}

bool LoggingFiles::syncFolderOf(const std::string& path) {
    return !fails("syncFolderOf") && inner_.syncFolderOf(path);
}

bool LoggingFiles::removeFile(const std::string& path) {
    return !fails("removeFile") && inner_.removeFile(path);
}

bool LoggingFiles::makeFolder(const std::string& path) {
    return !fails("makeFolder") && inner_.makeFolder(path);
}

std::optional<std::vector<std::string>> LoggingFiles::listFolder(const std::string& path) {
    return fails("listFolder") ? std::nullopt : inner_.listFolder(path);
}

Session::Session() {
    editor.backups.folder = Utf8(backupDir.path());
    Form_Load(editor);
}

bool Session::load(const std::string& path) {
    laden_Click(editor);
    return OeffneSpielstand(editor, path);
}

bool Session::save() {
    return speichern_Click(editor);
}

LockAttempt LoggingFiles::tryLock(const std::string& path) {
    return fails("tryLock") ? LockAttempt{} : inner_.tryLock(path);
}

}  // namespace pelko::testing
