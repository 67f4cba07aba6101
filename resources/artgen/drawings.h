#pragma once
// The program's artwork, drawn in code: the tree picture beside the goods grid, the window icon
// (a crate of goods under a small tree) in every size a desktop asks for, and the About
// dialog's picture. The same run always draws the same pixels.

#include <array>

#include "canvas.h"

namespace artgen {

// 160 x 120 pixels: a broad tree on a meadow under a summer sky.
Canvas DrawTree();

// The icon's sizes in pixels, smallest first: what Windows shows in lists and on the desktop,
// and the hicolor sizes of a Linux desktop up to the largest a software centre shows.
inline constexpr std::array<int, 6> kIconSizes{16, 32, 48, 64, 128, 256};

// `size` one of kIconSizes, square, 16 colours, index 0 transparent.
Canvas DrawIcon(int size);

// 32 x 33 pixels: two palm trees on a sandy island under a cyan sky, in as many colours as its
// gradients take.
Canvas DrawPalms();

}  // namespace artgen
