#pragma once
// A small paletted picture and the few drawing operations the artwork needs. Coordinates are
// pixels, x to the right and y downwards; whatever falls outside the picture is dropped. A
// picture drawn with a palette of its own gives its indices; one drawn in any colours takes
// each colour's index from colour(), which adds the colours it has not seen yet.

#include <cstdint>
#include <functional>
#include <vector>

namespace artgen {

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;

    bool operator==(const Rgb&) const = default;
};

// The colour `t` (0 to 1) of the way from `a` to `b`, each channel rounded.
Rgb Mix(Rgb a, Rgb b, double t);

struct Point {
    double x;
    double y;
};

// Chooses the palette index of one pixel.
using Shader = std::function<int(int x, int y)>;
// Chooses the palette index along a curve, from its start (0) to its end (1).
using Painter = std::function<int(double t)>;

class Canvas {
public:
    Canvas(int width, int height, std::vector<Rgb> palette);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<Rgb>& palette() const { return palette_; }
    int at(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }

    // The palette index of `colour`, added to the palette when it is new; at most 256 colours.
    int colour(Rgb colour);

    // Index that counts as transparent where a format knows transparency; -1 for none.
    int transparent = -1;

    void set(int x, int y, int index);
    void fill(int index) {
        fillRect(0, 0, width_, height_, [index](int, int) { return index; });
    }
    // The pixels x0 <= x < x1, y0 <= y < y1.
    void fillRect(int x0, int y0, int x1, int y1, const Shader& shade);
    void fillEllipse(Point centre, double rx, double ry, const Shader& shade);
    // Pixels whose centre lies inside the polygon.
    void fillPolygon(const std::vector<Point>& corners, const Shader& shade);
    void line(Point from, Point to, double width, int index);
    // A quadratic curve from `from` over the control point to `to`, `width` pixels thick: the
    // pixels near any of 65 evenly spaced points along it.
    void curve(Point from, Point control, Point to, double width, const Painter& paint);

private:
    int width_;
    int height_;
    std::vector<Rgb> palette_;
    std::vector<std::uint8_t> pixels_;
};

// A fixed index, as a shader.
inline Shader Solid(int index) {
    return [index](int, int) { return index; };
}

// Ordered dithering between two indices: `share` (0 to 1) of the pixels get `second`.
int Dither(int x, int y, double share, int first, int second);

// A repeatable pseudo-random number in [0, 1) for a pixel and a seed.
double Noise(int x, int y, int seed);

}  // namespace artgen
