#pragma once
// The file browser's paths and names, Qt's text, as the file system takes and gives them. One
// source per system (native_path_posix.cpp, native_path_win32.cpp), chosen by the build.

#include <QString>
#include <filesystem>

namespace pelko {

std::filesystem::path NativePath(const QString& path);

// The last part of `path` (a file or folder name) as Qt's text.
QString NameOf(const std::filesystem::path& path);

// Whether a folder of this name is one the system hides from a listing by its name alone.
bool IsHiddenName(const QString& name);

}  // namespace pelko
