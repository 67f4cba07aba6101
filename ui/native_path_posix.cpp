#include <QByteArray>
#include <QFile>

#include "ui/native_path.h"

namespace pelko {

// Names are bytes here; Qt reads and writes them in the locale's encoding.
std::filesystem::path NativePath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QString NameOf(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.filename().string()));
}

bool IsHiddenName(const QString& name) {
    return name.startsWith(u'.');
}

}  // namespace pelko
