#include "ui/events.h"

#include <QMouseEvent>

namespace pelko {
namespace {

class EventFilter : public QObject {
public:
    EventFilter(QWidget& target, std::function<bool(QEvent&)> handle)
        : QObject(&target), target_(target), handle_(std::move(handle)) {
        target.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        return watched == &target_ && handle_(*event);
    }

private:
    QWidget& target_;
    std::function<bool(QEvent&)> handle_;
};

}  // namespace

void OnEvent(QWidget& target, std::function<bool(QEvent&)> handle) {
    new EventFilter(target, std::move(handle));
}

void OnClick(QWidget& target, std::function<void()> clicked) {
    OnEvent(target, [&target, clicked = std::move(clicked)](QEvent& event) {
        if (event.type() != QEvent::MouseButtonRelease) {
            return false;
        }
        const auto& mouse = static_cast<QMouseEvent&>(event);
        if (mouse.button() == Qt::LeftButton &&
            target.rect().contains(mouse.position().toPoint())) {
            clicked();
        }
        return false;
    });
}

void OnShowOrHide(QWidget& target, std::function<void()> changed) {
    OnEvent(target, [changed = std::move(changed)](QEvent& event) {
        // Sent for the widget's own flag, whether or not its window is visible.
        if (event.type() == QEvent::ShowToParent || event.type() == QEvent::HideToParent) {
            changed();
        }
        return false;
    });
}

}  // namespace pelko
