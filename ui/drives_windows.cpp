// The drive list of Windows: the drive letters the system reports, as the player knows them.

#include <QDir>
#include <QFileInfo>

#include "ui/drives.h"

namespace pelko {

QList<Drive> DriveLetters() {
    QList<Drive> drives;
    for (const QFileInfo& root : QDir::drives()) {
        drives.append({root.path().left(2).toLower(), root.path()});
    }
    return drives;
}

}  // namespace pelko
