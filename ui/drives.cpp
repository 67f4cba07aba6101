#include "ui/drives.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace pelko {
namespace {

#ifdef _WIN32

QList<Drive> PlatformDrives() {
    return DriveLetters();
}

#else

// Volumes a player may keep files on: disks and network shares, not the kernel's own.
bool IsStorage(const QStorageInfo& volume) {
    const QByteArray device = volume.device();
    const QByteArray type = volume.fileSystemType();
    return volume.isValid() && volume.isReady() && !volume.isRoot() &&
           (device.startsWith("/dev/") || type.startsWith("nfs") || type == "cifs" ||
            type == "smb3" || type == "fuseblk");
}

QList<Drive> WineDrives() {
    QString prefix = qEnvironmentVariable("WINEPREFIX");
    if (prefix.isEmpty()) {
        prefix = QDir::home().filePath(QStringLiteral(".wine"));
    }
    const QDir devices(QDir(prefix).filePath(QStringLiteral("dosdevices")));
    QList<Drive> drives;
    const QStringList names = devices.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        const QString target = QFileInfo(devices.filePath(name)).canonicalFilePath();
        if (name.size() == 2 && name[0].isLetter() && name[1] == u':' && !target.isEmpty()) {
            drives.append({name.toLower() + QStringLiteral(" (Wine)"), target});
        }
    }
    return drives;
}

QList<Drive> PlatformDrives() {
    QList<Drive> drives{{QStringLiteral("/"), QStringLiteral("/")}};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (IsStorage(volume)) {
            drives.append({volume.rootPath(), volume.rootPath()});
        }
    }
    drives.append(WineDrives());
    return drives;
}

#endif

#ifdef _WIN32
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseSensitive;
#endif

bool Contains(const QString& directory, const QString& path) {
    if (path.compare(directory, kPathCase) == 0) {
        return true;
    }
    const QString withSeparator =
        directory.endsWith(u'/') ? directory : directory + QLatin1Char('/');
    return path.startsWith(withSeparator, kPathCase);
}

}  // namespace

QList<Drive> ListDrives() {
    return PlatformDrives();
}

int DriveOf(const QList<Drive>& drives, const QString& path) {
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path));
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < drives.size(); ++i) {
        const QString drivePath = QDir::cleanPath(QDir::fromNativeSeparators(drives[i].path));
        if (Contains(drivePath, clean) && drivePath.size() > bestLength) {
            best = i;
            bestLength = drivePath.size();
        }
    }
    return best;
}

}  // namespace pelko
