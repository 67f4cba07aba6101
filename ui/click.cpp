/*
 * Runs a callback when a widget that lacks a clicked signal is clicked. OnClick creates a
 * ClickFilter that installs itself as an event filter on the target and has the target as its Qt
 * parent, so it is destroyed along with the widget. Each call adds another filter.
 */
#include "ui/click.h"

#include <QEvent>
#include <QMouseEvent>

namespace pelko {
namespace {

class ClickFilter : public QObject {
public:
    ClickFilter(QWidget& target, std::function<void()> clicked)
        : QObject(&target), target_(target), clicked_(std::move(clicked)) {
        target.installEventFilter(this);
    }

    // A left release counts only if it lands inside the widget, so a drag that ends outside is
    // ignored. Returning false lets the widget still handle the event.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &target_ || event->type() != QEvent::MouseButtonRelease) {
            return false;
        }
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            target_.rect().contains(mouse->position().toPoint())) {
            clicked_();
        }
        return false;
    }

private:
    QWidget& target_;
    std::function<void()> clicked_;
};

}  // namespace

void OnClick(QWidget& target, std::function<void()> clicked) {
    new ClickFilter(target, std::move(clicked));
}

}  // namespace pelko
