// The drive list of Windows: the system's drive letters (then the games' folders, which
// registry_places_test tries), and which of them holds a path written either way and in any
// case.

#include <QDir>
#include <QRegularExpression>
#include <algorithm>

#include "ui/drives.h"
#include "window.h"

namespace pelko::testing {
namespace {

TEST(DriveLetters, EveryLetterOnceAndTheCurrentDirectoryOnOne) {
    QList<Drive> drives = ListDrives();
    // The games' folders follow the letters.
    const auto games = std::find_if(drives.begin(), drives.end(), [](const Drive& drive) {
        return drive.name.startsWith(QStringLiteral("Spielordner ("));
    });
    drives.erase(games, drives.end());
    ASSERT_FALSE(drives.empty());
    const QRegularExpression letter(QStringLiteral("^[a-z]:$"));
    QStringList names;
    for (const Drive& drive : drives) {
        EXPECT_TRUE(letter.match(drive.name).hasMatch()) << drive.name.toStdString();
        EXPECT_EQ(drive.path, drive.name.toUpper() + u'/') << drive.name.toStdString();
        names << drive.name;
    }
    names.removeDuplicates();
    EXPECT_EQ(names.size(), drives.size());
    const QString current = QDir::currentPath();
    const int index = DriveOf(drives, current);
    ASSERT_GE(index, 0) << current.toStdString();
    EXPECT_EQ(drives[index].name, current.left(2).toLower());
}

TEST(DriveLetters, TheDriveOfAPathIgnoresCaseAndSeparators) {
    const QList<Drive> drives{{"c:", "C:/"}, {"d:", "D:/"}};
    const struct {
        const char* path;
        int drive;
    } cases[] = {
        {"C:\\Spiele\\Cultures\\x.sav", 0},
        {"c:/spiele", 0},
        {"C:\\", 0},
        {"d:\\", 1},
        {"D:\\Daten\\..\\x.sav", 1},
        {"E:\\x.sav", -1},
        {"\\\\server\\freigabe\\x.sav", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DriveOf(drives, QString::fromLatin1(c.path)), c.drive) << c.path;
    }
}

}  // namespace
}  // namespace pelko::testing
