/*
 * Turns the platform's list of places into Drive entries with labels in the player's language and
 * '/' separators. DriveOf finds the entry a path belongs to: the one whose path equals it or
 * encloses it, choosing the longest when several match.
 */
#include "ui/drives.h"

#include <QDir>

#include "core/platform.h"
#include "places/places.h"
#include "ui/language.h"
#include "ui/widgets.h"

namespace pelko {
namespace {

// Matches only at a separator: "/home/a" contains "/home/a/b" but not "/home/ab". The
// trailing-slash check stops "/" from becoming "//". Case counts unless the platform's file names
// ignore it.
bool Contains(const QString& directory, const QString& path) {
    const Qt::CaseSensitivity kPathCase =
        kFileNamesIgnoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (path.compare(directory, kPathCase) == 0) {
        return true;
    }
    const QString withSeparator =
        directory.endsWith(u'/') ? directory : directory + QLatin1Char('/');
    return path.startsWith(withSeparator, kPathCase);
}

}  // namespace

QList<Drive> ListDrives() {
    QList<Drive> drives;
    for (const places::Place& place : places::ListPlaces()) {
        const QString path = QString::fromStdString(places::Utf8Of(place.path));
        drives.append({FromUtf8(CoreTexts().text(places::LabelOf(place))),
                       QDir::fromNativeSeparators(path), place.kind, FromUtf8(place.drive),
                       FromUtf8(places::Inner(place))});
    }
    return drives;
}

int DriveOf(const QList<Drive>& drives, const QString& path) {
    // Both sides are cleaned, so "/a/./b/" compares equal to "/a/b".
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path));
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < drives.size(); ++i) {
        const QString drivePath = QDir::cleanPath(QDir::fromNativeSeparators(drives[i].path));
        // The longest match wins: for "/media/x/saves", both "/" (length 1) and "/media/x" (length
        // 8) contain it, and index of "/media/x" is returned. On a tie, the earlier drive stays.
        // If nothing contains the path, the result is -1.
        if (Contains(drivePath, clean) && drivePath.size() > bestLength) {
            best = i;
            bestLength = drivePath.size();
        }
    }
    return best;
}

}  // namespace pelko
