#pragma once
// The window's fonts. The face the window was designed for is not on every system; the
// closest installed sans-serif face of similar width stands in, at the same sizes and weights.

#include <QFont>

namespace pelko {

// MS Sans Serif, or the first stand-in installed.
QString SansSerifFace();

// `points` as designed (8.25 or 9.75), `bold` for weight 700.
QFont WindowFont(double points, bool bold);

}  // namespace pelko
