// The window for a player who cannot see it: the status line as a screen reader gets it, the
// keyboard's way through loading (Ctrl+O, Enter, the first field), the help panel by keyboard,
// and the names of what has no caption. The events a screen reader hears are not raised on Qt's
// offscreen platform, which has no accessibility bridge: tests/ui/atspi/blind_player.py hears
// them over AT-SPI, from outside the real program.

#include <QAccessible>
#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "ui/Form1.h"
#include "window.h"

namespace pelko::testing {
namespace {

namespace fs = std::filesystem;

// Returns a reference, not a pointer. When Qt has no accessible interface it records the failure
// and throws, so the caller never works with a null interface.
QAccessibleInterface& Accessible(QWidget& widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
    if (accessible == nullptr) {
        ADD_FAILURE() << "no accessible interface for " << widget.objectName().toStdString();
        throw std::runtime_error("no accessible interface");
    }
    return *accessible;
}

// The Name text is what a screen reader announces for the widget. It is read through Qt's
// accessibility layer, not from the widget's own text.
QString Spoken(QWidget& widget) {
    return Accessible(widget).text(QAccessible::Name);
}

// The sample savegame twice, "beispiel.sav" and "zweites.sav", in the folder the window
// started in; the window shown and active, as the keyboard needs it.
class ScreenReaderTest : public SampleWindowTest {
protected:
    void SetUp() override {
        // The copy is made before the base SetUp, so zweites.sav already sits beside the sample
        // when the window starts.
        fs::copy_file(PELKO_SAMPLE_SAVEGAME, dir.file("zweites.sav"));
        SampleWindowTest::SetUp();
        showActive();
    }
    // Key clicks go to the application's focus widget, which only an active window has. The ASSERT
    // returns from this helper, and the callers go on after the failure is recorded.
    void showActive() {
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // A new window, with nothing loaded.
    void restart() {
        // The new window is built before the old one is destroyed by the assignment.
        form = std::make_unique<Form1>();
        showActive();
    }

    // Looks the control up by object name; the default type serves tests that only compare focus
    // or call setFocus.
    template <typename T = QWidget>
    T& control(const char* name) {
        return Control<T>(*form, QString::fromLatin1(name));
    }
    QLabel& status() { return control<QLabel>("Label3"); }
    QListWidget& files() { return control<QListWidget>("File1"); }
    QPlainTextEdit& help() { return control<QPlainTextEdit>("Text4"); }
    static QWidget* focus() { return QApplication::focusWidget(); }
    // Sends the key to whatever holds the focus, as a keyboard would, so each test sees where
    // focus has really moved.
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(focus(), static_cast<Qt::Key>(key), modifiers);
    }
    void tickTimer() {
        auto& timer = control<QTimer>("Timer1");
        // A timer event with the timer's own id makes QTimer emit timeout at once, without waiting
        // out its interval.
        QTimerEvent tick(timer.timerId());
        QCoreApplication::sendEvent(&timer, &tick);
    }
};

TEST_F(ScreenReaderTest, TheStatusIsANotificationNamedByItsMessage) {
    EXPECT_EQ(Accessible(status()).role(), QAccessible::Notification);
    EXPECT_EQ(Spoken(status()), "");
    // The cases share one window and run in order: the load comes first so there is something to
    // save, and the timer case comes last to blank the save message.
    const struct {
        const char* name;
        std::function<void()> act;
        std::function<bool(const QString&)> expected;
    } kCases[] = {
        {"load", [this] { load(); },
         [](const QString& text) { return text.endsWith(" Bytes gelesen ( Ich habe fertig!)"); }},
        {"save",
         [this] {
             TypeInto(Quantity(*form, 1), QStringLiteral("7"));
             Choose(*form, "speichern");
         },
         [](const QString& text) { return text == "Spielstand wurde gespeichert."; }},
        {"blanked by the timer", [this] { tickTimer(); },
         [](const QString& text) { return text.isEmpty(); }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        c.act();
        EXPECT_TRUE(c.expected(status().text())) << status().text().toStdString();
        // The spoken name must follow every change of the visible text, including the blanking to
        // empty.
        EXPECT_EQ(Spoken(status()), status().text());
    }
}

TEST_F(ScreenReaderTest, LadenPutsTheFocusOnTheSavegameLoadedLastElseOnTheFirst) {
    const struct {
        const char* loadedBefore;  // nullptr: none
        const char* focused;
    } kCases[] = {{nullptr, "beispiel.sav"}, {"zweites.sav", "zweites.sav"}};
    // The cases share one window: the first opens the list with nothing loaded yet, and the second
    // loads zweites.sav and then opens the list again.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.focused);
        if (c.loadedBefore != nullptr) {
            Choose(*form, "laden");
            DoubleClick(files(), QString::fromLatin1(c.loadedBefore));
            ASSERT_TRUE(files().isHidden());
        }
        // Ctrl+O is pressed from a button, so the test sees the focus move into the list rather
        // than already being there.
        control("Command1").setFocus();
        press(Qt::Key_O, Qt::ControlModifier);
        ASSERT_FALSE(files().isHidden());
        EXPECT_EQ(focus(), &files());
        ASSERT_NE(files().currentItem(), nullptr);
        EXPECT_EQ(files().currentItem()->text(), c.focused);
        EXPECT_TRUE(files().currentItem()->isSelected());
    }
}

// No fixture here: the folder holds only a subfolder and no savegame, and it becomes the working
// directory before the window is built, since the window starts in the current folder.
TEST(ScreenReaderEmptyFolder, LadenPutsTheFocusOnTheFoldersWhenNoSavegameIsThere) {
    TempDir dir;
    fs::create_directory(dir.path() / "Unterordner");
    const QString started = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(dir.path().string()));
    {
        Form1 form;
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        Choose(form, "laden");
        EXPECT_EQ(QApplication::focusWidget(), &Control<QWidget>(form, QStringLiteral("Dir1")));
    }
    QDir::setCurrent(started);
}

TEST_F(ScreenReaderTest, EnterOrADoubleClickLoadsTheCurrentSavegameAndTheFirstFieldTakesTheFocus) {
    const struct {
        const char* name;
        const char* file;
        std::function<void(QListWidget&)> open;
    } kCases[] = {
        {"Return", "zweites.sav",
         [](QListWidget& list) { QTest::keyClick(&list, Qt::Key_Return); }},
        {"Enter", "beispiel.sav", [](QListWidget& list) { QTest::keyClick(&list, Qt::Key_Enter); }},
        {"double-click", "zweites.sav",
         [](QListWidget& list) { DoubleClick(list, QStringLiteral("zweites.sav")); }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        restart();  // a load over a loaded savegame says "Noch nicht gespeichert!"
        Choose(*form, "laden");
        // Current, as an arrow key leaves it, but not selected.
        const QModelIndex row =
            files().model()->index(files().row(files().findItems(c.file, Qt::MatchExactly)[0]), 0);
        // Clear makes the row current and removes every selection, so Enter and the double-click
        // must act on the current row, not on a selected one.
        files().selectionModel()->setCurrentIndex(row, QItemSelectionModel::Clear);
        ASSERT_FALSE(files().currentItem()->isSelected());
        c.open(files());
        // Text3 holds the path of the loaded savegame, so its end names the file that was opened.
        EXPECT_TRUE(control<QLineEdit>("Text3").text().endsWith(c.file))
            << control<QLineEdit>("Text3").text().toStdString();
        EXPECT_TRUE(status().text().endsWith(" Bytes gelesen ( Ich habe fertig!)"))
            << status().text().toStdString();
        // The first field in the Tab order: Bier, the first good of the grid.
        EXPECT_EQ(focus(), &Quantity(*form, 0));
    }
}

// The expected next controls show where the help sits in the Tab order, between Picture1 before it
// and Text3 after it. Each case ends with Escape, so the next one starts with the help closed.
TEST_F(ScreenReaderTest, F1PutsTheFocusIntoTheReadOnlyHelpAndTabLeavesIt) {
    const struct {
        const char* name;
        Qt::Key key;
        const char* next;
    } kCases[] = {{"Tab", Qt::Key_Tab, "Text3"}, {"Shift+Tab", Qt::Key_Backtab, "Picture1"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Quantity(*form, 3).setFocus();
        press(Qt::Key_F1);
        ASSERT_FALSE(help().isHidden());
        ASSERT_EQ(focus(), &help());
        const QString text = help().toPlainText();
        // Typing and Delete leave the text unchanged, since the panel is read-only.
        QTest::keyClicks(&help(), QStringLiteral("xy"));
        press(Qt::Key_Delete);
        EXPECT_EQ(help().toPlainText(), text) << "typed into the help";
        press(c.key);
        EXPECT_EQ(focus(), &control(c.next));
        EXPECT_FALSE(help().isHidden()) << "the help stays open beside the focus";
        press(Qt::Key_Escape);
        EXPECT_TRUE(help().isHidden());
    }
}

TEST_F(ScreenReaderTest, ClosingTheHelpGivesTheFocusBackToWhereItWas) {
    const struct {
        const char* name;
        const char* before;
        std::function<void(QPlainTextEdit&)> close;
    } kCases[] = {
        {"Escape", "Text1(3)",
         [](QPlainTextEdit& panel) { QTest::keyClick(&panel, Qt::Key_Escape); }},
        {"Escape", "Command2",
         [](QPlainTextEdit& panel) { QTest::keyClick(&panel, Qt::Key_Escape); }},
        {"click", "Text2",
         [](QPlainTextEdit& panel) {
             // A click inside the panel's text area closes it as Escape does.
             QTest::mouseClick(panel.viewport(), Qt::LeftButton, {}, {200, 300});
         }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.name) + " from " + c.before);
        control(c.before).setFocus();
        press(Qt::Key_F1);
        ASSERT_EQ(focus(), &help());
        c.close(help());
        EXPECT_TRUE(help().isHidden());
        EXPECT_EQ(focus(), &control(c.before));
    }
}

TEST_F(ScreenReaderTest, SpaceAndEnterOnTheTreeOpenAndCloseTheHelpAsAClickDoes) {
    // Each key opens the help from the tree and closes it again, so every round starts with the
    // help closed.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        QWidget& tree = control("Picture1");
        tree.setFocus();
        press(key);
        ASSERT_FALSE(help().isHidden());
        EXPECT_EQ(focus(), &help());
        // Shift+Tab from the help lands on the tree, as
        // F1PutsTheFocusIntoTheReadOnlyHelpAndTabLeavesIt also expects.
        press(Qt::Key_Backtab);  // back onto the tree, the help still open
        ASSERT_EQ(focus(), &tree);
        press(key);
        EXPECT_TRUE(help().isHidden());
        EXPECT_EQ(focus(), &tree);
    }
}

// As GTK's menus give them, which AT-SPI clients read: mnemonic; path from the menu bar; shortcut.
TEST_F(ScreenReaderTest, MenuItemsGiveTheirKeys) {
    // Each keys string is mnemonic, then the path of mnemonics from the menu bar, then the
    // shortcut, left empty when there is none. For example "l;<Alt>d:l;<Control>o" means l, then
    // Alt+D followed by l, then Ctrl+O.
    const struct {
        const char* item;
        const char* keys;
    } kCases[] = {
        {"laden", "l;<Alt>d:l;<Control>o"},
        {"neuladen", "n;<Alt>d:n;F5"},
        {"speichern", "s;<Alt>d:s;<Control>s"},
        {"zurueckholen", "z;<Alt>d:z;"},
        {"enden", "b;<Alt>d:b;"},
        {"help", "h;<Alt>i:h;F1"},
        {"about", "a;<Alt>i:a;"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.item);
        auto& item = Control<QAction>(*form, QString::fromLatin1(c.item));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&item);
        ASSERT_NE(accessible, nullptr);
        ASSERT_NE(accessible->actionInterface(), nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::MenuItem);
        // The name is the item text with the '&' mnemonic markers removed.
        EXPECT_EQ(accessible->text(QAccessible::Name), item.text().remove(u'&'));
        const QStringList names = accessible->actionInterface()->actionNames();
        // Exactly one action, press, is offered, and the key bindings belong to it.
        ASSERT_EQ(names, QStringList{QAccessibleActionInterface::pressAction()});
        EXPECT_EQ(accessible->actionInterface()->keyBindingsForAction(names.front()),
                  QStringList{QString::fromLatin1(c.keys)});
    }
}

TEST_F(ScreenReaderTest, WhatHasNoCaptionIsNamed) {
    // The drive list's own name is its entry: a label, never shown, names the list.
    QWidget& drives = control("Drive1");
    QStringList labels;
    // Gathers the name of every interface that labels the drive list. Exactly one, "Laufwerk", is
    // expected.
    for (const auto& [label, relation] : Accessible(drives).relations(QAccessible::Label)) {
        labels << label->text(QAccessible::Name);
    }
    EXPECT_EQ(labels, QStringList{"Laufwerk"});
    EXPECT_TRUE(control("Drive1Label").isHidden());

    // The title label is spoken with a prefix that is not just its visible text. Before a load it
    // says "unbekannt", and after the load it carries the savegame's title.
    QLabel& title = control<QLabel>("Label4");
    EXPECT_EQ(Spoken(title), "Titel des Spielstands: unbekannt");
    load();
    EXPECT_EQ(Spoken(title), "Titel des Spielstands: Grüne Insel");
}

}  // namespace
}  // namespace pelko::testing
