#pragma once
// The three lists of the file browser: drives, directories, savegame files. Each only shows
// what it is told and reports what the player does; the main window wires them together
// (a drive change moves the directory list, a directory change moves the file list).

#include <QComboBox>
#include <QListWidget>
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

Q_SIGNALS:
    // The player picked another drive.
    void driveChanged();

private:
    void fitListToLabels();

    QList<Drive> drives_;
};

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
    // Enter on a selected name: it opens the file as a double-click does.
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString path_;
};

}  // namespace pelko
