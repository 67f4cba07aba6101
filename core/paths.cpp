#include "core/paths.h"

#include "core/platform.h"

namespace pelko {
namespace {

bool IsSeparator(char c) {
    return c == kPathSeparator || c == '/';
}

}  // namespace

std::string JoinPath(std::string_view directory, std::string_view name) {
    std::string path(directory);
    if (!path.empty() && !IsSeparator(path.back())) {
        path.push_back(kPathSeparator);
    }
    path += name;
    return path;
}

std::string_view FileNameOf(std::string_view path) {
    std::size_t start = path.size();
    while (start > 0 && !IsSeparator(path[start - 1])) {
        --start;
    }
    return path.substr(start);
}

std::string FolderOf(std::string_view path) {
    const std::string_view folder = path.substr(0, path.size() - FileNameOf(path).size());
    return folder.empty() ? std::string(".") : std::string(folder);
}

}  // namespace pelko
