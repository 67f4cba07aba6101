#pragma once
// Where every control of the About dialog stands, in twips from the top-left corner of its
// client area.

#include <array>
#include <cstdint>

#include "ui/twips.h"

namespace pelko::about_layout {

inline constexpr int kClientWidth = 5655;
inline constexpr int kClientHeight = 3630;

inline constexpr TwipRect kCmdOK{4245, 2625, 1260, 345};
inline constexpr TwipRect kCmdSysInfo{4260, 3075, 1245, 345};
inline constexpr TwipRect kLblTitle{1050, 240, 3885, 480};
inline constexpr TwipRect kLblVersion{1050, 780, 3885, 225};
inline constexpr TwipRect kLblDescription{1050, 1125, 3885, 1170};
inline constexpr TwipRect kLblDisclaimer{255, 2640, 3870, 825};
// picIcon sizes itself to its picture; only its corner is fixed.
inline constexpr int kPicIconLeft = 240;
inline constexpr int kPicIconTop = 240;
inline constexpr int kPicIconFrame = 2;  // pixels on each side

// The separator, two lines one pixel apart: grey above white gives an etched look. Ends in
// twips, widths in pixels, colours as 0x00BBGGRR.
struct Line {
    int x1;
    int y1;
    int x2;
    int y2;
    std::uint32_t colour;
    int width;
};

inline constexpr std::array<Line, 2> kLine1{{
    {240, 2445, 5450, 2445, 0x00FFFFFF, 2},  // Line1(0), white
    {225, 2430, 5450, 2430, 0x00808080, 1},  // Line1(1), grey
}};

}  // namespace pelko::about_layout
