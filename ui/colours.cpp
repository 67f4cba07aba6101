#include "ui/colours.h"

namespace pelko {
namespace {

constexpr std::uint32_t kSystemBit = 0x80000000;

// The system colour indices that have a counterpart in a Qt palette.
QPalette::ColorRole RoleOf(std::uint32_t index) {
    switch (index) {
        case 5:  // window background
            return QPalette::Base;
        case 8:  // window text
            return QPalette::Text;
        case 13:  // selected item background
            return QPalette::Highlight;
        case 14:  // selected item text
            return QPalette::HighlightedText;
        case 15:  // button face
            return QPalette::Button;
        case 18:  // button text
            return QPalette::ButtonText;
        default:
            return QPalette::WindowText;
    }
}

}  // namespace

QColor ColourOf(std::uint32_t value, const QPalette& system) {
    if ((value & kSystemBit) != 0) {
        return system.color(QPalette::Active, RoleOf(value & 0xFF));
    }
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

}  // namespace pelko
