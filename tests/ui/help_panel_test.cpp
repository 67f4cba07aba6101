// The short help: its text character for character, and how the menu, the tree picture and a
// click into the panel open and close it.

#include <QPlainTextEdit>
#include <QTest>

#include "ui/Form1.h"
#include "ui/help_panel.h"
#include "window.h"

namespace pelko::testing {
namespace {

// Written out once more, independently of the fragments it is built from.
const std::string kExpectedHelp =
    "Danke, dass du meinen Savegame-Editor für das Aufbauspiel Cultures     -(C) 2000 Funatics "
    "Dev. GmbH- einsetzt.\r\n\r\n"
    "Zunächst musst du ein gespeichertes Spiel laden. Du findest die Spielstände  in deinem "
    "Save-Verzeichnis von Cultures. Das Programm analysiert jetzt das gespeicherte Spiel. "
    "Dieser Vorgang benötigt je nach Spielstandsgröße ca. 5 - 30 Sekunden.\r\n"
    "In das Feld Kapazität deines Hauptlagers kannst du maximal einen Wert von 65535 "
    "eintragen. Die übrigen Werte dürfen maximal so groß sein wie der Kapazitätswert deines "
    "Hauptlagers.\r\n\r\n"
    "Immer wenn du einen Lagertwert änderst, prüft das Programm, ob du dich an \r\n"
    "die oben genannten Regeln gehalten hast. Wenn du ungültige Werte eingibst, ändert das  "
    "Programm automatisch einen ungültigen Wert auf eine gültige Größe.\r\n\r\n"
    "Es gibt in Cultures einen Bonuslevel, in dem die Entwickler des Programmes vorkommen. In "
    "diesem Level gibt es kein Hauptlager, was von meinem Programm nicht erkannt wird. Ändert "
    "man jetzt die Werte, kann es zu einem Programmabsturz beim Spielen von Cultures kommen. "
    "Sicherheitshalber solltest du dir immer vor dem Ändern eines Spielstandes eine "
    "Sicherheitskopie deines Spielstandes anlegen.\r\n\r\n"
    "Dieses Hilfefenster kannst du auch aufrufen, indem du auf den Baum klickst.\r\n\r\n"
    "Viel Spaß beim Schummeln wünscht dir - Tobrin -.\r\n\r\n"
    "Zum Schließen dieser Kurzhilfe, bitte mit der Maustaste in dieses Hilfefenster klicken.";

// The text must match the expectation exactly, and it must also hold fourteen CRLF pairs and not
// end in one. The last two checks keep the count of paragraph breaks visible even if both strings
// change together.
TEST(HelpText, IsBuiltCharacterForCharacter) {
    const std::string text = HelpText();
    EXPECT_EQ(text, kExpectedHelp);
    std::size_t breaks = 0;
    // Each search resumes two characters past the last match, so a blank line ("\r\n\r\n") counts
    // as two breaks. The expected text has six of these and two single breaks: 6 × 2 + 2 = 14.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", at + 2)) {
        ++breaks;
    }
    EXPECT_EQ(breaks, 14u);
    EXPECT_FALSE(text.ends_with("\r\n"));
}

// The fixture owns one Form1, shown in SetUp. The panel is the control "Text4", and the tree
// picture is "Picture1".
class HelpPanelTest : public ::testing::Test {
protected:
    void SetUp() override { form.show(); }

    QPlainTextEdit& panel() { return Control<QPlainTextEdit>(form, QStringLiteral("Text4")); }
    QWidget& tree() { return Control<QWidget>(form, QStringLiteral("Picture1")); }
    void clickTree() { QTest::mouseClick(&tree(), Qt::LeftButton); }
    // isHidden reports whether the panel itself was hidden, whatever the state of its parents.
    bool shown() { return !panel().isHidden(); }

    // The help as the panel shows it: one paragraph per line.
    static QString Shown() { return QString::fromStdString(kExpectedHelp).replace("\r\n", "\n"); }

    Form1 form;
};

// Each click on the tree flips the panel's visibility. On the first show the panel moves from
// where it was created to 15,13 with a size of 533 by 533.
TEST_F(HelpPanelTest, TreeTogglesAndRebuildsTheHelp) {
    const QRect created = panel().geometry();
    clickTree();
    ASSERT_TRUE(shown());
    EXPECT_EQ(panel().toPlainText(), Shown());
    EXPECT_EQ(panel().geometry(), QRect(15, 13, 533, 533));
    EXPECT_NE(panel().geometry(), created);

    clickTree();
    EXPECT_FALSE(shown());
    // Overwriting the text while the panel is hidden proves that the next show writes the help
    // again rather than only unhiding the panel.
    panel().setPlainText(QStringLiteral("überschrieben"));
    clickTree();
    EXPECT_TRUE(shown());
    EXPECT_EQ(panel().toPlainText(), Shown());
}

// Unlike the tree, the menu never hides the panel. Choosing it again while the panel is shown only
// writes the help afresh.
TEST_F(HelpPanelTest, MenuShowsAndRefillsWhileShown) {
    Choose(form, "help");
    ASSERT_TRUE(shown());
    panel().setPlainText(QStringLiteral("überschrieben"));
    Choose(form, "help");
    EXPECT_TRUE(shown());
    EXPECT_EQ(panel().toPlainText(), Shown());
}

// The point 200,300 lies inside the 533 by 533 viewport. Hiding leaves the panel's geometry and
// text as they were.
TEST_F(HelpPanelTest, ClickIntoThePanelHidesItAndKeepsItsPlace) {
    Choose(form, "help");
    QTest::mouseClick(panel().viewport(), Qt::LeftButton, {}, {200, 300});
    EXPECT_FALSE(shown());
    EXPECT_EQ(panel().geometry(), QRect(15, 13, 533, 533));
    EXPECT_EQ(panel().toPlainText(), Shown());
}

// The window must be active so that the key clicks reach the focused widget.
TEST_F(HelpPanelTest, EscapeHidesItAsAClickIntoItDoes) {
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Wherever the focus is: in the panel, in a field, on a button.
    for (const char* name : {"Text4", "Text1(0)", "Command1"}) {
        QWidget& focus = Control<QWidget>(form, QString::fromLatin1(name));
        // Each round opens the help first, because the previous Escape closed it.
        Choose(form, "help");
        focus.setFocus();
        QTest::keyClick(&focus, Qt::Key_Escape);
        EXPECT_FALSE(shown()) << name;
        EXPECT_EQ(panel().toPlainText(), Shown());
    }
    // The first goods field is still at " 0", so no Escape key was typed into a field.
    EXPECT_EQ(Quantity(form, 0).text(), " 0");
}

TEST_F(HelpPanelTest, F1ShowsItWhereverTheFocusIs) {
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    for (const char* name : {"Text1(0)", "Command1", "Text2"}) {
        QWidget& focus = Control<QWidget>(form, QString::fromLatin1(name));
        focus.setFocus();
        // Overwriting the text before each F1 shows that F1 rebuilds the help from every focus
        // place.
        panel().setPlainText(QStringLiteral("überschrieben"));
        QTest::keyClick(&focus, Qt::Key_F1);
        EXPECT_TRUE(shown()) << name;
        EXPECT_EQ(panel().toPlainText(), Shown()) << name;
        // This Escape closes the panel again. ASSERT stops the loop if the panel stays open,
        // because the next round needs it hidden.
        QTest::keyClick(&focus, Qt::Key_Escape);
        ASSERT_FALSE(shown()) << name;
    }
    EXPECT_EQ(Quantity(form, 0).text(), " 0");
}

// The window is maximized and exposed so that childAt sees the controls as they are laid out.
TEST_F(HelpPanelTest, TreeStaysClickableOverTheShownPanel) {
    form.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    Choose(form, "help");
    QWidget& client = *form.centralWidget();
    const QPoint middle = tree().geometry().center();
    // Hit-testing at the centre of the tree finds the tree itself, even while the help panel is
    // shown.
    EXPECT_EQ(client.childAt(middle), &tree());
    // Any point of the panel's own area belongs to the panel, which lies in front.
    EXPECT_TRUE(panel().isAncestorOf(client.childAt(panel().geometry().center())) ||
                client.childAt(panel().geometry().center()) == &panel());
}

}  // namespace
}  // namespace pelko::testing
