#include "support/session.h"

#include <algorithm>

#include "editor/load.h"
#include "editor/save.h"

namespace pelko::testing {

bool LoggingFiles::fails(const std::string& operation, const std::string& argument) {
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

Session::Session() {
    Form_Load(editor);
}

bool Session::load(const std::string& path) {
    laden_Click(editor);
    return OeffneSpielstand(editor, path);
}

bool Session::save() {
    return speichern_Click(editor);
}

}  // namespace pelko::testing
