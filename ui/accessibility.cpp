#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QKeyEvent>

namespace pelko {
namespace {

// The status label as screen readers see it. A plain label's name is its text only while it
// has no accessible name of its own, and its role is one they read only when asked.
class StatusAccessible : public QAccessibleWidget {
public:
    explicit StatusAccessible(QWidget* label) : QAccessibleWidget(label, QAccessible::Notification) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            return static_cast<const QLabel*>(widget())->text();
        }
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* StatusFactory(const QString& key, QObject* object) {
    if (key == QLatin1String(StatusLabel::staticMetaObject.className()) && object->isWidgetType()) {
        return new StatusAccessible(static_cast<QWidget*>(object));
    }
    return nullptr;
}

class KeyClickFilter : public QObject {
public:
    KeyClickFilter(QWidget& target, std::function<void()> clicked)
        : QObject(&target), target_(target), clicked_(std::move(clicked)) {
        target.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &target_ || event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool press = key->key() == Qt::Key_Space || key->key() == Qt::Key_Return ||
                           key->key() == Qt::Key_Enter;
        if (!press || key->modifiers() != Qt::NoModifier || key->isAutoRepeat()) {
            return false;
        }
        clicked_();
        return true;
    }

private:
    QWidget& target_;
    std::function<void()> clicked_;
};

}  // namespace

StatusLabel::StatusLabel(QWidget* parent) : QLabel(parent) {
    // Before any interface of this label is asked for: Qt keeps the first one it made.
    static const bool installed = [] {
        QAccessible::installFactory(StatusFactory);
        return true;
    }();
    (void)installed;
}

void StatusLabel::showMessage(const QString& text) {
    setText(text);
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    if (!text.isEmpty()) {
        // The same message again is news again: "Spielstand wurde gespeichert." after each save.
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
}

void OnKeyClick(QWidget& target, std::function<void()> clicked) {
    new KeyClickFilter(target, std::move(clicked));
}

}  // namespace pelko
