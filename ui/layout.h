#pragma once
// Where every control of the main window stands, in twips, and in which order Tab visits them.

#include <array>

#include "core/goods.h"
#include "ui/twips.h"

namespace pelko::layout {

// The restored window: screen position of its client area's corner, and its size.
inline constexpr TwipRect kClientArea{1425, 1755, 7425, 6450};

// The goods grid: label Label1(i) and quantity field Text1(i) for display index i.
inline constexpr int kGoodsLabelWidth = 1455;
inline constexpr int kGoodsLabelHeight = 255;
inline constexpr int kQuantityWidth = 855;
inline constexpr int kQuantityHeight = 285;

struct GoodsRow {
    int labelLeft;
    int labelTop;
    int fieldLeft;
    int fieldTop;
    int tabIndex;
};

inline constexpr std::array<GoodsRow, kGoodsCount> kGoodsGrid{{
    {360, 480, 2280, 480, 28},     // Bier
    {360, 867, 2280, 867, 29},     // Bogen
    {360, 1254, 2280, 1254, 30},   // Eisen
    {360, 1641, 2280, 1641, 31},   // Eisenerz
    {360, 2028, 2280, 2028, 32},   // Eisenrüstung
    {360, 2415, 2280, 2415, 33},   // Eisenwerkzeug
    {360, 2802, 2280, 2802, 34},   // Geschirr
    {360, 3189, 2280, 3189, 35},   // Gold
    {360, 3600, 2280, 3576, 36},   // Goldnuggets
    {360, 3963, 2280, 3963, 37},   // Holz
    {360, 4350, 2280, 4350, 38},   // Holzwerkzeug
    {360, 4737, 2280, 4737, 39},   // Leder
    {360, 5124, 2280, 5124, 40},   // Lederrüstung
    {360, 5520, 2280, 5520, 56},   // Lehmklumpen: reached after Command2
    {3960, 360, 5880, 360, 41},    // Mehl
    {3960, 795, 5880, 795, 42},    // Möbelstück
    {3960, 1245, 5880, 1215, 43},  // Nahrung
    {3960, 1680, 5880, 1650, 44},  // Pilz
    {3960, 2115, 5880, 2085, 45},  // Schuhe
    {3960, 2565, 5880, 2505, 46},  // Schwert
    {3960, 3000, 5880, 2940, 47},  // Speer
    {3960, 3435, 5880, 3375, 48},  // Stein
    {3960, 3885, 5880, 3795, 49},  // Waffenrock
    {3960, 4320, 5880, 4230, 50},  // Wasser
    {3960, 4755, 5880, 4665, 51},  // Weizen
    {3960, 5205, 5880, 5085, 52},  // Wolle
    {3960, 5640, 5880, 5520, 53},  // Öl
}};

inline constexpr TwipRect kLabel2{360, 6120, 1455, 255};
inline constexpr TwipRect kText2{2280, 6120, 1215, 285};
inline constexpr TwipRect kCommand2{4440, 6240, 2895, 495};
inline constexpr TwipRect kCommand1{4440, 6840, 2895, 495};
inline constexpr TwipRect kFile1{7440, 240, 3375, 870};
inline constexpr TwipRect kDir1{7440, 1200, 3375, 1665};
inline constexpr TwipRect kDrive1{7440, 3000, 1215, 315};
inline constexpr TwipRect kLabel3{7440, 3480, 4335, 495};
inline constexpr TwipRect kText4{7560, 4080, 1215, 855};
inline constexpr TwipRect kLabel4{8640, 5280, 2415, 255};
inline constexpr TwipRect kText3{240, 7680, 7095, 285};
// Picture1 sizes itself to its picture; only its corner is fixed.
inline constexpr int kPicture1Left = 8640;
inline constexpr int kPicture1Top = 5520;
inline constexpr int kPicture1Frame = 2;  // pixels on each side

// The help panel while shown; it ends short of the tree picture, which stays clickable.
inline constexpr TwipRect kHelpPanel{220, 200, 8000, 8000};

// Tab indices of the controls outside the goods grid; Tab visits in ascending order.
inline constexpr int kCommand1Tab = 27;
inline constexpr int kCommand2Tab = 55;
inline constexpr int kText2Tab = 57;
inline constexpr int kDrive1Tab = 58;
inline constexpr int kFile1Tab = 59;
inline constexpr int kDir1Tab = 60;
inline constexpr int kPicture1Tab = 61;
inline constexpr int kText4Tab = 64;
// Read-only, last: a screen reader reaches the path of the savegame shown.
inline constexpr int kText3Tab = 65;

}  // namespace pelko::layout
