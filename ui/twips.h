#pragma once
// The window is laid out in twips (1440 to the inch). This turns them into the toolkit's
// pixels at the screen's logical resolution, so the layout keeps its proportions at any DPI.

#include <QRect>
#include <QSize>

namespace pelko {

// A control's place in twips, measured from the top-left corner of the client area.
struct TwipRect {
    int left;
    int top;
    int width;
    int height;
};

class TwipScale {
public:
    explicit TwipScale(int logicalDpi) : dpi_(logicalDpi) {}

    int pixels(int twips) const;
    QRect rect(const TwipRect& r) const;
    // A size given in pixels at 96 dpi (a picture's), at this resolution.
    QSize size(QSize pixelsAt96Dpi) const;

private:
    int dpi_;
};

}  // namespace pelko
