#pragma once
// The program's artwork, drawn in code: the tree picture beside the goods grid, the window icon
// (a crate of goods under a small tree) in every size a desktop asks for, and the About
// dialog's picture. The same run always draws the same pixels.

#include <array>

#include "canvas.h"

namespace artgen {

// 160 x 120 pixels: a broad tree on a meadow under a summer sky.
Canvas DrawTree();

// The icon's sizes in pixels, smallest first, as CMakeLists.txt names them for the whole build
// (PELKO_ICON_SIZES, which resources/CMakeLists.txt passes on to every user of pelko_artgen).
inline constexpr std::array kIconSizes{PELKO_ICON_SIZES};

// `size` one of kIconSizes, square, 16 colours, index 0 transparent.
Canvas DrawIcon(int size);

// 32 x 33 pixels: two palm trees on a sandy island under a cyan sky, in as many colours as its
// gradients take.
Canvas DrawPalms();

}  // namespace artgen
