/*
 * Helpers that let the UI tests drive the window as a player would. Controls are found by object
 * name, typed into over their old text and double-clicked with the full event sequence of a real
 * double-click. Drag and drop are sent as events straight to the target, and a language can be
 * switched for one scope. Modal boxes are answered by a 10 ms timer that polls for the active
 * modal widget while the opening call waits inside the modal's own event loop. OpenHandles tells,
 * per platform, whether the program still holds a file open.
 */
#include "window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "ui/language.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace pelko::testing {

// Builds the object name of a quantity field: index 3 gives "Text1(3)", the name the tests also
// pass to control() directly.
QString QuantityName(int index) {
    return QStringLiteral("Text1(%1)").arg(index);
}

// On an unknown code it records a failure and leaves the language as it was, but the destructor
// still runs.
InLanguage::InLanguage(std::string_view code) {
    const Language* language = LanguageNamed(code);
    if (language == nullptr) {
        ADD_FAILURE() << "Pelko does not speak " << code;
        return;
    }
    UseLanguage(*language);
}

// Always returns to German, not to the language active before, so tests are expected to start in
// German.
InLanguage::~InLanguage() {
    UseLanguage(German());
}

QLineEdit& Quantity(QWidget& window, int index) {
    return Control<QLineEdit>(window, QuantityName(index));
}

// Triggers the action by its object name, without opening the menu, so its handler runs as if the
// item had been chosen.
void Choose(QWidget& window, const char* item) {
    Control<QAction>(window, QString::fromLatin1(item)).trigger();
}

// Selecting everything first makes the keys replace the field's text instead of being inserted
// into it.
void TypeInto(QLineEdit& edit, const QString& keys) {
    edit.setFocus();
    edit.selectAll();
    QTest::keyClicks(&edit, keys);
}

namespace {

void DoubleClickAt(QWidget* viewport, const QRect& item) {
    // An empty rectangle means the item is not laid out where it can be clicked. ASSERT returns
    // only from this helper, so the caller goes on after the failure is recorded.
    ASSERT_FALSE(item.isEmpty());
    // The events of a real double-click: the second press comes as the double-click.
    QTest::mousePress(viewport, Qt::LeftButton, {}, item.center());
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, item.center());
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, item.center());
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, item.center());
}

}  // namespace

void DoubleClick(QListWidget& list, const QString& text) {
    const auto found = list.findItems(text, Qt::MatchExactly);
    // Exactly one exact match is required, so a name that is listed twice fails instead of
    // clicking the first one.
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    DoubleClickAt(list.viewport(), list.visualItemRect(found.front()));
}

void DoubleClick(QTreeWidget& tree, const QString& text) {
    // MatchRecursive also finds folders nested below the top level, not only the roots.
    const auto found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    tree.scrollToItem(found.front());  // deep folders reach below the list's lower edge
    DoubleClickAt(tree.viewport(), tree.visualItemRect(found.front()));
}

std::unique_ptr<QMimeData> DraggedFiles(const QList<QUrl>& urls) {
    auto data = std::make_unique<QMimeData>();
    data->setUrls(urls);
    // An empty URL list gives a drag with no text at all.
    if (!urls.isEmpty()) {
        data->setText(urls.front().toString());
    }
    return data;
}

// Returns whether the enter was accepted and whether the drop was. When the enter is refused, the
// drop is never sent and both are false, as a real drag would end there.
Dragged DragOnto(QWidget& target, const QMimeData& data) {
    const QPoint point(5, 5);
    QDragEnterEvent enter(point, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    // Starting from refused means only an explicit accept by the target counts.
    enter.setAccepted(false);
    QApplication::sendEvent(&target, &enter);
    if (!enter.isAccepted()) {
        return {false, false};
    }
    QDropEvent drop(QPointF(point), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton,
                    Qt::NoModifier);
    drop.setAccepted(false);
    QApplication::sendEvent(&target, &drop);
    return {true, drop.isAccepted()};
}

QColor TextColour(const QLabel& label) {
    return label.palette().color(QPalette::Active, QPalette::WindowText);
}

ModalSeen CloseModalOpenedBy(const std::function<void()>& open) {
    // Closes the box without pressing any of its buttons, for tests that only need to see whether
    // a box came up.
    return AnswerBoxOpenedBy(open, [](QMessageBox& box) { box.close(); });
}

std::function<void(QMessageBox&)> Click(const QString& caption) {
    // The caption must match the button's text exactly, '&' mnemonic included, so "&Ja" and not
    // "Ja".
    return [caption](QMessageBox& box) {
        for (QAbstractButton* button : box.buttons()) {
            if (button->text() == caption) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << "no button " << caption.toStdString();
        // Closing the box after the failure lets the call that opened it return instead of waiting
        // for an answer forever.
        box.close();
    };
}

// Handles the first modal window that appears, then stops polling. If no modal comes up, the
// result keeps its defaults with seen false.
ModalSeen AnswerBoxOpenedBy(const std::function<void()>& open,
                            const std::function<void(QMessageBox&)>& answer) {
    ModalSeen seen;
    QTimer watch;
    // Checks until the modal window is up; it is up as soon as `open` waits for it.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // The timer keeps firing inside the modal's local event loop, which is why polling can
        // find the box while open() has not yet returned.
        if (!modal) {
            return;
        }
        watch.stop();
        seen.seen = true;
        seen.title = modal->windowTitle();
        seen.parent = modal->parentWidget();
        seen.type = modal->metaObject()->className();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen.text = box->text();
            seen.icon = box->icon();
            // In the order the box lays them out.
            QList<QAbstractButton*> buttons = box->buttons();
            // Sorted by on-screen x, left to right, so the recorded button order is the order the
            // player sees, not the order in which they were added.
            std::sort(buttons.begin(), buttons.end(), [](const auto* a, const auto* b) {
                return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
            });
            for (const QAbstractButton* button : buttons) {
                seen.buttons << button->text();
            }
            answer(*box);
            return;
        }
        // A modal that is not a QMessageBox is recorded and closed unanswered.
        modal->close();
    });
    watch.start(10);
    open();
    return seen;
}

// Answers each modal window in turn with the next function in the list and returns how many were
// answered. Unlike AnswerBoxOpenedBy it keeps polling after the first one.
int AnswerModalsOf(const std::function<void()>& open,
                   std::vector<std::function<void(QWidget&)>> answers) {
    std::size_t next = 0;
    QWidget* answered = nullptr;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // Remembering the last modal handled stops the same window from being answered again on
        // later ticks while it is still closing.
        if (!modal || modal == answered) {
            return;
        }
        answered = modal;
        if (next < answers.size()) {
            answers[next++](*modal);
        } else {
            ADD_FAILURE() << "one modal window too many: " << modal->windowTitle().toStdString();
            modal->close();
        }
    });
    watch.start(10);
    open();
    return static_cast<int>(next);
}

#ifdef _WIN32

// Tells apart only none (0) and at least one (1), and gives -1 when the probe fails for another
// reason, such as a missing file. Several open handles still give 1.
int OpenHandles(const std::string& path) {
    // Windows lists no handles by path; but while any handle to the file is open, opening it
    // without sharing fails with a sharing violation.
    const std::wstring wide = QString::fromStdString(path).toStdWString();
    const HANDLE probe = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        CloseHandle(probe);
        return 0;
    }
    return GetLastError() == ERROR_SHARING_VIOLATION ? 1 : -1;
}

#else

int OpenHandles(const std::string& path) {
    // Throws when the path does not exist, because canonical needs an existing file.
    const auto wanted = std::filesystem::canonical(path);
    int count = 0;
    // Each entry is a descriptor of this process, as a link to what it has open. The iterator's
    // own descriptor points at this directory, so it is never counted.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        // Errors are skipped, since a descriptor can close between listing and reading.
        const auto target = std::filesystem::read_symlink(entry.path(), error);
        if (!error && target == wanted) {
            ++count;
        }
    }
    return count;
}

#endif

}  // namespace pelko::testing
