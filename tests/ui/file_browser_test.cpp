// The file browser: drives, directories and "*.sav" files, its wiring in the window, and
// what it does with a drive or directory that cannot be read.

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyleFactory>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <memory>
#include <optional>

#include "support/files.h"
#ifndef _WIN32
#include "support/game_home.h"
#endif
#include "core/messages.h"
#include "places/places.h"
#include "ui/Form1.h"
#include "ui/directory.h"
#include "ui/drives.h"
#include "ui/file_browser.h"
#include "window.h"

namespace pelko::testing {
namespace {

namespace fs = std::filesystem;

// Writes no bytes at `path`, so a file of that name exists for the listings. Its content plays no
// part where only names are checked.
void Touch(const fs::path& path) {
    WriteBytes(path.string(), {});
}

// Turns a std::filesystem path into the QString the browser functions and widget texts use.
// Expected values are built with it so they match the browser's own texts.
QString Q(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// Overwrites `target` with the sample savegame. (With the libstdc++ of mingw-w64 here,
// copy_file's overwrite_existing fails on Windows: it takes two files on one drive for one.)
void ReplaceWithSample(const fs::path& target) {
    // The target is removed first, so copy_file never meets an existing file and needs no
    // overwrite option. Removing a path that is not there just returns false.
    fs::remove(target);
    fs::copy_file(PELKO_SAMPLE_SAVEGAME, target);
}

// Sets an environment variable for as long as it lives.
class ScopedEnvironment {
public:
    // Keeps the old value and whether the variable was set at all, so the destructor can tell an
    // empty value from an unset one.
    ScopedEnvironment(const char* name, const QString& value)
        : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
        qputenv(name, value.toLocal8Bit());
    }
    ~ScopedEnvironment() {
        // A variable that was set, even to an empty value, gets its old value back. One that was
        // not set is removed again.
        if (had_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so `name` must outlive the object. Every caller in this file
    // passes a string literal.
    const char* name_;
    QByteArray old_;
    bool had_;
};

// The name must end in ".sav" in any case and nothing after it. A bare ".sav" matches. A trailing
// space, a further suffix, a missing dot or a short "sa" do not.
TEST(SavegameName, MatchesStarDotSavWithoutRegardToCase) {
    const struct {
        const char* name;
        bool matches;
    } cases[] = {
        {"beispiel.sav", true}, {"ZWEI.SAV", true},    {"Drei.Sav", true}, {".sav", true},
        {"a.sav.bak", false},   {"sav", false},        {"a.sa", false},    {"a.savx", false},
        {"asav", false},        {"spiel.sav ", false},
    };
    for (const auto& c : cases) {
        // Streaming the name makes a failed row tell which case it was.
        EXPECT_EQ(IsSavegameName(QString::fromLatin1(c.name)), c.matches) << c.name;
    }
}

// A listing splits subdirectories from files and sorts each. A missing path and a path naming a
// file both give no result rather than an empty one.
TEST(ReadDirectory, SortsWithoutCaseAndLeavesHiddenDirectoriesOut) {
    TempDir dir;
    for (const char* name : {"beta", "Alpha", ".versteckt", "gamma"}) {
        fs::create_directory(dir.path() / name);
    }
    // ".c.sav" is expected in the files, so the leading-dot rule only drops directories, and only
    // off Windows.
    for (const char* name : {"b.sav", "A.txt", ".c.sav"}) {
        Touch(dir.path() / name);
    }
    const auto contents = ReadDirectory(Q(dir.path()));
    ASSERT_TRUE(contents);
#ifdef _WIN32
    // A leading dot hides nothing on Windows.
    EXPECT_EQ(contents->directories, (QStringList{".versteckt", "Alpha", "beta", "gamma"}));
#else
    EXPECT_EQ(contents->directories, (QStringList{"Alpha", "beta", "gamma"}));
#endif
    EXPECT_EQ(contents->files, (QStringList{".c.sav", "A.txt", "b.sav"}));
    // A path that does not exist gives an empty optional, which the caller can report.
    EXPECT_FALSE(ReadDirectory(Q(dir.path() / "fehlt")));
    // A regular file is no directory, so reading it fails the same way as a missing path.
    EXPECT_FALSE(ReadDirectory(Q(dir.path() / "b.sav")));
}

// A Wine prefix with drive letters: c: and e: are directories, x: points nowhere, and an
// entry that is no drive letter.
struct WinePrefix {
    // Links are relative to dosdevices. "x:" dangles, and "com1" is no drive letter, so only c:
    // and e: should become drives.
    WinePrefix() {
        fs::create_directories(dir.path() / "drive_c" / "Cultures");
        fs::create_directories(dir.path() / "cdrom");
        fs::create_directories(dir.path() / "dosdevices");
        fs::create_directory_symlink("../drive_c", dir.path() / "dosdevices" / "c:");
        fs::create_directory_symlink("../cdrom", dir.path() / "dosdevices" / "e:");
        fs::create_directory_symlink("../fehlt", dir.path() / "dosdevices" / "x:");
        fs::create_directory_symlink("../drive_c", dir.path() / "dosdevices" / "com1");
        Touch(dir.path() / "drive_c" / "spiel.sav");
    }
    // Resolves symlinks so expectations match paths the browser resolves, even when the temporary
    // directory itself lies behind a link.
    fs::path drive(const char* name) const { return fs::canonical(dir.path() / name); }

    // Declared before `variable`, which reads its path during construction. Members are destroyed
    // in reverse order, so WINEPREFIX is restored before the directory is removed.
    TempDir dir;
    ScopedEnvironment variable{"WINEPREFIX", Q(dir.path())};
};

// Uses a real prefix through WINEPREFIX. Only entries ending in " (Wine)" are compared, so the
// host's other mounts do not affect the result.
TEST(Drives, RootFirstThenTheWineDriveLetters) {
    const WinePrefix wine;
    const QList<Drive> drives = ListDrives();
    ASSERT_FALSE(drives.empty());
    // The root always comes first, ahead of any Wine drive.
    EXPECT_EQ(drives.front().path, "/");
    QStringList wineNames;
    for (const Drive& drive : drives) {
        if (drive.name.endsWith(" (Wine)")) {
            wineNames << drive.name;
        }
    }
    // The dangling "x:" and the non-letter "com1" must be missing. The two real drives keep their
    // letter order.
    EXPECT_EQ(wineNames, (QStringList{"c: (Wine)", "e: (Wine)"}));
    // A path below the resolved drive_c belongs to c:, so DriveOf returns that entry's index.
    const int c = DriveOf(drives, Q(wine.drive("drive_c") / "Cultures"));
    ASSERT_GE(c, 0);
    EXPECT_EQ(drives[c].name, "c: (Wine)");
}

TEST(Drives, TheDriveOfAPathIsTheDeepestThatHoldsIt) {
    const QList<Drive> drives{{"/", "/"}, {"c:", "/home/w/drive_c"}, {"usb", "/media/usb"}};
    // Rows show that matching is by whole path components. "/home/w/drive_cx" only lies under "/",
    // a trailing slash still matches "/media/usb", and a ".." that climbs out of it falls back to
    // the root.
    const struct {
        const char* path;
        int drive;
    } cases[] = {
        {"/", 0},
        {"/tmp", 0},
        {"/home/w/drive_c", 1},
        {"/home/w/drive_c/Spiele/x.sav", 1},
        {"/home/w/drive_cx", 0},
        {"/media/usb/", 2},
        {"/media/usb/../x", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DriveOf(drives, QString::fromLatin1(c.path)), c.drive) << c.path;
    }
    // When no drive holds the path, the result is -1, not 0.
    EXPECT_EQ(DriveOf({{"c:", "/home/w/drive_c"}}, "/tmp"), -1);
}

// What the closed drive list shows of a label too wide for it: the part that tells the places
// apart, the name in the brackets, and of a prefix also its drive letter; shortened in the
// middle when even that is too wide.
TEST(ClosedLabel, ShowsTheNameInTheBracketsWhenTheLabelIsTooWide) {
    using Kind = places::Place::Kind;
    // The default font's metrics feed both the widths given to ClosedLabel and the checks.
    // Expectations are therefore in that font's pixels on any platform.
    const QFontMetrics metrics{QFont()};
    // What the text needs, with the pixel a fraction may add.
    const auto width = [&metrics](const char* text) {
        return metrics.horizontalAdvance(QString::fromUtf8(text)) + 1;
    };
    // `label` is the full entry text, `drive` its drive-letter part, `inner` the bracket content,
    // and `width` the room handed to ClosedLabel. For example, room for just "Steam: Cultures"
    // expects exactly that bracket content to be shown.
    const struct {
        const char* name;
        const char* label;
        Kind kind;
        const char* drive;
        const char* inner;
        int width;
        const char* shown;  // nullptr: shortened in the middle, see below
    } kCases[] = {
        {"fits", "Spielordner (Steam: Cultures)", Kind::GameFolder, "", "Steam: Cultures",
         width("Spielordner (Steam: Cultures)"), "Spielordner (Steam: Cultures)"},
        {"a drive that fits", "c:", Kind::Drive, "c:", "", width("c:"), "c:"},
        {"a game's folder", "Spielordner (Steam: Cultures)", Kind::GameFolder, "",
         "Steam: Cultures", width("Steam: Cultures"), "Steam: Cultures"},
        {"English", "Game folder (GOG: Cultures Gold)", Kind::GameFolder, "", "GOG: Cultures Gold",
         width("GOG: Cultures Gold"), "GOG: Cultures Gold"},
        {"brackets in the name", "Spielordner (Steam: Cultures (GOG))", Kind::GameFolder, "",
         "Steam: Cultures (GOG)", width("Steam: Cultures (GOG)"), "Steam: Cultures (GOG)"},
        {"a game's prefix", "c: (Steam: Cultures)", Kind::GamePrefix, "c:", "Steam: Cultures",
         width("c: Steam: Cultures"), "c: Steam: Cultures"},
        {"Wine's own drive", "c: (Wine)", Kind::Drive, "c:", "Wine", width("c: Wine"), "c: Wine"},
        {"a game's folder too wide", "Spielordner (Steam: Cultures)", Kind::GameFolder, "",
         "Steam: Cultures", width("Steam: Cult"), nullptr},
        {"a mount point too wide", "/media/anna/USB-STICK", Kind::Drive, "/media/anna/USB-STICK",
         "", width("/media/an"), nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The drive's path stays empty. Only label, kind, drive letter and bracket content vary
        // between rows.
        const Drive drive{QString::fromUtf8(c.label),
                          {},
                          c.kind,
                          QString::fromUtf8(c.drive),
                          QString::fromUtf8(c.inner)};
        const QString shown = ClosedLabel(drive, metrics, c.width);
        // Whatever is shown, whole or shortened, must fit the room it was given.
        EXPECT_LE(metrics.horizontalAdvance(shown), c.width) << shown.toStdString();
        if (c.shown != nullptr) {
            EXPECT_EQ(shown, QString::fromUtf8(c.shown));
            continue;
        }
        // Both ends kept: where it was found, or the mount's top, and the end of the name.
        const QString label = QString::fromUtf8(c.label);
        // The shortened rows must contain the mark placed where the middle was cut out.
        EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
        // The text before the mark must be a piece of the label, so the start it keeps is real
        // text and not made up.
        EXPECT_TRUE(label.contains(shown.section(QChar(0x2026), 0, 0)));
        // For a game's folder the closing bracket is chopped off first, so the end kept must be
        // the end of the name inside the brackets. For a mount point it is the end of the whole
        // label.
        EXPECT_TRUE(label.chopped(c.kind == Kind::GameFolder ? 1 : 0)
                        .endsWith(shown.section(QChar(0x2026), 1)))
            << shown.toStdString();
        // A start with the generic folder word would look the same for every game, so it must not
        // be what is kept.
        EXPECT_FALSE(shown.startsWith(QStringLiteral("Spielordn")));
    }
}

// A window started in a directory with savegames, other files and subdirectories.
class BrowserTest : public ::testing::Test {
protected:
    // Opens the browser by choosing "laden". FirstOpeningTest skips this so that its lists are not
    // yet read.
    void SetUp() override {
        startWindow();
        Choose(*form, "laden");
    }
    // Builds two subdirectories, two savegames whose names differ in case, one other file, and a
    // savegame one level down. The working directory is switched before the window is made,
    // because the lists start there.
    void startWindow() {
        fs::create_directories(dir.path() / "Unterordner");
        fs::create_directories(dir.path() / "Leer");
        Touch(dir.path() / "beispiel.sav");
        Touch(dir.path() / "ZWEITES.SAV");
        Touch(dir.path() / "notizen.txt");
        Touch(dir.path() / "Unterordner" / "drittes.sav");
        // Saved so TearDown can restore it; tests that follow rely on the process's working
        // directory.
        started_ = QDir::currentPath();
        QDir::setCurrent(Q(dir.path()));
        form = std::make_unique<Form1>();
        form->show();
    }
    void TearDown() override {
        // The window goes before the working directory is restored. `dir`, a member, is removed
        // only after TearDown, when the fixture is destroyed.
        form.reset();
        QDir::setCurrent(started_);
    }

    // Widgets are found by object name, so these accessors stay valid when `form` is replaced by a
    // new window.
    QListWidget& files() { return Control<QListWidget>(*form, QStringLiteral("File1")); }
    QTreeWidget& directories() { return Control<QTreeWidget>(*form, QStringLiteral("Dir1")); }
    QComboBox& drives() { return Control<QComboBox>(*form, QStringLiteral("Drive1")); }
    QString status() { return Control<QLabel>(*form, QStringLiteral("Label3")).text(); }

    // Texts are read in list order, so comparing with a list also checks the sorting.
    QStringList fileNames() {
        QStringList names;
        for (int i = 0; i < files().count(); ++i) {
            names << files().item(i)->text();
        }
        return names;
    }
    QStringList subdirectories() {
        QStringList names;
        const QTreeWidgetItem* current = directories().currentItem();
        // The null check gives an empty list when the tree has no current item.
        for (int i = 0; current && i < current->childCount(); ++i) {
            names << current->child(i)->text(0);
        }
        return names;
    }

    TempDir dir;
    // Declared after `dir`, so the window is destroyed before the directory it shows is removed.
    std::unique_ptr<Form1> form;

private:
    QString started_;
};

TEST_F(BrowserTest, StartsInTheStartDirectoryListingItsSavegames) {
    // The casts give the initializer list one element type for all three widgets.
    for (QWidget* list : {static_cast<QWidget*>(&files()), static_cast<QWidget*>(&directories()),
                          static_cast<QWidget*>(&drives())}) {
        EXPECT_TRUE(list->isVisible()) << list->objectName().toStdString();
    }
    // "notizen.txt" and the savegame in the subdirectory are left out. "beispiel.sav" comes before
    // "ZWEITES.SAV" although 'Z' precedes 'b' in character codes, so sorting ignores case.
    EXPECT_EQ(fileNames(), (QStringList{"beispiel.sav", "ZWEITES.SAV"}));
    EXPECT_EQ(directories().currentItem()->text(0), Q(dir.path().filename()));
    EXPECT_EQ(subdirectories(), (QStringList{"Leer", "Unterordner"}));
    // The ancestors stand above, each one level further in.
    const QTreeWidgetItem* top = directories().topLevelItem(0);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->text(0), Q(dir.path().root_path()));  // "/", or "C:\\" on Windows
}

TEST_F(BrowserTest, OpeningADirectoryMovesBothLists) {
    // Opening a child by double-click moves the tree's current item and the file list together.
    DoubleClick(directories(), QStringLiteral("Unterordner"));
    EXPECT_EQ(directories().currentItem()->text(0), "Unterordner");
    EXPECT_EQ(fileNames(), (QStringList{"drittes.sav"}));
    // Double-clicking an ancestor shown above moves back up the same way.
    DoubleClick(directories(), Q(dir.path().filename()));
    EXPECT_EQ(fileNames(), (QStringList{"beispiel.sav", "ZWEITES.SAV"}));
    EXPECT_EQ(status(), "");
}

TEST_F(BrowserTest, ADirectoryThatCannotBeOpenedIsReportedAndTheListsStay) {
    // The directory goes after the tree listed it, so the tree still offers "Leer" but it can no
    // longer be read.
    fs::remove(dir.path() / "Leer");
    DoubleClick(directories(), QStringLiteral("Leer"));
    // The failure is reported with the full path. Neither list moves, so the user stays where the
    // last good read left them.
    EXPECT_EQ(status(), "Verzeichnis lässt sich nicht öffnen: " + Q(dir.path() / "Leer"));
    EXPECT_EQ(directories().currentItem()->text(0), Q(dir.path().filename()));
    EXPECT_EQ(fileNames(), (QStringList{"beispiel.sav", "ZWEITES.SAV"}));
}

TEST_F(BrowserTest, ReopeningKeepsThePlace) {
    DoubleClick(directories(), QStringLiteral("Unterordner"));
    // After the browser is hidden by the rules, choosing "laden" again must reopen in the same
    // subdirectory, not the start directory.
    TypeInto(Quantity(*form, 0), QStringLiteral("1"));  // the rules hide the browser
    ASSERT_TRUE(files().isHidden());
    Choose(*form, "laden");
    EXPECT_EQ(directories().currentItem()->text(0), "Unterordner");
    EXPECT_EQ(fileNames(), (QStringList{"drittes.sav"}));
}

TEST_F(BrowserTest, EveryLadenReadsTheListsAgain) {
    // Selects row 1, "ZWEITES.SAV". A new file and folder then appear on disk, and the lists do
    // not change until the next "laden".
    files().setCurrentRow(1);
    Touch(dir.path() / "neu.sav");
    fs::create_directories(dir.path() / "Neuer Ordner");
    ASSERT_EQ(fileNames(), (QStringList{"beispiel.sav", "ZWEITES.SAV"}));
    Choose(*form, "laden");
    // "neu.sav" lands between the other two, so the selection moves from row 1 to row 2. Selection
    // is kept by name, not by row.
    EXPECT_EQ(fileNames(), (QStringList{"beispiel.sav", "neu.sav", "ZWEITES.SAV"}));
    EXPECT_EQ(subdirectories(), (QStringList{"Leer", "Neuer Ordner", "Unterordner"}));
    EXPECT_EQ(files().currentItem()->text(), "ZWEITES.SAV") << "the selection stays";
    // The drive list still has a current entry after the lists are read again.
    EXPECT_GE(drives().currentIndex(), 0);
}

TEST_F(BrowserTest, EnterLoadsTheSelectedSavegameAsADoubleClick) {
    auto& path = Control<QLineEdit>(*form, QStringLiteral("Text3"));
    // With focus on the list but nothing selected, Return loads nothing and the path field keeps
    // its placeholder.
    files().setFocus();
    files().clearSelection();
    QTest::keyClick(&files(), Qt::Key_Return);
    EXPECT_EQ(path.text(), "Keine Datei geöffnet") << "nothing selected, nothing loaded";

    // The sample replaces the empty file so that loading it succeeds.
    ReplaceWithSample(dir.path() / "beispiel.sav");
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        // A successful load hides the browser, so each key's round opens it again and selects the
        // first row. Return and the keypad's Enter must both load.
        Choose(*form, "laden");
        files().setCurrentRow(0);
        QTest::keyClick(&files(), key);
        EXPECT_EQ(path.text(), Q(dir.path() / "beispiel.sav"));
        EXPECT_EQ(Control<QLabel>(*form, QStringLiteral("Label4")).text(), "Grüne Insel");
        EXPECT_TRUE(files().isHidden());
    }
}

// The browser has no button to close it: Escape does, once the help above it is closed.
TEST_F(BrowserTest, EscapeHidesTheListsAfterTheHelp) {
    // Key clicks reach widgets only in an active window, so this waits until the window manager
    // has activated it.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    auto& help = Control<QWidget>(*form, QStringLiteral("Text4"));
    for (QWidget* focus : {static_cast<QWidget*>(&files()), static_cast<QWidget*>(&directories()),
                           static_cast<QWidget*>(&drives())}) {
        SCOPED_TRACE(focus->objectName().toStdString());
        // Help is opened after the browser, so it lies above. From each of the three widgets, the
        // first Escape closes only the help and the second hides all three lists.
        Choose(*form, "laden");
        Choose(*form, "help");
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_TRUE(help.isHidden());
        EXPECT_TRUE(files().isVisible());
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_TRUE(files().isHidden());
        EXPECT_TRUE(directories().isHidden());
        EXPECT_TRUE(drives().isHidden());
    }
    Choose(*form, "laden");
    // Hiding by Escape keeps the directory, and reopening reports nothing.
    EXPECT_EQ(fileNames(), (QStringList{"beispiel.sav", "ZWEITES.SAV"})) << "the place is kept";
    EXPECT_EQ(status(), "");
}

// The drive list offers exactly what `pelko-cli places` prints, in the same order.
TEST_F(BrowserTest, TheDriveListOffersThePlaces) {
    // The list must match ListPlaces entry for entry: same count, same labels, same order, and
    // each entry's path.
    const std::vector<places::Place> places = places::ListPlaces();
    auto& list = Control<DriveList>(*form, QStringLiteral("Drive1"));
    ASSERT_EQ(list.count(), static_cast<int>(places.size()));
    // Blocks the signals so the index changes below do not open each place in the lists; only
    // drive() is read.
    const QSignalBlocker quiet(list);
    for (int i = 0; i < list.count(); ++i) {
        SCOPED_TRACE(places[i].label);
        EXPECT_EQ(list.itemText(i).toStdString(), places[i].label);
        list.setCurrentIndex(i);
        // Native separators make the comparison hold where places are given in backslash form.
        EXPECT_EQ(QDir::toNativeSeparators(list.drive()),
                  QString::fromStdString(places::Utf8Of(places[i].path)));
    }
}

// The folder of the savegame loaded last, while it is there; else the start directory.
TEST_F(BrowserTest, StartsWhereTheLastSavegameWasLoaded) {
    // Only "drittes.sav" is made a real savegame. The empty "beispiel.sav" fails to load later,
    // showing that a failed load does not change the folder remembered.
    ReplaceWithSample(dir.path() / "Unterordner" / "drittes.sav");
    DoubleClick(directories(), QStringLiteral("Unterordner"));
    DoubleClick(files(), QStringLiteral("drittes.sav"));
    ASSERT_EQ(Control<QLabel>(*form, QStringLiteral("Label4")).text(), "Grüne Insel");
    // A savegame that cannot be loaded moves nothing.
    Choose(*form, "laden");
    DoubleClick(directories(), Q(dir.path().filename()));
    DoubleClick(files(), QStringLiteral("beispiel.sav"));
    ASSERT_EQ(Control<QLabel>(*form, QStringLiteral("Label4")).text(), "unbekannt");

    // A fresh window is built with no "laden" from the old one. Opening its browser lands in the
    // folder of the last successful load, so that folder is kept beyond the window object.
    form = std::make_unique<Form1>();
    Choose(*form, "laden");
    EXPECT_EQ(directories().currentItem()->text(0), "Unterordner");
    EXPECT_EQ(fileNames(), (QStringList{"drittes.sav"}));

    // Once that folder is gone, a new window falls back to the start directory without an error in
    // the status.
    fs::remove_all(dir.path() / "Unterordner");
    form = std::make_unique<Form1>();
    Choose(*form, "laden");
    EXPECT_EQ(directories().currentItem()->text(0), Q(dir.path().filename()));
    EXPECT_EQ(status(), "");
}

// The lists are read when they are first shown, so they show what is there by then.
class FirstOpeningTest : public BrowserTest {
protected:
    // Only builds the window. Each test decides what changes before the browser is first opened.
    void SetUp() override { startWindow(); }
};

TEST_F(FirstOpeningTest, ListsASavegameWrittenAfterTheStart) {
    // Written after the window was made; it is still listed, since the lists are read on first
    // opening.
    Touch(dir.path() / "neu.sav");
    Choose(*form, "laden");
    EXPECT_EQ(fileNames(), (QStringList{"beispiel.sav", "neu.sav", "ZWEITES.SAV"}));
    EXPECT_EQ(directories().currentItem()->text(0), Q(dir.path().filename()));
    EXPECT_GE(drives().currentIndex(), 0);
}

TEST_F(FirstOpeningTest, AStartDirectoryGoneByThenIsReported) {
    const fs::path start = dir.path();
    QDir::setCurrent(QDir::tempPath());  // Windows removes no directory that is current
    // The start directory vanishes before the first opening. Its read fails, the path is reported,
    // and the file list stays empty.
    fs::remove_all(start);
    Choose(*form, "laden");
    EXPECT_EQ(status(), "Verzeichnis lässt sich nicht öffnen: " + Q(start));
    EXPECT_EQ(files().count(), 0);
}

class WineBrowserTest : public BrowserTest {
protected:
    void SetUp() override {
        // The prefix and its WINEPREFIX must exist before the window first reads the drives.
        // TearDown drops it only after the window is gone.
        wine = std::make_unique<WinePrefix>();
        BrowserTest::SetUp();
    }
    void TearDown() override {
        BrowserTest::TearDown();
        wine.reset();
    }
    void pick(const QString& name) {
        const int index = drives().findText(name);
        // A failed ASSERT here ends only this helper, not the calling test.
        ASSERT_GE(index, 0) << name.toStdString();
        drives().setCurrentIndex(index);
    }

    std::unique_ptr<WinePrefix> wine;
};

TEST_F(WineBrowserTest, PickingADriveMovesBothListsToIt) {
    // Picking c: opens the resolved drive_c, showing its folder and file, just as a double-click
    // would.
    pick(QStringLiteral("c: (Wine)"));
    EXPECT_EQ(directories().currentItem()->text(0), "drive_c");
    EXPECT_EQ(subdirectories(), (QStringList{"Cultures"}));
    EXPECT_EQ(fileNames(), (QStringList{"spiel.sav"}));
}

TEST_F(WineBrowserTest, ADriveThatCannotBeReadIsReportedAndTheListsStay) {
    const QString before = drives().currentText();
    // Removing the link's target leaves "e:" dangling. Picking it reports the drive, puts the
    // previous entry back, and leaves both lists where they were.
    fs::remove(wine->dir.path() / "cdrom");
    pick(QStringLiteral("e: (Wine)"));
    EXPECT_TRUE(status().startsWith("Laufwerk nicht bereit: ")) << status().toStdString();
    EXPECT_EQ(drives().currentText(), before);
    EXPECT_EQ(directories().currentItem()->text(0), Q(dir.path().filename()));
    EXPECT_EQ(fileNames(), (QStringList{"beispiel.sav", "ZWEITES.SAV"}));
}

#ifndef _WIN32
// A home folder with the Wine prefixes of every game launcher and none of Wine's own; the
// sample savegame lies in the Save folder of the Steam game "Cultures".
class GamePrefixBrowserTest : public BrowserTest {
protected:
    void SetUp() override {
        // The save folder and sample must exist before SetUp opens the browser, which reads the
        // places then.
        fs::create_directories(save());
        fs::copy_file(PELKO_SAMPLE_SAVEGAME, save() / "beispiel.sav");
        BrowserTest::SetUp();
    }
    fs::path save() const {
        return home.steamCultures() / "users" / "steamuser" / "Documents" / "Cultures" / "Save";
    }
    void pick(const std::string& label) {
        const int index = drives().findText(QString::fromStdString(label));
        ASSERT_GE(index, 0) << label;
        drives().setCurrentIndex(index);
    }
    // Gives the full path of the tree's current directory; the tree item shows only the last name.
    QString dirPath() { return Control<DirList>(*form, QStringLiteral("Dir1")).path(); }

    // Built before `homeVariable`, which reads its path. Both exist before SetUp, so the window
    // sees this HOME.
    GameHome home;
    ScopedEnvironment homeVariable{"HOME", Q(home.path())};
    ScopedEnvironment noWinePrefix{"WINEPREFIX", QString()};  // so ~/.wine, which is not there
};

TEST_F(GamePrefixBrowserTest, EachGamesPlaceOnceAfterTheOtherDrives) {
    // Entries whose labels start with "c: (" or "Spielordner (" count as game places. They must
    // equal the expected labels in order, and together with the rest account for every entry.
    const std::vector<GameHome::Expected> expected = home.expected();
    QStringList prefixes;
    QStringList others;
    for (int i = 0; i < drives().count(); ++i) {
        const QString text = drives().itemText(i);
        (text.startsWith("c: (") || text.startsWith("Spielordner (") ? prefixes : others) << text;
    }
    QStringList labels;
    for (const GameHome::Expected& prefix : expected) {
        labels << QString::fromStdString(prefix.label);
    }
    EXPECT_EQ(prefixes, labels);
    EXPECT_EQ(drives().count(), others.size() + labels.size());
    EXPECT_EQ(drives().itemText(0), "/");
    ASSERT_GE(drives().count(), labels.size());
    // The last entry is the last game's label, so the game places come after every other drive.
    EXPECT_EQ(drives().itemText(drives().count() - 1), labels.back()) << "not at the end";
}

TEST_F(GamePrefixBrowserTest, PickingAGameOpensItsDriveCOrFolder) {
    for (const GameHome::Expected& place : home.expected()) {
        SCOPED_TRACE(place.label);
        pick(place.label);
        // Each game's place opens at its resolved drive_c or folder, with that folder as the
        // tree's top item and no error.
        const fs::path folder = fs::canonical(place.driveC);
        EXPECT_EQ(dirPath(), Q(folder));
        EXPECT_EQ(directories().currentItem()->text(0), Q(folder.filename()));
        // The folders above drive_c would push its own folders out of sight.
        EXPECT_EQ(directories().topLevelItem(0)->text(0), Q(folder.filename()));
        EXPECT_EQ(status(), "");
    }
}

// Closed, the list keeps its own width and shows of each game's place what tells it from
// the others, not "Spielordn..." for all of them; open, every label whole.
TEST_F(GamePrefixBrowserTest, TheClosedListTellsTheGamesPlacesApart) {
    auto& list = Control<DriveList>(*form, QStringLiteral("Drive1"));
    // The closed width is taken before picking and must be unchanged after all games were picked.
    const int closed = list.width();
    QStringList shown;
    for (const GameHome::Expected& place : home.expected()) {
        SCOPED_TRACE(place.label);
        pick(place.label);
        // The closed text must fit the room for the label and may not start with the generic
        // folder word. The full label stays the entry's current text.
        const QString text = list.closedText();
        EXPECT_EQ(list.currentText(), QString::fromStdString(place.label)) << "the entry stays";
        EXPECT_LE(list.fontMetrics().horizontalAdvance(text), list.labelRoom())
            << text.toStdString();
        EXPECT_FALSE(text.startsWith(QStringLiteral("Spielordn"))) << text.toStdString();
        shown << text;
    }
    EXPECT_EQ(shown.size(), static_cast<qsizetype>(home.expected().size()));
    // removeDuplicates returns how many entries it dropped, so 0 means every game's closed text
    // differs from the others.
    EXPECT_EQ(shown.removeDuplicates(), 0) << shown.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(list.width(), closed);
    EXPECT_TRUE(list.grab().save(QStringLiteral(PELKO_ARTIFACT_DIR "/drive-list-closed.png")));
}

// However long a game's name, the open list shows it whole; the closed one keeps its width.
// (In the style of Windows, which does not widen the open list by itself.)
TEST_F(GamePrefixBrowserTest, TheOpenListIsAsWideAsItsLongestLabel) {
    // The style is created explicitly, and the test stops if this Qt build has none of that name.
    // The unique_ptr owns it, and the widgets drop it again at the end.
    const std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
    ASSERT_NE(windows, nullptr);
    drives().setStyle(windows.get());
    drives().view()->setStyle(windows.get());
    const int closed = drives().width();
    Choose(*form, "laden");
    // The widest label in the view's font must exceed the closed width, or the check below would
    // prove nothing.
    int longest = 0;
    for (int i = 0; i < drives().count(); ++i) {
        longest = std::max(longest,
                           drives().view()->fontMetrics().horizontalAdvance(drives().itemText(i)));
    }
    ASSERT_GT(longest, closed);
    drives().showPopup();
    // The open popup's viewport must be at least as wide as that label, and the screenshot is kept
    // for inspection.
    EXPECT_GE(drives().view()->viewport()->width(), longest);
    EXPECT_TRUE(drives().view()->window()->grab().save(
        QStringLiteral(PELKO_ARTIFACT_DIR "/drive-list-open.png")));
    drives().hidePopup();
    // Closing the popup leaves the closed width as it was.
    EXPECT_EQ(drives().width(), closed);
    drives().setStyle(nullptr);
    drives().view()->setStyle(nullptr);
}

// With no folder remembered, started from the desktop (in the program's own folder, as a
// double-click on it starts it, or in Documents, as the Start menu does), the lists start on
// the first game's own folder that the drive list offers, else on Documents. Started in another
// folder (from a console, a file manager), on that folder.
TEST(StartFolder, FromTheDesktopTheFirstGameElseDocuments) {
    // From is the working directory the program starts in. Where is the folder the lists must open
    // on.
    enum class From { ProgramFolder, Documents, Elsewhere };
    enum class Where { Game, Documents, Elsewhere };
    const struct {
        const char* name;
        From from;
        bool games;
        Where where;
    } kCases[] = {
        {"program_folder_with_games", From::ProgramFolder, true, Where::Game},
        {"program_folder_without_games", From::ProgramFolder, false, Where::Documents},
        {"documents_with_games", From::Documents, true, Where::Game},
        {"documents_without_games", From::Documents, false, Where::Documents},
        {"elsewhere_with_games", From::Elsewhere, true, Where::Elsewhere},
        {"elsewhere_without_games", From::Elsewhere, false, Where::Elsewhere},
    };
    const QString started = QDir::currentPath();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::optional<GameHome> games;
        TempDir noGames;
        // A home with game prefixes is built only for rows with games; otherwise an empty
        // temporary directory serves as home.
        const fs::path home = c.games ? games.emplace().path() : noGames.path();
        fs::create_directories(home / "Documents");
        TempDir elsewhere;
        ScopedEnvironment homeVariable{"HOME", Q(home)};
        ScopedEnvironment noWinePrefix{"WINEPREFIX", QString()};  // so ~/.wine, not there
        // Configuration read through XDG_CONFIG_HOME comes from the case's own home, not from the
        // account running the tests.
        ScopedEnvironment ownUserDirs{"XDG_CONFIG_HOME", Q(home / ".config")};
        QDir::setCurrent(c.from == From::ProgramFolder ? QCoreApplication::applicationDirPath()
                         : c.from == From::Documents   ? Q(home / "Documents")
                                                       : Q(elsewhere.path()));
        Form1 form;
        Choose(form, "laden");
        // Restored right after the first opening, since the start folder has been chosen by then.
        QDir::setCurrent(started);

        // Expectation defaults to the other folder; rows starting from the desktop replace it.
        fs::path expected = elsewhere.path();
        if (c.where == Where::Documents) {
            expected = home / "Documents";
        } else if (c.where == Where::Game) {
            // The first expected place labelled as a game's own folder decides the expected start,
            // resolved like the browser's paths.
            for (const GameHome::Expected& place : games->expected()) {
                if (place.label.starts_with("Spielordner (")) {
                    expected = fs::canonical(place.driveC);
                    break;
                }
            }
            // Guards the expectation: without a game's folder in the home, these rows would
            // compare against the wrong folder.
            ASSERT_NE(expected, elsewhere.path()) << "the home holds no game's own folder";
        }
        EXPECT_EQ(Control<DirList>(form, QStringLiteral("Dir1")).path(), Q(expected));
        EXPECT_EQ(Control<QLabel>(form, QStringLiteral("Label3")).text(), "");
    }
}

#ifndef _WIN32
// A name is shown as it is in either language, also one that is a word of Pelko's own: games
// called "Holz", "Beenden" and "Kapazität" in the drive list, a folder called so in the status.
TEST(WindowTexts, NamesThatAreWordsOfPelkoStayNames) {
    TempDir home;
    // Each game folder lies under Games/Heroic in a fresh home, so it shows up as a game's folder
    // in the drive list.
    for (const char* game : {"Holz", "Beenden", "Kapazit\xC3\xA4t"}) {
        fs::create_directories(home.path() / "Games" / "Heroic" / testing::Utf8Path(game));
    }
    ScopedEnvironment homeVariable{"HOME", Q(home.path())};
    ScopedEnvironment noWinePrefix{"WINEPREFIX", QString()};
    const struct {
        const char* language;
        const char* folder;  // the game folders' label without the name
        const char* status;  // with "%1" for the folder
    } kCases[] = {
        {"de", "Spielordner (Heroic: ", "Keine Sicherung möglich in %1! Nicht gespeichert."},
        {"en", "Game folder (Heroic: ", "Cannot make a backup in %1! Not saved."},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.language);
        // Switches the language for this row only; the window is built afterwards so its texts use
        // it.
        const InLanguage language(c.language);
        Form1 form;
        Choose(form, "laden");  // the drives are read when the browser first shows
        const auto& drives = Control<QComboBox>(form, QStringLiteral("Drive1"));
        QStringList listed;
        for (int i = 0; i < drives.count(); ++i) {
            listed << drives.itemText(i);
        }
        for (const char* game : {"Holz", "Beenden", "Kapazit\xC3\xA4t"}) {
            // The expected entry is the language's label prefix, the name unchanged, and a closing
            // bracket, for example "Game folder (Heroic: Holz)".
            const QString label = QString::fromUtf8(c.folder) + QString::fromUtf8(game) + u')';
            EXPECT_TRUE(listed.contains(label))
                << label.toStdString() << " in " << listed.join(u'|').toStdString();
        }
        for (const char* folder : {"/Spiele/Holz", "/Spiele/Beenden"}) {
            // The status takes the folder as a path argument. The expected text is the template
            // with "%1" replaced by the path verbatim, so neither folder name is translated.
            form.setStatus(Message(text::kNoBackupNotSaved, {PathArgument(folder)}));
            // Lets the window handle pending events before the label is read.
            QCoreApplication::processEvents();
            EXPECT_EQ(Control<QLabel>(form, QStringLiteral("Label3")).text(),
                      QString::fromUtf8(c.status).arg(QString::fromUtf8(folder)));
        }
    }
}
#endif

TEST_F(GamePrefixBrowserTest, ASavegameInASteamGameLoadsByDoubleClick) {
    // Descends from the Steam game's drive_c to its save folder one double-click at a time.
    pick("c: (Steam: Cultures)");
    for (const char* folder : {"users", "steamuser", "Documents", "Cultures", "Save"}) {
        DoubleClick(directories(), QString::fromLatin1(folder));
    }
    ASSERT_EQ(fileNames(), (QStringList{"beispiel.sav"}));
    DoubleClick(files(), QStringLiteral("beispiel.sav"));
    EXPECT_EQ(Control<QLabel>(*form, QStringLiteral("Label4")).text(), "Grüne Insel");
    // The loaded savegame's path shown is the resolved one, through the prefix's own folders.
    EXPECT_EQ(Control<QLineEdit>(*form, QStringLiteral("Text3")).text(),
              Q(fs::canonical(save()) / "beispiel.sav"));
}
#endif

}  // namespace
}  // namespace pelko::testing
