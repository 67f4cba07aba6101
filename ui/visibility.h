#pragma once
// A widget shown or hidden, whoever does it: for what depends on whether it lies on top of
// others (the help panel over the status label).

#include <QWidget>
#include <functional>

namespace pelko {

// `changed` runs after `target` was shown or hidden by its own flag, also while its window is
// not on screen.
void OnShowOrHide(QWidget& target, std::function<void()> changed);

}  // namespace pelko
