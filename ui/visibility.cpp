#include "ui/visibility.h"

#include <QEvent>

namespace pelko {
namespace {

class VisibilityFilter : public QObject {
public:
    VisibilityFilter(QWidget& target, std::function<void()> changed)
        : QObject(&target), target_(target), changed_(std::move(changed)) {
        target.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Sent for the widget's own flag, whether or not its window is visible.
        if (watched == &target_ &&
            (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)) {
            changed_();
        }
        return false;
    }

private:
    QWidget& target_;
    std::function<void()> changed_;
};

}  // namespace

void OnShowOrHide(QWidget& target, std::function<void()> changed) {
    new VisibilityFilter(target, std::move(changed));
}

}  // namespace pelko
