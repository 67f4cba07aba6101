#pragma once
// The drives the drive list offers. On Windows the drive letters. Elsewhere the root of the
// file system, the mounted volumes, the drive letters of the Wine prefix (WINEPREFIX, else
// ~/.wine), and the c: drive of every prefix that Steam, Lutris, Bottles, Heroic or
// PlayOnLinux keeps for a game, so that a game installed under Wine is one click away.

#include <QList>
#include <QString>

namespace pelko {

struct Drive {
    QString name;  // as listed: "c:", "/", "/media/usb", "c: (Wine)", "c: (Steam: Cultures)"
    QString path;  // the directory the drive list moves to
};

QList<Drive> ListDrives();

// The drive that holds `path`: the one with the longest path that `path` lies in; -1 if none.
int DriveOf(const QList<Drive>& drives, const QString& path);

}  // namespace pelko
