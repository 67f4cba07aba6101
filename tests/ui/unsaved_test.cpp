// No edit lost without a question: "&Beenden", the menu item, the close box, loading another
// savegame and dropping one onto the window ask "Änderungen speichern?" when the fields would save
// something else than the savegame holds, and do what the answer says.

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QWindow>
#include <filesystem>
#include <memory>

#include "support/files.h"
#include "support/session.h"
#include "ui/Form1.h"
#include "window.h"

namespace pelko::testing {
namespace {

namespace fs = std::filesystem;

enum class Way { Button, Menu, CloseBox, LoadAnother, DropAnother };
enum class Edit { Quantity, CapacityAlone };

const char* Name(Way way) {
    switch (way) {
        case Way::Button:
            return "button";
        case Way::Menu:
            return "menu";
        case Way::CloseBox:
            return "close_box";
        case Way::LoadAnother:
            return "load_another";
        case Way::DropAnother:
            return "drop_another";
    }
    return "";
}

// An answer to the question, and whether the way out then goes on.
struct Answer {
    const char* name;
    std::function<void(QMessageBox&)> press;
    bool saves;
    bool goesOn;
};

const Answer kAnswers[] = {
    {"ja", Click(QStringLiteral("&Ja")), true, true},
    {"nein", Click(QStringLiteral("&Nein")), false, true},
    {"abbrechen", Click(QStringLiteral("Abbrechen")), false, false},
    {"escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, false, false},
};

// The sample savegame and a second one beside it, in a directory the window starts in.
class UnsavedTest : public SampleWindowTest {
protected:
    void SetUp() override {
        auto other = savegen::SampleOptions();
        other.title = "Zweite Insel";
        WriteBytes(dir.file("zweite.sav"), savegen::Make(other).bytes);
        SampleWindowTest::SetUp();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        ASSERT_NO_FATAL_FAILURE(load("beispiel.sav", "Grüne Insel"));
    }

    template <typename T>
    T& control(const char* name) {
        return Control<T>(*form, QString::fromLatin1(name));
    }
    QString title() { return control<QLabel>("Label4").text(); }
    // The caption as the window system shows it, with Qt's asterisk of unsaved edits.
    QString caption() { return form->windowHandle()->title(); }
    static QString Caption(bool unsaved) {
        return QStringLiteral("Pelko " PELKO_VERSION " by Tobrin") +
               (unsaved ? QStringLiteral("*") : QString());
    }
    // The status timer's 30 seconds, gone by.
    void tickTimer() {
        auto& timer = control<QTimer>("Timer1");
        QTimerEvent tick(timer.timerId());
        QCoreApplication::sendEvent(&timer, &tick);
    }

    void load(const char* name, const char* expectedTitle) {
        Choose(*form, "laden");
        DoubleClick(control<QListWidget>("File1"), QString::fromLatin1(name));
        ASSERT_EQ(title(), expectedTitle);
    }

    void edit(Edit what) {
        if (what == Edit::Quantity) {
            TypeInto(Quantity(*form, kStein), QStringLiteral("77"));
        } else {
            TypeInto(control<QLineEdit>("Text2"), QStringLiteral("401"));
        }
    }

    // The savegame as pelko-cli would save the same edit.
    Bytes savedByTheCore(Edit what) {
        TempDir other;
        const std::string twin = other.file("beispiel.sav");
        fs::copy_file(PELKO_SAMPLE_SAVEGAME, twin);
        Session session;
        EXPECT_TRUE(session.load(twin));
        if (what == Edit::Quantity) {
            session.view.setQuantity(kStein, "77");
        } else {
            session.view.setCapacity("401");
        }
        EXPECT_TRUE(session.save());
        return ReadBytes(twin);
    }

    void leave(Way way) {
        switch (way) {
            case Way::Button:
                QTest::mouseClick(&control<QPushButton>("Command1"), Qt::LeftButton);
                break;
            case Way::Menu:
                Choose(*form, "enden");
                break;
            case Way::CloseBox:
                // As the window manager closes it: a close request to the window itself.
                form->windowHandle()->close();
                break;
            case Way::LoadAnother:
                Choose(*form, "laden");
                DoubleClick(control<QListWidget>("File1"), QStringLiteral("zweite.sav"));
                break;
            case Way::DropAnother:
                DragOnto(*form, *DraggedFiles({QUrl::fromLocalFile(
                                    QString::fromStdString(dir.file("zweite.sav")))}));
                break;
        }
    }

    // Whether the way out went on: the window is gone, or the other savegame is loaded.
    bool wentOn(Way way) {
        return way == Way::LoadAnother || way == Way::DropAnother ? title() == "Zweite Insel"
                                                                  : !form->isVisible();
    }
};

struct Case {
    Edit edit;
    Way way;
    const Answer* answer;
};

std::string Name(const Case& c) {
    return std::string(c.edit == Edit::Quantity ? "quantity" : "capacity") + "_" + Name(c.way) +
           "_" + c.answer->name;
}

void PrintTo(const Case& c, std::ostream* out) {
    *out << Name(c);
}
void PrintTo(Way way, std::ostream* out) {
    *out << Name(way);
}

class Question : public UnsavedTest, public ::testing::WithParamInterface<Case> {};

TEST_P(Question, AnsweredAsThePlayerChose) {
    const Case& c = GetParam();
    const Bytes original = ReadBytes(savegame);
    edit(c.edit);
    const QString editedStein = Quantity(*form, kStein).text();
    const QString editedCapacity = control<QLineEdit>("Text2").text();
    EXPECT_EQ(caption(), Caption(true));

    const ModalSeen box = AnswerBoxOpenedBy([&] { leave(c.way); }, c.answer->press);
    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.title, "Pelko");
    EXPECT_EQ(box.text, "Änderungen speichern?");
    QStringList buttons = box.buttons;
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"&Ja", "&Nein", "Abbrechen"}));
    EXPECT_EQ(box.parent, form.get());

    EXPECT_EQ(wentOn(c.way), c.answer->goesOn);
    EXPECT_EQ(ReadBytes(savegame), c.answer->saves ? savedByTheCore(c.edit) : original);
    if (!c.answer->goesOn) {
        // Back in the window with nothing changed: the edit is still there, still open.
        EXPECT_EQ(Quantity(*form, kStein).text(), editedStein);
        EXPECT_EQ(control<QLineEdit>("Text2").text(), editedCapacity);
        EXPECT_EQ(OpenHandles(savegame), 1);
        EXPECT_EQ(caption(), Caption(true));
    } else {
        EXPECT_EQ(OpenHandles(savegame), 0);
        if (c.way == Way::LoadAnother || c.way == Way::DropAnother) {
            EXPECT_EQ(caption(), Caption(false)) << "the other savegame, as loaded";
        }
    }
}

// The caption marks unsaved edits with an asterisk, the same in every language, for as long as
// a save would write something: the status timer blanks "Noch nicht gespeichert!", but not the
// asterisk. A save or a load takes it away, and so do edits taken back.
TEST_F(UnsavedTest, TheCaptionMarksUnsavedEditsUntilTheyAreSaved) {
    const struct {
        const char* language;
        const char* no;
    } kLanguages[] = {{"de", "&Nein"}, {"en", "&No"}};
    for (const auto& l : kLanguages) {
        SCOPED_TRACE(l.language);
        form.reset();
        fs::remove(savegame);
        fs::copy_file(PELKO_SAMPLE_SAVEGAME, savegame);
        const InLanguage language(l.language);
        form = std::make_unique<Form1>();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        EXPECT_EQ(caption(), Caption(false)) << "nothing loaded";
        ASSERT_NO_FATAL_FAILURE(load("beispiel.sav", "Grüne Insel"));
        EXPECT_EQ(caption(), Caption(false));
        const QString stein = Quantity(*form, kStein).text();

        TypeInto(Quantity(*form, kStein), QStringLiteral("77"));
        EXPECT_EQ(caption(), Caption(true));
        tickTimer();
        EXPECT_EQ(control<QLabel>("Label3").text(), "");
        EXPECT_EQ(caption(), Caption(true)) << "still unsaved after the status is blanked";
        TypeInto(Quantity(*form, kStein), stein.trimmed());
        EXPECT_EQ(caption(), Caption(false)) << "taken back, nothing to save";

        TypeInto(control<QLineEdit>("Text2"), QStringLiteral("401"));
        EXPECT_EQ(caption(), Caption(true)) << "the capacity alone";
        Choose(*form, "speichern");
        EXPECT_EQ(caption(), Caption(false)) << "saved";

        TypeInto(Quantity(*form, kStein), QStringLiteral("78"));
        ASSERT_EQ(caption(), Caption(true));
        const ModalSeen box =
            AnswerBoxOpenedBy([&] { leave(Way::LoadAnother); }, Click(QString::fromUtf8(l.no)));
        EXPECT_TRUE(box.seen);
        EXPECT_EQ(title(), "Zweite Insel");
        EXPECT_EQ(caption(), Caption(false)) << "another savegame loaded";
        form.reset();
    }
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const Edit e : {Edit::Quantity, Edit::CapacityAlone}) {
        for (const Way w :
             {Way::Button, Way::Menu, Way::CloseBox, Way::LoadAnother, Way::DropAnother}) {
            for (const Answer& a : kAnswers) {
                cases.push_back({e, w, &a});
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Unsaved, Question, ::testing::ValuesIn(AllCases()),
                         [](const auto& test) { return Name(test.param); });

class NoQuestion : public UnsavedTest, public ::testing::WithParamInterface<Way> {};

// Nothing edited, or edited back: everything goes on as before, without a word.
TEST_P(NoQuestion, WhenTheFieldsHoldWhatTheFileHolds) {
    TypeInto(Quantity(*form, kStein), QStringLiteral("77"));
    TypeInto(Quantity(*form, kStein), QStringLiteral("120"));
    const ModalSeen box = CloseModalOpenedBy([&] { leave(GetParam()); });
    EXPECT_FALSE(box.seen);
    EXPECT_TRUE(wentOn(GetParam()));
}

TEST_P(NoQuestion, WhenNothingIsLoaded) {
    form = std::make_unique<Form1>();
    form->show();
    TypeInto(Quantity(*form, kStein), QStringLiteral("77"));
    const ModalSeen box = CloseModalOpenedBy([&] { leave(GetParam()); });
    EXPECT_FALSE(box.seen);
    EXPECT_TRUE(wentOn(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Unsaved, NoQuestion,
                         ::testing::Values(Way::Button, Way::Menu, Way::CloseBox, Way::LoadAnother,
                                           Way::DropAnother),
                         [](const auto& test) { return std::string(Name(test.param)); });

class FailingSave : public UnsavedTest, public ::testing::WithParamInterface<Way> {};

// The game saved over the savegame meanwhile: the save under "&Ja" is refused, and the window
// stays with the edit and says why.
TEST_P(FailingSave, UnderJaKeepsTheWindow) {
    edit(Edit::Quantity);
    auto other = savegen::SampleOptions();
    other.slots[0] = 5;
    const Bytes byTheGame = savegen::Make(other).bytes;
    WriteBytes(savegame, byTheGame);

    const ModalSeen box =
        AnswerBoxOpenedBy([&] { leave(GetParam()); }, Click(QStringLiteral("&Ja")));
    ASSERT_TRUE(box.seen);
    EXPECT_FALSE(wentOn(GetParam()));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(title(), "Grüne Insel");
    EXPECT_EQ(Quantity(*form, kStein).text(), " 77");
    EXPECT_EQ(control<QLabel>("Label3").text(),
              "Spielstand wurde inzwischen verändert. Nicht gespeichert, bitte neu laden!");
    EXPECT_EQ(ReadBytes(savegame), byTheGame);
    // The refusal goes with the next tick of the status timer; the edit stays marked.
    tickTimer();
    EXPECT_EQ(caption(), Caption(true));
}

INSTANTIATE_TEST_SUITE_P(Unsaved, FailingSave,
                         ::testing::Values(Way::Button, Way::Menu, Way::CloseBox, Way::LoadAnother,
                                           Way::DropAnother),
                         [](const auto& test) { return std::string(Name(test.param)); });

}  // namespace
}  // namespace pelko::testing
