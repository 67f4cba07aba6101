#pragma once
// The most characters the player can type into a line edit. Unlike QLineEdit's own maximum
// length it never cuts what the program writes: a cut could change a value (" 100000" cut to
// " 10000"). A typed or pasted insertion is shortened to fit; a field that the program filled
// beyond the limit can still be shortened by the player.

#include <QLineEdit>
#include <QValidator>

namespace pelko {

class TypingLimit : public QValidator {
    Q_OBJECT
public:
    // Installs itself on `edit`; no limit until setLimit.
    explicit TypingLimit(QLineEdit& edit);

    void setLimit(int characters) { limit_ = characters; }
    int limit() const { return limit_; }

    // Writes text from the program, shown whole whatever its length. QLineEdit runs its
    // validator on setText too, so the program's writes must come this way.
    void write(const QString& text);

    State validate(QString& input, int& position) const override;

private:
    QLineEdit& edit_;
    int limit_ = 32767;
    qsizetype before_ = 0;  // length of the text before the edit being validated
    bool writing_ = false;  // the program is writing
};

}  // namespace pelko
