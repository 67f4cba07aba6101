#pragma once
// What screen readers need beyond what Qt's widgets tell them by themselves: a status line that
// is announced at every message, and keys that act on a picture as a click does.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <functional>

namespace pelko {

// Tells Qt's accessibility how to present the status label and the menu items (below); once,
// before the first window is made.
void InstallAccessibility();

// Menu items give screen readers their keys as AT-SPI clients read them (Orca among them): the
// mnemonic, the path of mnemonics from the menu bar and the shortcut, "l;<Alt>d:l;<Control>o".
// (Qt gives the shortcut alone, "Ctrl+O", which those clients take for a path.)
QString MenuItemKeys(const QAction& item);

// A label whose text is a message for the player. To screen readers it is a notification: its
// name is the text it shows, and every message it shows is announced (a name change, and the
// showing that Orca speaks a notification at), not only read when the player looks for it.
//
// Beside it, in the same place and invisible to the eye, a status bar for screen readers that
// holds the last message shown: Orca's command that reads the status bar finds it, also once
// the label has been blanked.
class StatusLabel : public QLabel {
    Q_OBJECT
public:
    explicit StatusLabel(QWidget* parent);

    // Shows `text`; announces it unless it is empty (the status blanked).
    void showMessage(const QString& text);

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* recall_;  // the status bar that screen readers read
};

// A line edit whose value screen readers read whole. Qt 6.4 reports its text as runs of no
// length, and Orca, which builds the line it speaks from those runs, said "1" for "14" and
// nothing for "1". To them this is one run over the whole text.
// Nor do screen readers hear the selection it makes as the focus arrives before the focus
// itself: Orca spoke the selected value first, then the field's name.
class ValueEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

    // The focus is arriving: QLineEdit selects the text.
    bool focusArriving() const { return focusArriving_; }

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    bool focusArriving_ = false;
};

// The text events of `field` reach screen readers only while it has the focus. The program
// writes many fields at once (a load writes all 28); each write is several events, which a
// screen reader works through one by one, and in such a flood Orca drops the events of what
// does not have the focus: the status. A field is read whole when it gets the focus.
void QuietUnlessFocused(QWidget& field);

// Space, Enter and Return on `target` (a picture that takes the focus) do what a click does.
void OnKeyClick(QWidget& target, std::function<void()> clicked);

}  // namespace pelko
