// Form1 as the editor's view: the operations the core and the rules work through.

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

#include "core/messages.h"
#include "ui/Form1.h"
#include "ui/accessibility.h"
#include "ui/colours.h"
#include "ui/file_browser.h"
#include "ui/language.h"
#include "ui/layout.h"
#include "ui/texts.h"
#include "ui/typing_limit.h"
#include "ui/widgets.h"

namespace pelko {

std::string Form1::quantity(int index) const {
    return Text1.at(index)->text().toStdString();
}

void Form1::setQuantity(int index, std::string_view text) {
    Text1Limit.at(index)->write(FromUtf8(text));
}

void Form1::setQuantityMaxLength(int index, int length) {
    Text1Limit.at(index)->setLimit(length);
}

std::string Form1::capacity() const {
    return Text2->text().toStdString();
}

void Form1::setCapacity(std::string_view text) {
    Text2Limit->write(FromUtf8(text));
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

void Form1::setStatus(std::string_view text) {
    Label3->showMessage(FromUtf8(CoreTexts().shown(text)));
    // A text longer than the label's two lines (a refusal with the way out of it) takes the
    // room it needs below them.
    const int lines = Label3->heightForWidth(Label3->width());
    Label3->resize(Label3->width(), std::max(scale_.rect(layout::kLabel3).height(), lines));
}

void Form1::setStatusColour(std::uint32_t colour) {
    SetTextColour(*Label3, ColourOf(colour, QApplication::palette()));
}

void Form1::repaintStatus() {
    Label3->repaint();
}

void Form1::setTitle(std::string_view text) {
    Label4->setText(FromUtf8(text == text::kUnknownTitle ? CoreTexts()(text) : text));
    // Read out of context (flat review), the title says what it is.
    Label4->setAccessibleName(ui_text::Tr(ui_text::kTitleName).arg(Label4->text()));
}

void Form1::setBrowserVisible(bool visible) {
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

void Form1::messageBox(std::string_view text, std::string_view title, int style) {
    // The core asks only for the critical one (16) or none.
    const QMessageBox::Icon icon =
        (style & 0x70) == kCritical ? QMessageBox::Critical : QMessageBox::NoIcon;
    const Translator& tr = CoreTexts();
    QMessageBox box(icon, FromUtf8(tr.shown(title)), FromUtf8(tr.shown(text)), QMessageBox::Ok,
                    this);
    box.exec();
}

bool Form1::ask(std::string_view text, std::string_view title) {
    // Qt's own buttons, in the player's language with Qt's translations: "&Ja", "&Nein".
    const Translator& tr = CoreTexts();
    QMessageBox box(QMessageBox::Question, FromUtf8(tr.shown(title)), FromUtf8(tr.shown(text)),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace pelko
