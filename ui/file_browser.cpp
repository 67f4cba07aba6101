#include "ui/file_browser.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <algorithm>

#include "core/platform.h"
#include "ui/directory.h"
#include "ui/language.h"
#include "ui/settings.h"
#include "ui/texts.h"
#include "ui/widgets.h"

namespace pelko {
namespace {

using ui_text::kDirectoryUnreadable;
using ui_text::kDriveUnreadable;

QString CleanPath(const QString& path) {
    return QDir::cleanPath(QDir(path).absolutePath());
}

// The directory and its ancestors up to `top` when it lies there, else up to the root; the
// highest first.
QStringList AncestorsOf(const QString& path, const QString& top) {
    QStringList chain;
    QDir dir(path);
    do {
        chain.prepend(dir.absolutePath());
    } while (chain.front() != top && dir.cdUp());
    return chain;
}

QString EntryName(const QString& path) {
    const QDir dir(path);
    return dir.isRoot() ? QDir::toNativeSeparators(path) : dir.dirName();
}

// Whether `a` and `b` name one folder, also through links and, on Windows, in another case.
bool SameFolder(const QString& a, const QString& b) {
    const auto real = [](const QString& path) {
        const QString canonical = QFileInfo(path).canonicalFilePath();
        return canonical.isEmpty() ? CleanPath(path) : canonical;
    };
    return real(a).compare(real(b),
                           kFileNamesIgnoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
}

// The player's Documents folder, else the home folder.
QString DocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

}  // namespace

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::currentIndexChanged, this, &DriveList::describe);
    connect(this, &QComboBox::currentIndexChanged, this, &DriveList::tellDrive);
    connect(this, &QComboBox::currentIndexChanged, this, &DriveList::driveChanged);
}

void DriveList::describe() {
    if (accessibleDescription() != currentText()) {
        setAccessibleDescription(currentText());
    }
}

void DriveList::tellDrive() {
    const int index = currentIndex();
    if (!hasFocus() || index < 0 || !QAccessible::isActive()) {
        return;
    }
    // The drive's entry in the list reports itself focused, as when the list is open: Orca
    // speaks that, while it passes over a closed list's new name and Qt 6.4 gives it no other way.
    QAbstractItemView* entries = view();
    entries->setCurrentIndex(model()->index(index, modelColumn()));
    QAccessibleEvent focus(entries, QAccessible::Focus);
    focus.setChild(index);
    QAccessible::updateAccessibility(&focus);
}

void DriveList::list() {
    const QSignalBlocker quiet(this);
    clear();
    drives_ = ListDrives();
    for (const Drive& drive : drives_) {
        addItem(drive.name);
    }
    fitListToLabels();
    describe();
}

// The closed list keeps its width; the open one shows every label whole, however long a
// game's name is. (Not every style widens it by itself.)
void DriveList::fitListToLabels() {
    QAbstractItemView* list = view();
    const QFontMetrics metrics = list->fontMetrics();
    int widest = list->sizeHintForColumn(0);
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    for (const Drive& drive : drives_) {
        widest = std::max(widest, metrics.horizontalAdvance(drive.name) + margins);
    }
    int width = widest + 2 * list->frameWidth();
    if (count() > maxVisibleItems()) {
        width += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    }
    list->setMinimumWidth(width);
}

namespace {

// `text` shortened in the middle to `width` pixels, keeping at least its first character, where
// a place's name says where it was found ("Steam", "PlayOnLinux").
QString ElideMiddle(const QString& text, const QFontMetrics& metrics, int width) {
    const QString elided = metrics.elidedText(text, Qt::ElideMiddle, width);
    if (!elided.startsWith(QChar(0x2026)) || text.size() < 2) {
        return elided;
    }
    const QString first = text.left(text.front().isHighSurrogate() ? 2 : 1);
    const QString end = metrics.elidedText(text.mid(first.size()), Qt::ElideLeft,
                                           width - metrics.horizontalAdvance(first));
    return end.size() > 1 ? first + end : elided;
}

}  // namespace

QString ClosedLabel(const Drive& drive, const QFontMetrics& metrics, int width) {
    const QString& label = drive.name;
    if (metrics.horizontalAdvance(label) <= width) {
        return label;
    }
    const QString& name = drive.inner;
    if (name.isEmpty()) {
        return ElideMiddle(label, metrics, width);
    }
    // A drive letter whole, the name in the room it leaves.
    const QString head = drive.drive.isEmpty() ? QString() : drive.drive + u' ';
    const int room = width - metrics.horizontalAdvance(head);
    return room >= metrics.horizontalAdvance(QStringLiteral("W\u2026W"))
               ? head + ElideMiddle(name, metrics, room)
               : ElideMiddle(head + name, metrics, width);
}

QString DriveList::closedText() const {
    const int index = currentIndex();
    if (index < 0 || index >= drives_.size()) {
        return currentText();
    }
    return ClosedLabel(drives_[index], fontMetrics(), labelRoom());
}

int DriveList::labelRoom() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Where the style draws the label, less the pixel it keeps free on either side.
    return style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this)
        .adjusted(1, 0, -1, 0)
        .width();
}

// As QComboBox paints itself, with the label that fits.
void DriveList::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    option.currentText = closedText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

QString DriveList::drive() const {
    const int index = currentIndex();
    return index < 0 ? QString() : drives_[index].path;
}

void DriveList::showDriveOf(const QString& path) {
    const QSignalBlocker quiet(this);
    setCurrentIndex(DriveOf(drives_, path));
    describe();
}

QString DriveList::firstGame() const {
    for (const auto kind : {places::Place::Kind::GameFolder, places::Place::Kind::GamePrefix}) {
        for (const Drive& drive : drives_) {
            if (drive.kind == kind) {
                return drive.path;
            }
        }
    }
    return {};
}

DirList::DirList(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setIndentation(fontMetrics().height());
    connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const QString target = item->data(0, Qt::UserRole).toString();
        if (target != path_ && !setPath(target)) {
            setCurrentItem(here_);
            Q_EMIT openFailed(target);
        }
    });
}

QString DirList::path() const {
    return QDir::toNativeSeparators(path_);
}

bool DirList::setPath(const QString& path) {
    return setPath(path, top_);
}

bool DirList::setPath(const QString& path, const QString& top) {
    const QString clean = CleanPath(path);
    const auto contents = ReadDirectory(clean);
    if (!contents) {
        return false;
    }
    top_ = top.isEmpty() ? QString() : CleanPath(top);
    show(clean, contents->directories);
    path_ = clean;
    Q_EMIT pathChanged();
    return true;
}

void DirList::show(const QString& path, const QStringList& subdirectories) {
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    QTreeWidgetItem* parent = nullptr;
    int level = 0;
    // Each entry tells screen readers its level, and whether it is open (the current directory
    // and those above it) or closed: every folder has the mark that makes it one that opens.
    const auto entry = [&](const QString& name, const QString& directory, const QIcon& icon) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
        item->setText(0, name);
        item->setIcon(0, icon);
        item->setData(0, Qt::UserRole, directory);
        item->setData(0, Qt::AccessibleDescriptionRole, ui_text::Tr(ui_text::kLevel).arg(level));
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        return item;
    };
    for (const QString& ancestor : AncestorsOf(path, top_)) {
        ++level;
        parent = entry(EntryName(ancestor), ancestor, open);
        parent->setExpanded(true);
    }
    ++level;
    for (const QString& name : subdirectories) {
        entry(name, QDir(path).filePath(name), closed);
    }
    here_ = parent;
    setCurrentItem(here_);
    scrollToItem(here_);
}

FileList::FileList(QWidget* parent) : QListWidget(parent) {}

QString FileList::path() const {
    return QDir::toNativeSeparators(path_);
}

bool FileList::setPath(const QString& path) {
    const QString clean = CleanPath(path);
    const auto contents = ReadDirectory(clean);
    if (!contents) {
        return false;
    }
    // Read again in the same place, the list keeps the name the player had selected.
    const QString selected = clean == path_ ? fileName() : QString();
    clear();
    for (const QString& name : contents->files) {
        if (IsSavegameName(name)) {
            addItem(name);
            if (name == selected) {
                setCurrentRow(count() - 1);
            }
        }
    }
    path_ = clean;
    return true;
}

QString FileList::fileName() const {
    const QListWidgetItem* item = currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void FileList::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && currentItem() != nullptr) {
        // The name the focus is on, whether or not a key selected it.
        currentItem()->setSelected(true);
        event->accept();
        Q_EMIT enterPressed();
        return;
    }
    QListWidget::keyPressEvent(event);
}

FileBrowser::FileBrowser(QWidget& client)
    : QObject(&client),
      File1(new FileList(&client)),
      Dir1(new DirList(&client)),
      Drive1(new DriveList(&client)),
      driveLabel(new QLabel(ui_text::Tr(ui_text::kDrivesName), &client)) {
    File1->setObjectName(QStringLiteral("File1"));
    Dir1->setObjectName(QStringLiteral("Dir1"));
    connect(Dir1, &DirList::pathChanged, this, &FileBrowser::Dir1_Change);
    connect(Dir1, &DirList::openFailed, this,
            [this](const QString& path) { reportUnreadable(kDirectoryUnreadable, path); });
    Drive1->setObjectName(QStringLiteral("Drive1"));
    File1->setAccessibleName(ui_text::Tr(ui_text::kFilesName));
    Dir1->setAccessibleName(ui_text::Tr(ui_text::kFoldersName));
    // The drive list gets no name of its own: the label names it, and its name stays the drive
    // it shows, which screen readers say (a name given here hid it).
    driveLabel->setObjectName(QStringLiteral("Drive1Label"));
    driveLabel->setBuddy(Drive1);
    driveLabel->setVisible(false);
    connect(Drive1, &DriveList::driveChanged, this, &FileBrowser::Drive1_Change);

    for (QWidget* list : {static_cast<QWidget*>(Drive1), static_cast<QWidget*>(File1),
                          static_cast<QWidget*>(Dir1)}) {
        list->setVisible(false);
    }
    // Without a folder remembered, the lists start on the directory the program was started
    // in. They are read when they are first shown: reading drives and directories would only
    // hold up the window's start.
    start_ = QDir::currentPath();
    programFolder_ = QCoreApplication::applicationDirPath();
}

void FileBrowser::setVisible(bool visible) {
    if (visible && !filled_) {
        fill();
    }
    Drive1->setVisible(visible);
    File1->setVisible(visible);
    Dir1->setVisible(visible);
}

bool FileBrowser::contains(const QWidget* widget) const {
    for (const QWidget* list :
         {static_cast<const QWidget*>(Drive1), static_cast<const QWidget*>(Dir1),
          static_cast<const QWidget*>(File1)}) {
        if (widget == list || list->isAncestorOf(widget)) {
            return true;
        }
    }
    return false;
}

void FileBrowser::fill() {
    filled_ = true;
    Drive1->list();  // first: the start may be a game's folder it lists
    const QString start = startFolder();
    if (!show(start, openedFile_)) {
        reportUnreadable(kDirectoryUnreadable, start);
    }
}

void FileBrowser::refresh() {
    if (!filled_) {
        return;
    }
    const QString here = Dir1->path();
    Drive1->list();
    Drive1->showDriveOf(here);
    if (!Dir1->setPath(here)) {
        reportUnreadable(kDirectoryUnreadable, here);
    }
}

void FileBrowser::showSavegame(const QString& folder, const QString& name) {
    if (!ReadDirectory(folder)) {
        return;
    }
    if (!filled_) {
        openedFolder_ = folder;
        openedFile_ = name;
    } else {
        show(folder, name);
    }
}

QString FileBrowser::startFolder() const {
    if (!openedFolder_.isEmpty()) {
        return openedFolder_;
    }
    const QString last = Settings().value(kLastFolder).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir()) {
        return last;
    }
    const QString documents = DocumentsFolder();
    // Started from the desktop, not in a folder of the player's choosing.
    if (SameFolder(start_, programFolder_) || SameFolder(start_, documents)) {
        const QString game = Drive1->firstGame();
        return game.isEmpty() ? documents : game;
    }
    return start_;
}

void FileBrowser::rememberFolderOf(const QString& savegame) {
    Settings().setValue(kLastFolder, QFileInfo(savegame).absolutePath());
}

bool FileBrowser::show(const QString& folder, const QString& name) {
    Drive1->showDriveOf(folder);
    if (!Dir1->setPath(folder, Drive1->drive())) {
        return false;
    }
    const auto found = File1->findItems(name, Qt::MatchExactly);
    if (!name.isEmpty() && !found.isEmpty()) {
        File1->setCurrentItem(found.front());
    }
    return true;
}

QString FileBrowser::directory() const {
    return Dir1->path();
}

QString FileBrowser::fileName() const {
    return File1->fileName();
}

void FileBrowser::focusFile(const QString& savegame) {
    if (File1->isHidden()) {
        return;
    }
    if (File1->count() == 0) {
        Dir1->setFocus(Qt::OtherFocusReason);  // no savegame here: the way to another folder
        return;
    }
    if (File1->fileName().isEmpty()) {  // else the name the player picked here last stays
        const QFileInfo info(savegame);
        const bool here = !savegame.isEmpty() && SameFolder(info.absolutePath(), File1->path());
        const auto found =
            here ? File1->findItems(info.fileName(), Qt::MatchExactly) : QList<QListWidgetItem*>();
        File1->setCurrentItem(found.isEmpty() ? File1->item(0) : found.front());
    }
    File1->currentItem()->setSelected(true);
    File1->setFocus(Qt::OtherFocusReason);
}

void FileBrowser::Drive1_Change() {
    const QString drive = Drive1->drive();
    if (!Dir1->setPath(drive, drive)) {
        reportUnreadable(kDriveUnreadable, drive);
        Drive1->showDriveOf(Dir1->path());
    }
}

void FileBrowser::Dir1_Change() {
    if (!File1->setPath(Dir1->path())) {
        reportUnreadable(kDirectoryUnreadable, Dir1->path());
    }
}

void FileBrowser::reportUnreadable(const char* message, const QString& path) {
    Q_EMIT unreadable(ui_text::Tr(message).arg(QDir::toNativeSeparators(path)));
}

}  // namespace pelko
