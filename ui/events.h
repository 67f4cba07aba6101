#pragma once
// Events of a widget that has no signal for them: one filter that hands each event to a function,
// and the handlings the window needs on top of it.

#include <QEvent>
#include <QWidget>
#include <functional>

namespace pelko {

// `handle` sees every event sent to `target`, for as long as `target` lives, and returns whether
// it took the event (which then goes no further).
void OnEvent(QWidget& target, std::function<bool(QEvent&)> handle);

// A click on a widget that has no clicked signal of its own (a picture, a text box): the left
// button pressed and released over it.
void OnClick(QWidget& target, std::function<void()> clicked);

// `changed` runs after `target` was shown or hidden by its own flag, also while its window is
// not on screen: for what depends on whether it lies on top of others (the help panel over the
// status label).
void OnShowOrHide(QWidget& target, std::function<void()> changed);

}  // namespace pelko
