#pragma once
// The drives the drive list offers: the places of places/places.h, so that the window and
// `pelko-cli places` list the same. On Windows the drive letters and the games' folders;
// elsewhere the root of the file system, the mounted volumes, the drive letters of the Wine
// prefix and the prefixes and folders of the games in the home folder, so that a game
// installed under Wine is one click away.

#include <QList>
#include <QString>

#include "places/places.h"

namespace pelko {

struct Drive {
    QString name;  // as listed: "c:", "/", "/media/usb", "c: (Wine)", "c: (Steam: Cultures)"
    QString path;  // the directory the drive list moves to, with "/" between names
    places::Place::Kind kind = places::Place::Kind::Drive;
};

QList<Drive> ListDrives();

// The drive that holds `path`: the one with the longest path that `path` lies in; -1 if none.
int DriveOf(const QList<Drive>& drives, const QString& path);

}  // namespace pelko
