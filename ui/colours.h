#pragma once
// Colour values as the editor holds them, 0x00BBGGRR, turned into Qt colours. A value with the
// top bit set names a system colour by its index in the low byte; those come from the palette.

#include <QColor>
#include <QPalette>
#include <cstdint>

namespace pelko {

QColor ColourOf(std::uint32_t value, const QPalette& system);

// An RGB triple as the window's colour tables give it.
inline QColor Rgb(int red, int green, int blue) {
    return QColor(red, green, blue);
}

}  // namespace pelko
