/*
 * Wraps another FileLayer and passes each call it overrides on to that layer with the same
 * arguments, returning the result unchanged. A test layer derives from it and overrides only the
 * calls it wants to alter, reaching the wrapped layer through the protected inner_ for everything
 * else. Several calls take no path and act on whatever file the wrapped layer has open, so all
 * such state stays inside that layer.
 */
#pragma once
// A file layer that passes every operation on to another one: the base of test layers that
// change what one or two operations do.

#include "core/file_layer.h"

namespace pelko::testing {

class ForwardingFiles : public FileLayer {
public:
    // Holds a reference without owning it, so the wrapped layer must outlive this object.
    explicit ForwardingFiles(FileLayer& inner) : inner_(inner) {}

    void closeAll() override { inner_.closeAll(); }
    std::optional<std::int64_t> length(const std::string& path) override {
        return inner_.length(path);
    }
    bool open(const std::string& path) override { return inner_.open(path); }
    // read and seek take no path; they act on the file the wrapped layer's last successful open
    // selected.
    std::optional<ByteView> read(std::int64_t count) override { return inner_.read(count); }
    bool seek(std::int64_t position) override { return inner_.seek(position); }
    // The writing calls share the wrapped layer's one write target: openForWriting first, then
    // write and flush, and closeWriting at the end.
    WriteAccess openForWriting() override { return inner_.openForWriting(); }
    void closeWriting() override { inner_.closeWriting(); }
    bool write(ByteView bytes) override { return inner_.write(bytes); }
    bool flush() override { return inner_.flush(); }
    std::optional<FileStamp> stamp(const std::string& path) override { return inner_.stamp(path); }
    // Like read, openStamp takes no path and reports on the wrapped layer's open file.
    std::optional<FileStamp> openStamp() override { return inner_.openStamp(); }
    std::optional<std::string> fullPath(const std::string& path) override {
        return inner_.fullPath(path);
    }
    std::string pathKey(const std::string& full) override { return inner_.pathKey(full); }
    bool copyOpenTo(const std::string& target) override { return inner_.copyOpenTo(target); }
    bool copyFile(const std::string& source, const std::string& target) override {
        return inner_.copyFile(source, target);
    }
    bool writeFile(const std::string& target, ByteView bytes) override {
        return inner_.writeFile(target, bytes);
    }
    bool copyPermissions(const std::string& model, const std::string& target) override {
        return inner_.copyPermissions(model, target);
    }
    bool replaceable(const std::string& path) override { return inner_.replaceable(path); }
    bool overwrite(const std::string& source, const std::string& target) override {
        return inner_.overwrite(source, target);
    }
    bool writable(const std::string& path) override { return inner_.writable(path); }
    std::optional<std::vector<Byte>> readFile(const std::string& path) override {
        return inner_.readFile(path);
    }
    bool syncFile(const std::string& path) override { return inner_.syncFile(path); }
    bool replaceFile(const std::string& from, const std::string& to) override {
        return inner_.replaceFile(from, to);
    }
    bool syncFolderOf(const std::string& path) override { return inner_.syncFolderOf(path); }
    bool removeFile(const std::string& path) override { return inner_.removeFile(path); }
    bool makeFolder(const std::string& path) override { return inner_.makeFolder(path); }
    std::optional<std::vector<std::string>> listFolder(const std::string& path) override {
        return inner_.listFolder(path);
    }
    LockAttempt tryLock(const std::string& path) override { return inner_.tryLock(path); }

protected:
    // Protected so that a derived layer can call the wrapped layer itself, around or in place of
    // the forwarding it overrides.
    FileLayer& inner_;
};

}  // namespace pelko::testing
