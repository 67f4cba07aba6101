#include "core/headless_view.h"

namespace pelko {

std::string HeadlessView::quantity(int index) const {
    return quantities.at(index);
}

void HeadlessView::setQuantity(int index, std::string_view text) {
    std::string& field = quantities.at(index);
    if (field == text) {
        return;
    }
    field = text;
    ++changeEvents;
    raiseQuantityChange(index);
}

void HeadlessView::setQuantityMaxLength(int index, int length) {
    maxLengths.at(index) = length;
}

void HeadlessView::messageBox(const Message& message, std::string_view caption, int style) {
    messageBoxes.push_back({German(message), std::string(caption), style, message});
}

}  // namespace pelko
