#pragma once
// The program's artwork, drawn in code: the tree picture beside the goods grid, and the
// window icon (a crate of goods under a small tree) in its two sizes.

#include "canvas.h"

namespace artgen {

// 160 x 120 pixels: a broad tree on a meadow under a summer sky.
Canvas DrawTree();

// `size` 32 or 16 pixels, 16 colours, index 0 transparent.
Canvas DrawIcon(int size);

}  // namespace artgen
