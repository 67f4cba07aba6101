/*
 * Lists one directory with std::filesystem. Any error while iterating makes the whole read return
 * nothing, while an entry whose kind cannot be read is simply left out.
 */
#include "ui/directory.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "ui/native_path.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

void SortNames(QStringList& names) {
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        // std::sort is not stable, so names that differ only in case, such as "A.sav" and "a.sav",
        // may come out in either order.
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
}

}  // namespace

std::optional<DirectoryContents> ReadDirectory(const QString& path) {
    DirectoryContents contents;
    std::error_code error;
    // Iteration stops at the first error, including an error when opening the directory.
    for (fs::directory_iterator it(NativePath(path), error), end; it != end && !error;
         it.increment(error)) {
        const fs::directory_entry& entry = *it;
        const QString name = NameOf(entry.path());
        // If an entry's kind cannot be read, both checks return false and the entry is skipped; it
        // does not fail the read.
        std::error_code kindError;
        if (entry.is_directory(kindError)) {
            if (!IsHiddenName(name)) {
                contents.directories << name;
            }
        } else if (entry.is_regular_file(kindError)) {
            contents.files << name;
        }
    }
    // A read that fails partway discards the names already gathered.
    if (error) {
        return std::nullopt;
    }
    SortNames(contents.directories);
    SortNames(contents.files);
    return contents;
}

bool IsSavegameName(const QString& name) {
    return name.endsWith(QStringLiteral(".sav"), Qt::CaseInsensitive);
}

}  // namespace pelko
