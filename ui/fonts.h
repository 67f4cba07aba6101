#pragma once
// The window's fonts. The face the window was laid out for is not on every system; the
// closest installed sans-serif face of similar width stands in, at the same sizes and weights.
// On Windows the program carries its stand-in, Liberation Sans, inside itself.

#include <QFont>

namespace pelko {

// MS Sans Serif, or the first stand-in installed; on Windows the one carried.
QString SansSerifFace();

// `points` as laid out (8.25 or 9.75), `bold` for weight 700.
QFont WindowFont(double points, bool bold);

// The fonts the platform gives menus, message boxes and the rest, where they are not drawn in
// the face they name, take the window's face at their own size and weight. (Wine names the
// alias "MS Shell Dlg" for them, which Qt does not resolve and draws with a serif face.) Only
// on Windows; once per application, before the first window.
void ReplaceMissingPlatformFaces();

}  // namespace pelko
