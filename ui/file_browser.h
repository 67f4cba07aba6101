#pragma once
// The file browser: its three lists (drives, directories, savegame files), each of which only
// shows what it is told and reports what the player does, and FileBrowser, which owns them and
// wires them together (a drive change moves the directory list, a directory change moves the
// file list).

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QObject>
#include <QString>
#include <QTreeWidget>

#include "ui/drives.h"

namespace pelko {

class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent);

    // Lists the drives there are now.
    void list();
    // The directory of the selected drive.
    QString drive() const;
    // Selects the drive that holds `path` without reporting a change.
    void showDriveOf(const QString& path);
    // The folder of the first game listed: a game's own folder, else a game's Wine prefix;
    // empty when the list holds neither.
    QString firstGame() const;
    // What the closed list shows of the selected drive: its label, or when that is wider than
    // the list, the part of it that tells it from the others (ClosedLabel).
    QString closedText() const;
    // The room for the label in the closed list, in pixels.
    int labelRoom() const;

Q_SIGNALS:
    // The player picked another drive.
    void driveChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fitListToLabels();
    // Screen readers hear the drive as the list's description, which Orca speaks as it changes
    // (the list's name, which Qt makes the drive too, it passes over while arrowing).
    void describe();
    // A drive the player arrowed to in the closed list is told to screen readers at once.
    void tellDrive();

    QList<Drive> drives_;
};

// A drive's label as the closed list shows it in `width` pixels: whole when it fits; else the
// name in its brackets, which tells the games' places apart ("Steam: Cultures" of "Spielordner
// (Steam: Cultures)"), after the drive letter of a game's prefix ("c: Steam: Cultures"), so that
// a game's prefix and its folder differ too; shortened in the middle when even that is too wide.
QString ClosedLabel(const Drive& drive, const QFontMetrics& metrics, int width);

// The ancestors of the current directory up to the top of its drive, each indented below its
// parent, then the current directory's subdirectories. Opening an entry (double-click or Enter)
// moves there.
class DirList : public QTreeWidget {
    Q_OBJECT
public:
    explicit DirList(QWidget* parent);

    // With the platform's separators, as the player sees paths.
    QString path() const;
    // Moves to `path` and reports the change; false, with the list unchanged, when the
    // directory cannot be read.
    bool setPath(const QString& path);
    // The same, on the drive whose directory is `top`: the list shows no ancestor above it, so
    // that a drive deep in the home folder (a game's Wine prefix) starts at its own top.
    bool setPath(const QString& path, const QString& top);

Q_SIGNALS:
    void pathChanged();
    // The player opened an entry that cannot be read; the list stayed where it was.
    void openFailed(const QString& path);

protected:
    // Every entry is always open: no expand and collapse marks.
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}

private:
    void show(const QString& path, const QStringList& subdirectories);

    QString path_;
    QString top_;                      // the drive's directory; empty: the file system's root
    QTreeWidgetItem* here_ = nullptr;  // the entry of the current directory
};

// The names in one directory that match "*.sav", without regard to case.
class FileList : public QListWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent);

    QString path() const;  // with the platform's separators
    // False, with the list unchanged, when the directory cannot be read.
    bool setPath(const QString& path);
    // The selected name without directory; empty when none is selected.
    QString fileName() const;

Q_SIGNALS:
    // Enter on the current name (selected by it): it opens the file as a double-click does.
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString path_;
};

// The three lists as one browser: where they start, where they go when the player picks a drive
// or a directory, and the folder remembered for the next run. The lists start on the folder of a
// savegame opened from outside before they were first shown, else on the folder of the savegame
// loaded last, else on the directory the program was started in, unless that is the program's
// own folder or the player's Documents folder (a start from the desktop: a double-click on the
// program, the Start menu), which hold no savegame: then on the first game's folder the drive
// list offers, else on the Documents folder. Placing the lists and opening
// the savegame a player picks are the window's; a drive or directory that cannot be read is
// reported through unreadable() for the window to show.
class FileBrowser : public QObject {
    Q_OBJECT
public:
    // The lists become hidden children of `client`; nothing is read before they are first shown.
    explicit FileBrowser(QWidget& client);

    // The first showing reads the drives and the start folder.
    void setVisible(bool visible);
    // Reads the drives and the directory again, so that what was written since shows; nothing
    // before the lists were first shown, which reads them anyway.
    void refresh();
    // A savegame opened from outside: the lists move to `folder` with `name` selected, or start
    // there when they have not been shown yet. A folder that cannot be read leaves them where
    // they were, without a word: the loader's status says what is wrong with the file.
    void showSavegame(const QString& folder, const QString& name);
    // The folder of `savegame` is where the lists start in the next run.
    void rememberFolderOf(const QString& savegame);

    // With the platform's separators.
    QString directory() const;
    // The selected name without directory; empty when none is selected.
    QString fileName() const;

    // The keyboard focus on the file list, on the name selected in it; without one, on the
    // savegame at `savegame` when the list shows its folder, else on the first name; current
    // and selected. On the directory list when there is no name. Nothing while hidden.
    void focusFile(const QString& savegame);
    // Whether `widget` is one of the lists or inside one.
    bool contains(const QWidget* widget) const;

    FileList* const File1;
    DirList* const Dir1;
    DriveList* const Drive1;
    // Never shown: it names the drive list to screen readers, which read a list's own name
    // as its entry.
    QLabel* const driveLabel;

Q_SIGNALS:
    // A drive or directory that cannot be read, in the words the status label shows.
    void unreadable(const QString& text);

private:
    void fill();
    // The lists on `folder` and its drive, with the file `name` selected if it is there; false,
    // with the directory list where it was, when the folder cannot be read.
    bool show(const QString& folder, const QString& name);
    QString startFolder() const;
    // `message`: a text of ui/texts.h with "%1" for the path.
    void reportUnreadable(const char* message, const QString& path);

    void Drive1_Change();
    void Dir1_Change();

    QString start_;
    QString programFolder_;
    // A savegame opened from outside before the lists were first shown: its folder, where they
    // start, and its name, selected in them.
    QString openedFolder_;
    QString openedFile_;
    bool filled_ = false;
};

}  // namespace pelko
