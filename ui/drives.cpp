#include "ui/drives.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#ifndef _WIN32
#include <QFile>
#include <filesystem>

#include "sysinfo/game_prefixes.h"
#include "sysinfo/wine_prefix.h"
#endif

namespace pelko {
namespace {

#ifdef _WIN32

QList<Drive> PlatformDrives() {
    QList<Drive> drives;
    for (const QFileInfo& root : QDir::drives()) {
        drives.append({root.path().left(2).toLower(), root.path()});
    }
    return drives;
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

QString FromPath(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

QList<Drive> WineDrives() {
    QList<Drive> drives;
    for (const sysinfo::WineDrive& drive : sysinfo::WineDrives(sysinfo::DefaultWinePrefix())) {
        drives.append({QString::fromStdString(drive.letter) + QStringLiteral(" (Wine)"),
                       FromPath(drive.target)});
    }
    return drives;
}

// The c: drive of each game's own prefix: Steam, Lutris, Bottles, Heroic, PlayOnLinux.
QList<Drive> GamePrefixDrives() {
    QList<Drive> drives;
    for (const sysinfo::GamePrefix& prefix : sysinfo::FindGamePrefixes(sysinfo::HomeFolder())) {
        drives.append({QString::fromStdString(prefix.label), FromPath(prefix.driveC)});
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
    drives.append(GamePrefixDrives());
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
