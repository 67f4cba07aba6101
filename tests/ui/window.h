#pragma once
// Driving the real main window in tests: its controls by name, clicks and key presses as the
// player makes them, and a hand that closes the modal windows it opens.

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QString>
#include <QTreeWidget>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "support/files.h"
#include "ui/Form1.h"

// Readable texts in test failures.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* out) {
    *out << '{' << texts.join(QStringLiteral(", ")).toStdString() << '}';
}

namespace pelko::testing {

// A control of the window by its object name; fails the test when there is none.
template <typename T>
T& Control(QWidget& window, const QString& name) {
    T* control = window.findChild<T*>(name);
    if (!control) {
        ADD_FAILURE() << "no control " << name.toStdString();
        throw std::runtime_error("missing control");
    }
    return *control;
}

QLineEdit& Quantity(QWidget& window, int index);
QString QuantityName(int index);

// The window's language for as long as it lives ("de", "en"), German again afterwards, where
// the other tests expect it. Made before the window: its captions are set once.
class InLanguage {
public:
    explicit InLanguage(std::string_view code);
    InLanguage(const InLanguage&) = delete;
    InLanguage& operator=(const InLanguage&) = delete;
    ~InLanguage();
};

// Runs a menu item as the player would pick it.
void Choose(QWidget& window, const char* item);

// Selects every character of a line edit and types `keys` over it.
void TypeInto(QLineEdit& edit, const QString& keys);

// Double-clicks an entry of a list, by its text.
void DoubleClick(QListWidget& list, const QString& text);
void DoubleClick(QTreeWidget& tree, const QString& text);

// Files as a file manager drags them: their URLs, and the first as plain text.
std::unique_ptr<QMimeData> DraggedFiles(const QList<QUrl>& urls);

// Drags `data` onto `target` as the platform delivers it: enter, then, if that was accepted,
// drop. Says what was accepted.
struct Dragged {
    bool accepted;
    bool dropped;
};
Dragged DragOnto(QWidget& target, const QMimeData& data);

// The colour a label draws its text in.
QColor TextColour(const QLabel& label);

// What a modal window showed before it was closed.
struct ModalSeen {
    bool seen = false;
    QString title;
    QString text;
    int icon = 0;  // QMessageBox::Icon, for message boxes
    QWidget* parent = nullptr;
    std::string type;
    QStringList buttons;  // of a message box, in the order they are shown
};

// Runs `open`, which may open a modal window; closes that window and says what it showed.
ModalSeen CloseModalOpenedBy(const std::function<void()>& open);

// The same for a message box, answered by `answer` (a click on a button, a key press).
ModalSeen AnswerBoxOpenedBy(const std::function<void()>& open,
                            const std::function<void(QMessageBox&)>& answer);

// Runs `open`, answering each modal window it opens, in turn, with the next of `answers`.
// Returns how many were answered.
int AnswerModalsOf(const std::function<void()>& open,
                   std::vector<std::function<void(QWidget&)>> answers);

// An answer: a click on the button with this caption.
std::function<void(QMessageBox&)> Click(const QString& caption);

// Open file descriptors of this process that refer to `path` (on Windows: 1 while any handle to
// it is open, 0 when none is).
int OpenHandles(const std::string& path);

#ifdef PELKO_SAMPLE_SAVEGAME
// A window started in a directory that holds a copy of the sample savegame. Fixtures that need
// more put it beside the copy before calling SetUp, or change the window after it.
class SampleWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy_file(PELKO_SAMPLE_SAVEGAME, savegame);
        started_ = QDir::currentPath();
        QDir::setCurrent(QString::fromStdString(dir.path().string()));
        form = std::make_unique<Form1>();
    }
    void TearDown() override {
        form.reset();
        QDir::setCurrent(started_);
    }

    // "&Laden", then a double-click on the sample in the file list.
    void load() {
        Choose(*form, "laden");
        DoubleClick(Control<QListWidget>(*form, QStringLiteral("File1")),
                    QStringLiteral("beispiel.sav"));
        ASSERT_EQ(Control<QLabel>(*form, QStringLiteral("Label4")).text(), "Grüne Insel")
            << "the sample did not load";
    }

    TempDir dir;
    const std::string savegame = dir.file("beispiel.sav");
    std::unique_ptr<Form1> form;

private:
    QString started_;
};
#endif

}  // namespace pelko::testing
