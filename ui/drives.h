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
    // As listed, in the player's language: "c:", "/", "/media/usb", "c: (Wine)", "c: (Steam:
    // Cultures)", "Game folder (Steam: Cultures)".
    QString name;
    QString path;  // the directory the drive list moves to, with "/" between names
    places::Place::Kind kind = places::Place::Kind::Drive;
    // What tells it from the others when the closed list is narrow: its drive ("c:"; empty for a
    // game's folder) and what its label says in brackets ("Steam: Cultures"; empty for a drive
    // of the system).
    QString drive{};
    QString inner{};
};

QList<Drive> ListDrives();

// The drive that holds `path`: the one with the longest path that `path` lies in; -1 if none.
int DriveOf(const QList<Drive>& drives, const QString& path);

}  // namespace pelko
