/*
 * Installs itself as the line edit's validator and keeps the text's length after each change in
 * before_. validate then allows the longer of the limit and that previous length. write sets
 * writing_ around setText so the program's text passes whole.
 */
#include "ui/typing_limit.h"

#include <QScopedValueRollback>
#include <algorithm>

namespace pelko {

TypingLimit::TypingLimit(QLineEdit& edit)
    : QValidator(&edit), edit_(edit), before_(edit.text().size()) {
    connect(&edit, &QLineEdit::textChanged, this,
            [this](const QString& text) { before_ = text.size(); });
    edit.setValidator(this);
}

void TypingLimit::write(const QString& text) {
    // The rollback puts writing_ back to false when write returns.
    const QScopedValueRollback writing(writing_, true);
    edit_.setText(text);
}

QValidator::State TypingLimit::validate(QString& input, int& position) const {
    if (writing_) {
        return Acceptable;
    }
    // With limit 5 and "1234", pasting "567" at the end gives input "1234567" and position 7. Then
    // excess is 2 and from is 5, leaving "12345" with the cursor at 5.
    const qsizetype allowed = std::max<qsizetype>(limit_, before_);
    const qsizetype excess = input.size() - allowed;
    if (excess <= 0) {
        return Acceptable;
    }
    // The edit inserted the characters just before the cursor: drop the last of them.
    const qsizetype from = std::max<qsizetype>(0, position - excess);
    input.remove(from, position - from);
    position = static_cast<int>(from);
    return input.size() <= allowed ? Acceptable : Invalid;
}

}  // namespace pelko
