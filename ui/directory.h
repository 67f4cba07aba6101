#pragma once
// Reading one directory for the file browser, with an answer when it cannot be read (Qt's own
// directory listing cannot tell an unreadable directory from an empty one).

#include <QString>
#include <QStringList>
#include <optional>

namespace pelko {

struct DirectoryContents {
    QStringList directories;  // names of the subdirectories, hidden ones left out
    QStringList files;        // names of the files
};

// Both lists sorted without regard to case. Nothing when the directory cannot be read.
std::optional<DirectoryContents> ReadDirectory(const QString& path);

// Whether a file name matches the savegame pattern "*.sav", without regard to case.
bool IsSavegameName(const QString& name);

}  // namespace pelko
