#pragma once

#include <string>
#include <string_view>

namespace pelko {

// Directory and file name joined with one separator, also when the directory already ends in
// one (the top of a drive). An empty directory gives the name alone.
std::string JoinPath(std::string_view directory, std::string_view name);

// The last part of a path: what follows its last separator, or the whole path.
std::string_view FileNameOf(std::string_view path);

// The folder that holds `path`, to list or open: what comes before its file name, the last
// separator included ("/home/a.sav": "/home/"), or "." for a name without a folder.
std::string FolderOf(std::string_view path);

}  // namespace pelko
