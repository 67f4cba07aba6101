#pragma once
// A click on a widget that has no clicked signal of its own (a picture, a text box): the left
// button pressed and released over it.

#include <QWidget>
#include <functional>

namespace pelko {

void OnClick(QWidget& target, std::function<void()> clicked);

}  // namespace pelko
