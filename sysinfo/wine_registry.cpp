/*
 * Answers registry calls from the prefix's system.reg by rescanning the file on each open and
 * query, keeping none of its contents. openKey checks that the key, or one below it, stands in the
 * file. It then records a new handle with the key's full path in open_. queryValue scans for the
 * value under the handle's path, and closeKey drops the handle.
 */
#include "sysinfo/wine_registry.h"

#include <fstream>
#include <system_error>

#include "sysinfo/utf.h"

namespace pelko::sysinfo {
WineRegistry::WineRegistry(std::filesystem::path prefix)
    : file_(prefix.empty() ? std::filesystem::path() : prefix / "system.reg") {}

KeyScan WineRegistry::scan(const std::u16string& keyPath, const std::u16string& valueName) const {
    std::error_code error;
    // A missing or non-regular file reads as an empty registry.
    if (file_.empty() || !std::filesystem::is_regular_file(file_, error)) {
        return {};
    }
    // Opened in binary mode so that CR bytes reach the line reader, which removes them itself.
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        return {};
    }
    return ScanWineRegistry(in, keyPath, valueName);
}

RegResult WineRegistry::openKey(KeyHandle root, const std::string& path, std::uint32_t options,
                                std::uint32_t /*access*/, KeyHandle& key) {
    std::u16string parent;
    // Below the root, the parent is the path recorded when root was opened. An unknown handle is
    // refused.
    if (root != kHKeyLocalMachine) {
        const auto it = open_.find(root);
        if (it == open_.end()) {
            return kErrorInvalidHandle;
        }
        parent = it->second;
    }
    if (options != 0) {
        return kErrorInvalidParameter;
    }
    const std::optional<std::u16string> below = Utf8ToUtf16(path);
    // Empty names between separators make no key: "Software\\Wine", "\Software" and "Software\"
    // are not found.
    if (!below || below->starts_with(u'\\') || below->ends_with(u'\\') ||
        below->find(u"\\\\") != std::u16string::npos) {
        return kErrorFileNotFound;
    }
    // For example, parent "Software" and path "Wine" give "Software\Wine". An empty path opens the
    // parent again under a new handle.
    std::u16string full = parent;
    if (!full.empty() && !below->empty()) {
        full += u'\\';
    }
    full += *below;
    if (!scan(full, u"").keyFound) {
        return kErrorFileNotFound;
    }
    // Handles count up by 4 from 0x100, so two opens of one key give two handles.
    key = next_;
    next_ += 4;
    open_[key] = full;
    return kErrorSuccess;
}

RegResult WineRegistry::queryValue(KeyHandle key, const std::string& name, std::uint32_t& type,
                                   char* data, std::uint32_t& size) {
    const auto it = open_.find(key);
    if (it == open_.end()) {
        return kErrorInvalidHandle;
    }
    const std::optional<std::u16string> valueName = Utf8ToUtf16(name);
    if (!valueName) {
        return kErrorFileNotFound;
    }
    // Each query rereads the file, so a change on disk shows at once.
    const KeyScan found = scan(it->second, *valueName);
    if (!found.value) {
        return kErrorFileNotFound;
    }
    type = found.value->type;
    return HandOut(ValueAsGiven(found.value->type, found.value->bytes), data, size);
}

RegResult WineRegistry::closeKey(KeyHandle key) {
    // The root needs no closing. Any other handle succeeds only the first time it is closed.
    if (key == kHKeyLocalMachine) {
        return kErrorSuccess;
    }
    return open_.erase(key) == 1 ? kErrorSuccess : kErrorInvalidHandle;
}

}  // namespace pelko::sysinfo
