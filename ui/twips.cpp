/*
 * Converts twips to pixels at the DPI given at construction, as round(twips × dpi / 1440): 855
 * twips are 57 pixels at 96 dpi, and 71.25, rounded to 71, at 120 dpi.
 */
#include "ui/twips.h"

#include <cmath>

namespace pelko {

int TwipScale::pixels(int twips) const {
    return static_cast<int>(std::lround(static_cast<double>(twips) * dpi_ / 1440.0));
}

QRect TwipScale::rect(const TwipRect& r) const {
    return {pixels(r.left), pixels(r.top), pixels(r.width), pixels(r.height)};
}

QSize TwipScale::size(QSize pixelsAt96Dpi) const {
    // At 96 dpi a pixel is 1440 / 96 = 15 twips. A 32-pixel picture is 480 twips, which is 40
    // pixels at 120 dpi.
    constexpr int kTwipsPerPixel = 15;
    return {pixels(pixelsAt96Dpi.width() * kTwipsPerPixel),
            pixels(pixelsAt96Dpi.height() * kTwipsPerPixel)};
}

}  // namespace pelko
