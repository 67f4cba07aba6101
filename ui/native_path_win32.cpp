#include "ui/native_path.h"

namespace pelko {

// Names are UTF-16 here, as Qt's text is: taken over unit for unit.
std::filesystem::path NativePath(const QString& path) {
    return std::filesystem::path(path.toStdWString());
}

QString NameOf(const std::filesystem::path& path) {
    return QString::fromStdWString(path.filename().wstring());
}

// Windows hides by an attribute, not by a name.
bool IsHiddenName(const QString&) {
    return false;
}

}  // namespace pelko
