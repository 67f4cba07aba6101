// Form1 as the editor's view: the operations the core and the rules work through.

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "core/messages.h"
#include "ui/Form1.h"
#include "ui/accessibility.h"
#include "ui/colours.h"
#include "ui/dates.h"
#include "ui/file_browser.h"
#include "ui/language.h"
#include "ui/layout.h"
#include "ui/texts.h"
#include "ui/typing_limit.h"
#include "ui/widgets.h"

namespace pelko {

std::string Form1::quantity(int index) const {
    return quantityText_.at(static_cast<std::size_t>(index)).toStdString();
}

void Form1::setQuantity(int index, std::string_view text) {
    QString& known = quantityText_.at(static_cast<std::size_t>(index));
    const QString written = FromUtf8(text);
    if (written == known) {
        return;
    }
    known = written;
    showResultLater();
    quantityChanged(index);
}

void Form1::setQuantityMaxLength(int index, int length) {
    Text1Limit.at(index)->setLimit(length);
}

std::string Form1::capacity() const {
    return capacityText_.toStdString();
}

void Form1::setCapacity(std::string_view text) {
    const QString written = FromUtf8(text);
    if (written != capacityText_) {
        capacityText_ = written;
        showResultLater();
        if (changeDepth_ == 0) {
            showUnsaved();
        }
    }
}

// A path and a savegame's title are the player's, never translated; what stands in their place
// when there is none is the core's, and reads back as the core wrote it.
std::string Form1::path() const {
    const std::string shown = Text3->text().toStdString();
    return shown == CoreTexts()(text::kNoFile) ? std::string(text::kNoFile) : shown;
}

void Form1::setPath(std::string_view text) {
    Text3->setText(FromUtf8(text == text::kNoFile ? CoreTexts()(text) : text));
}

void Form1::setStatus(const Message& message) {
    status_ = message;
    statusPending_ = true;
    showResultLater();
}

// The status within the label's two lines, and only where it can be read: right of the help
// panel while that covers the label's start. A folder in it is shortened in the middle until
// the whole text fits, never the message. A text longer than two lines even so (a refusal with
// the way out of it) takes the room it needs below them. Only a new message is announced to
// screen readers, not the same one fitted anew when the help opens or closes.
void Form1::fitStatus(bool announce) {
    const QRect label = Label3->geometry();
    const bool covered = Text4 != nullptr && !Text4->isHidden() &&
                         Text4->geometry().intersects(label) && Text4->x() <= label.x();
    // Covered: the text begins a little right of the panel's edge.
    const int hidden = covered
                           ? std::min(Text4->geometry().right() + 1 + scale_.pixels(60) - label.x(),
                                      label.width() / 2)
                           : 0;
    Label3->setContentsMargins(hidden, 0, 0, 0);
    const int twoLines = scale_.rect(layout::kLabel3).height();
    const int room = label.width() - hidden;
    const QFontMetrics metrics = Label3->fontMetrics();
    bool folder = false;
    // The text with each folder in it at most `width` pixels wide (any width: -1). Measured as
    // the label lays out plain text, but not yet shown: a screen reader hears only the last.
    const auto shownWith = [&](int width) {
        const auto fitted = [&](std::string_view path) {
            folder = true;
            if (width < 0) {
                return std::string(path);
            }
            return metrics.elidedText(FromUtf8(path), Qt::ElideMiddle, width).toStdString();
        };
        return FromUtf8(CoreTexts().text(status_, {ShownWhen, fitted}));
    };
    const auto fits = [&](const QString& text) {
        const QRect needed = metrics.boundingRect(
            QRect(0, 0, room, 2000), int(Label3->alignment()) | Qt::TextWordWrap, text);
        return needed.width() <= room && needed.height() <= twoLines;
    };
    QString shown = shownWith(-1);
    if (!fits(shown) && folder) {
        // The widest that fits; the label's width when none does, so that the folder at least
        // stays within it.
        shown = shownWith(room);
        for (int low = 0, high = room; low <= high;) {
            const int width = (low + high) / 2;
            const QString tried = shownWith(width);
            if (fits(tried)) {
                shown = tried;
                low = width + 1;
            } else {
                high = width - 1;
            }
        }
    }
    if (announce) {
        Label3->showMessage(shown);
    } else {
        Label3->setText(shown);
    }
    const int needed = Label3->heightForWidth(label.width());
    Label3->resize(label.width(), std::max(twoLines, needed));
}

void Form1::setStatusColour(std::uint32_t colour) {
    SetTextColour(*Label3, ColourOf(colour, QApplication::palette()));
}

// Drawn at once (a long load's "Lade Datei....."), announced when the action is done.
void Form1::repaintStatus() {
    fitStatus(false);
    Label3->repaint();
}

void Form1::setTitle(std::string_view text) {
    Label4->setText(FromUtf8(text == text::kUnknownTitle ? CoreTexts()(text) : text));
    // Read out of context (flat review), the title says what it is.
    Label4->setAccessibleName(ui_text::Tr(ui_text::kTitleName).arg(Label4->text()));
}

void Form1::setBrowserVisible(bool visible) {
    // Hidden under the keyboard focus, the browser would send it from widget to widget, and a
    // screen reader would speak each; it goes to the values once the action is done.
    QWidget* focus = QApplication::focusWidget();
    if (!visible && focus != nullptr && browser_->contains(focus)) {
        focus->clearFocus();
        focusParked_ = true;
    }
    browser_->setVisible(visible);
}

std::string Form1::browserDirectory() const {
    return browser_->directory().toStdString();
}

std::string Form1::browserFileName() const {
    return browser_->fileName().toStdString();
}

void Form1::beep() {
    QApplication::beep();
}

void Form1::messageBox(const Message& message, std::string_view title, int style) {
    const QMessageBox::Icon icon = (style & 0x70) == kCritical      ? QMessageBox::Critical
                                   : (style & 0x70) == kInformation ? QMessageBox::Information
                                                                    : QMessageBox::NoIcon;
    showResult();  // the player sees what the message is about
    const Translator& tr = CoreTexts();
    QMessageBox box(icon, FromUtf8(tr(title)), FromUtf8(tr.text(message, {ShownWhen, {}})),
                    QMessageBox::Ok, this);
    box.exec();
}

bool Form1::ask(const Message& question, std::string_view title) {
    // Qt's own buttons, in the player's language with Qt's translations: "&Ja", "&Nein".
    showResult();  // the player sees what the question is about
    const Translator& tr = CoreTexts();
    QMessageBox box(QMessageBox::Question, FromUtf8(tr(title)),
                    FromUtf8(tr.text(question, {ShownWhen, {}})),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace pelko
