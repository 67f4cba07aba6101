// The main window wired to the core: start-up, typing, loading, saving, filling, quitting,
// the status timer and the About dialog, driven through the real widgets.

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QWindow>
#include <filesystem>
#include <memory>

#include "core/goods.h"
#include "core/paths.h"
#include "support/files.h"
#include "support/session.h"
#include "ui/Form1.h"
#include "view_contract.h"
#include "window.h"

namespace pelko::testing {
namespace {

struct Form1Factory {
    static std::unique_ptr<EditorView> Make() { return std::make_unique<Form1>(); }
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Window, ViewContract, Form1Factory);

namespace {

const QColor kRedText(255, 0, 0);

class WindowTest : public SampleWindowTest {
protected:
    template <typename T>
    T& control(const char* name) {
        return Control<T>(*form, QString::fromLatin1(name));
    }
    QLineEdit& quantity(int index) { return Quantity(*form, index); }
    QLabel& status() { return control<QLabel>("Label3"); }

    // The sample as pelko-cli loads it: the headless view over the core.
    std::unique_ptr<Session> loadHeadless(const std::string& path) {
        auto session = std::make_unique<Session>();
        EXPECT_TRUE(session->load(path));
        return session;
    }

    void tickTimer() {
        auto& timer = Control<QTimer>(*form, QStringLiteral("Timer1"));
        QTimerEvent tick(timer.timerId());
        QCoreApplication::sendEvent(&timer, &tick);
    }
};

TEST_F(WindowTest, StartsWithEveryValueAtZeroAndNothingOpen) {
    for (int i = 0; i < kGoodsCount; ++i) {
        EXPECT_EQ(quantity(i).text(), " 0") << i;
    }
    EXPECT_EQ(control<QLineEdit>("Text2").text(), " 0");
    EXPECT_EQ(control<QLineEdit>("Text3").text(), "Keine Datei geöffnet");
    // Greyed as a disabled field, yet read-only, so that a screen reader reaches it.
    auto& path = control<QLineEdit>("Text3");
    EXPECT_TRUE(path.isReadOnly());
    EXPECT_TRUE(path.isEnabled());
    EXPECT_EQ(path.palette().color(QPalette::Active, QPalette::Text),
              path.palette().color(QPalette::Disabled, QPalette::Text));
    EXPECT_EQ(control<QLabel>("Label4").text(), "unbekannt");
    EXPECT_EQ(status().text(), "");
    for (const char* hidden : {"Drive1", "Dir1", "File1", "Text4"}) {
        EXPECT_TRUE(control<QWidget>(hidden).isHidden()) << hidden;
    }
    EXPECT_EQ(form->focusWidget(), &control<QPushButton>("Command1"));
    auto& timer = Control<QTimer>(*form, QStringLiteral("Timer1"));
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 30000);
    form->show();
    EXPECT_EQ(form->windowHandle()->title(), "Pelko " PELKO_VERSION " by Tobrin");
}

TEST_F(WindowTest, LoadingByDoubleClickShowsWhatTheCoreReads) {
    Choose(*form, "laden");
    EXPECT_FALSE(control<QWidget>("File1").isHidden());
    DoubleClick(control<QListWidget>("File1"), QStringLiteral("beispiel.sav"));

    const auto headless = loadHeadless(dir.file("beispiel.sav"));
    for (int i = 0; i < kGoodsCount; ++i) {
        EXPECT_EQ(quantity(i).text().toStdString(), headless->view.quantity(i)) << i;
    }
    EXPECT_EQ(control<QLineEdit>("Text2").text().toStdString(), headless->view.capacity());
    EXPECT_EQ(control<QLineEdit>("Text3").text().toStdString(),
              JoinPath(dir.path().string(), "beispiel.sav"));
    EXPECT_EQ(control<QLabel>("Label4").text(), "Grüne Insel");
    EXPECT_EQ(status().text().toStdString(), headless->view.status);
    EXPECT_EQ(TextColour(status()), QApplication::palette().color(QPalette::ButtonText));
    for (const char* list : {"Drive1", "Dir1", "File1"}) {
        EXPECT_TRUE(control<QWidget>(list).isHidden()) << list;
    }
}

TEST_F(WindowTest, TypingRunsTheRulesAndStopsAtSixCharacters) {
    ASSERT_NO_FATAL_FAILURE(load());
    Choose(*form, "laden");
    TypeInto(control<QLineEdit>("Text2"), QStringLiteral("12345678"));
    EXPECT_EQ(control<QLineEdit>("Text2").text(), "123456");
    // Typing hides the browser at once; the keys 6 and 7 would make a seventh character.
    TypeInto(quantity(0), QStringLiteral("1234567"));
    EXPECT_EQ(quantity(0).text(), " 12345");
    EXPECT_EQ(control<QLineEdit>("Text2").text(), " 65535");
    EXPECT_TRUE(control<QWidget>("File1").isHidden());
    EXPECT_EQ(status().text(), "Noch nicht gespeichert!");
    EXPECT_EQ(TextColour(status()), kRedText);

    // A refused key changes nothing, so it runs no change handling and raises no notice.
    tickTimer();
    QTest::keyClick(&quantity(0), Qt::Key_9);
    EXPECT_EQ(quantity(0).text(), " 12345");
    EXPECT_EQ(status().text(), "");
    QTest::keyClick(&quantity(0), Qt::Key_Backspace);
    EXPECT_EQ(quantity(0).text(), " 1234");
    EXPECT_EQ(status().text(), "Noch nicht gespeichert!");
}

TEST_F(WindowTest, LadenExemptsTheNextChangeFromTheNotice) {
    ASSERT_NO_FATAL_FAILURE(load());
    // Typing over the last digit leaves the field in its final form: one change handling.
    QLineEdit& field = quantity(4);
    const auto typeLastDigit = [&field](const QString& digit) {
        field.setFocus();
        field.setSelection(1, 1);
        QTest::keyClicks(&field, digit);
        ASSERT_EQ(field.text(), " " + digit);
    };
    typeLastDigit(QStringLiteral("4"));
    EXPECT_EQ(status().text(), "Noch nicht gespeichert!");

    tickTimer();
    Choose(*form, "laden");
    typeLastDigit(QStringLiteral("5"));
    EXPECT_EQ(status().text(), "");
    typeLastDigit(QStringLiteral("6"));
    EXPECT_EQ(status().text(), "Noch nicht gespeichert!");
}

TEST_F(WindowTest, SavingWritesWhatPelkoCliWrites) {
    TempDir other;
    const std::string twin = other.file("beispiel.sav");
    std::filesystem::copy_file(PELKO_SAMPLE_SAVEGAME, twin);
    const auto headless = loadHeadless(twin);
    headless->view.setQuantity(3, "7");
    headless->view.setCapacity("500");
    ASSERT_TRUE(headless->save());

    ASSERT_NO_FATAL_FAILURE(load());
    TypeInto(control<QLineEdit>("Text2"), QStringLiteral("500"));
    TypeInto(quantity(3), QStringLiteral("7"));
    Choose(*form, "speichern");
    EXPECT_EQ(status().text(), "Spielstand wurde gespeichert.");
    EXPECT_EQ(TextColour(status()), kRedText);
    EXPECT_EQ(ReadBytes(savegame), ReadBytes(twin));
    EXPECT_NE(ReadBytes(savegame), ReadBytes(PELKO_SAMPLE_SAVEGAME));
}

TEST_F(WindowTest, SavingWithoutASavegameShowsTheCriticalBox) {
    const ModalSeen box = CloseModalOpenedBy([&] { Choose(*form, "speichern"); });
    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.text, "Keine Datei geöffnet");
    EXPECT_EQ(box.title, "Achtung");
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.parent, form.get());
}

TEST_F(WindowTest, FillingSetsEveryQuantityToTheCapacity) {
    ASSERT_NO_FATAL_FAILURE(load());
    QTest::mouseClick(&control<QPushButton>("Command2"), Qt::LeftButton);
    for (int i = 0; i < kGoodsCount; ++i) {
        EXPECT_EQ(quantity(i).text(), " 400") << i;
    }
}

TEST_F(WindowTest, BothQuitCommandsCloseTheSavegameAndTheWindow) {
    for (const bool fromMenu : {false, true}) {
        SCOPED_TRACE(fromMenu ? "menu item enden" : "button Command1");
        form = std::make_unique<Form1>();
        form->show();
        ASSERT_NO_FATAL_FAILURE(load());
        ASSERT_EQ(OpenHandles(savegame), 1);
        if (fromMenu) {
            Choose(*form, "enden");
        } else {
            QTest::mouseClick(&control<QPushButton>("Command1"), Qt::LeftButton);
        }
        EXPECT_EQ(OpenHandles(savegame), 0);
        EXPECT_FALSE(form->isVisible());
    }
}

TEST_F(WindowTest, CtrlOShowsTheBrowserAndCtrlSSaves) {
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_FALSE(control<QWidget>("File1").isHidden());
    DoubleClick(control<QListWidget>("File1"), QStringLiteral("beispiel.sav"));
    ASSERT_EQ(control<QLabel>("Label4").text(), "Grüne Insel");

    TypeInto(quantity(3), QStringLiteral("7"));
    const auto before = ReadBytes(savegame);
    QTest::keyClick(&quantity(3), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(status().text(), "Spielstand wurde gespeichert.");
    EXPECT_NE(ReadBytes(savegame), before);
    // Saved: quitting asks nothing.
    const ModalSeen box = CloseModalOpenedBy([&] { Choose(*form, "enden"); });
    EXPECT_FALSE(box.seen);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(WindowTest, TimerTickBlanksTheStatusInRed) {
    ASSERT_NO_FATAL_FAILURE(load());
    ASSERT_NE(status().text(), "");
    tickTimer();
    EXPECT_EQ(status().text(), "");
    EXPECT_EQ(TextColour(status()), kRedText);
}

TEST_F(WindowTest, AboutOpensModallyOverTheWindow) {
    form->show();
    const ModalSeen about = CloseModalOpenedBy([&] { Choose(*form, "about"); });
    ASSERT_TRUE(about.seen);
    EXPECT_EQ(about.type, "pelko::frmAbout");
    EXPECT_EQ(about.title, "About Pelko");
    EXPECT_EQ(about.parent, form.get());
    EXPECT_EQ(quantity(0).text(), " 0");
}

// "1.000" in the capacity field reads as 1: saving asks before it cuts the goods, in a box
// titled "Pelko" whose default is "&Nein", and "&Nein" leaves file and fields alone.
TEST_F(WindowTest, AsksBeforeTheCapacityCutsGoods) {
    form->show();
    ASSERT_NO_FATAL_FAILURE(load());
    const Bytes original = ReadBytes(savegame);
    const QString holz = quantity(9).text();
    TypeInto(control<QLineEdit>("Text2"), QStringLiteral("1.000"));
    for (const char* answer : {"&Nein", "&Ja"}) {
        SCOPED_TRACE(answer);
        QString defaultButton;
        const ModalSeen box = AnswerBoxOpenedBy([&] { Choose(*form, "speichern"); },
                                                [&](QMessageBox& question) {
                                                    defaultButton =
                                                        question.defaultButton()->text();
                                                    Click(QString::fromUtf8(answer))(question);
                                                });
        EXPECT_EQ(box.title, "Pelko");
        EXPECT_TRUE(box.text.startsWith("Die Kapazität 1 kürzt ")) << box.text.toStdString();
        EXPECT_TRUE(box.text.endsWith(" Waren. Trotzdem speichern?"));
        EXPECT_EQ(box.buttons, (QStringList{"&Ja", "&Nein"}));
        EXPECT_EQ(defaultButton, "&Nein");
        if (std::string(answer) == "&Nein") {
            EXPECT_EQ(ReadBytes(savegame), original);
            EXPECT_EQ(control<QLineEdit>("Text2").text(), "1.000");
            EXPECT_EQ(quantity(9).text(), holz);
        }
    }
    EXPECT_EQ(status().text(), "Spielstand wurde gespeichert.");
    EXPECT_EQ(quantity(9).text(), " 1");
}

// The player's keys: "1.000" in the capacity (a thousand as Germans write it, which reads as
// 1; "1,000" in English), then any goods field, which makes the rules cut every good to 1 on
// screen, then Ctrl+S. Nothing on screen lies above the capacity any more, but the savegame
// holds 25 goods above it (of its 26 that are not empty, one holds 1): the save asks all the
// same, "&Nein" by default, and "&Nein" writes nothing and says so.
TEST_F(WindowTest, AsksAlsoWhenTheRulesHaveCutTheGoodsOnScreen) {
    const struct {
        const char* language;
        const char* capacity;
        const char* question;
        const char* no;
        const char* yes;
        const char* notSaved;  // after "&Nein"
        const char* saved;
    } kCases[] = {
        {"de", "1.000", "Die Kapazität 1 kürzt 25 Waren. Trotzdem speichern?", "&Nein", "&Ja",
         "Nicht gespeichert.", "Spielstand wurde gespeichert."},
        {"en", "1,000", "A capacity of 1 will reduce 25 goods to 1. Save anyway?", "&No", "&Yes",
         "Not saved.", "Savegame saved."},
    };
    constexpr int kHolz = 9;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.language);
        std::filesystem::remove(savegame);
        std::filesystem::copy_file(PELKO_SAMPLE_SAVEGAME, savegame);
        const InLanguage language(c.language);
        form = std::make_unique<Form1>();
        form->show();
        ASSERT_NO_FATAL_FAILURE(load());
        const Bytes original = ReadBytes(savegame);
        // Ctrl+S as the player presses it, into the window that has the keyboard.
        const auto ctrlS = [&] {
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
            QTest::keyClick(&quantity(kHolz), Qt::Key_S, Qt::ControlModifier);
        };

        TypeInto(control<QLineEdit>("Text2"), QString::fromUtf8(c.capacity));
        TypeInto(quantity(kHolz), QStringLiteral("250"));
        int cut = 0;
        for (int i = 0; i < kGoodsCount; ++i) {
            cut += quantity(i).text() == " 1" ? 1 : 0;
        }
        ASSERT_EQ(cut, 26) << "the rules cut every good but the empty one on screen";

        for (const char* answer : {c.no, c.yes}) {
            SCOPED_TRACE(answer);
            QString defaultButton;
            const ModalSeen box = AnswerBoxOpenedBy(ctrlS, [&](QMessageBox& question) {
                defaultButton = question.defaultButton()->text();
                Click(QString::fromUtf8(answer))(question);
            });
            ASSERT_TRUE(box.seen) << "saved without asking";
            EXPECT_EQ(box.text, QString::fromUtf8(c.question));
            EXPECT_EQ(defaultButton, QString::fromUtf8(c.no));
            if (std::string_view(answer) == c.no) {
                EXPECT_EQ(ReadBytes(savegame), original);
                EXPECT_EQ(status().text(), QString::fromUtf8(c.notSaved));
            }
        }
        EXPECT_EQ(status().text(), QString::fromUtf8(c.saved));
        EXPECT_NE(ReadBytes(savegame), original);
        // Saved once, the savegame holds what the screen shows: the next save asks nothing.
        const ModalSeen again = CloseModalOpenedBy(ctrlS);
        EXPECT_FALSE(again.seen);
        form.reset();
    }
}

// A correction beeps and the status says in one line what became of the field and why, in the
// player's language; the next change that corrects nothing brings the notice back.
TEST_F(WindowTest, TheStatusSaysWhatTheRulesCorrected) {
    constexpr int kHolz = 9;
    const struct {
        const char* language;
        const char* atMost;    // Holz typed as 500 with the capacity 400
        const char* digits;    // Holz typed as abc
        const char* capacity;  // the capacity typed as 70000, then Holz
        const char* thousand;  // the capacity typed as a thousand, then Holz
        const char* cutGoods;  // what that says
        const char* notSaved;
    } kCases[] = {
        {"de", "Holz: höchstens 400 (Kapazität)", "Holz: nur Ziffern", "Kapazität: höchstens 65535",
         "1.000", "25 Waren: höchstens 1 (Kapazität)", "Noch nicht gespeichert!"},
        {"en", "Wood: at most 400 (capacity)", "Wood: digits only", "Capacity: at most 65535",
         "1,000", "25 goods: at most 1 (capacity)", "Not saved yet!"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.language);
        const InLanguage language(c.language);
        form = std::make_unique<Form1>();
        ASSERT_NO_FATAL_FAILURE(load());
        QLineEdit& holz = quantity(kHolz);

        TypeInto(holz, QStringLiteral("500"));
        EXPECT_EQ(holz.text(), " 400");
        EXPECT_EQ(status().text(), QString::fromUtf8(c.atMost));
        EXPECT_EQ(TextColour(status()), kRedText);
        TypeInto(holz, QStringLiteral("7"));
        EXPECT_EQ(status().text(), QString::fromUtf8(c.notSaved));

        TypeInto(holz, QStringLiteral("abc"));
        EXPECT_EQ(holz.text(), " 0");
        EXPECT_EQ(status().text(), QString::fromUtf8(c.digits));

        TypeInto(control<QLineEdit>("Text2"), QStringLiteral("70000"));
        TypeInto(holz, QStringLiteral("8"));
        EXPECT_EQ(control<QLineEdit>("Text2").text(), " 65535");
        EXPECT_EQ(status().text(), QString::fromUtf8(c.capacity));

        TypeInto(control<QLineEdit>("Text2"), QString::fromUtf8(c.thousand));
        // 9 in Holz, cut to 1 with the 24 others above 1.
        TypeInto(holz, QStringLiteral("9"));
        EXPECT_EQ(status().text(), QString::fromUtf8(c.cutGoods));
        tickTimer();
        EXPECT_EQ(status().text(), "");
        form.reset();
    }
}

}  // namespace
}  // namespace pelko::testing
