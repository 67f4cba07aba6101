#pragma once
// A small paletted picture and the few drawing operations the artwork needs. Coordinates are
// pixels, x to the right and y downwards; whatever falls outside the picture is dropped.

#include <cstdint>
#include <functional>
#include <vector>

namespace artgen {

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

struct Point {
    double x;
    double y;
};

// Chooses the palette index of one pixel.
using Shader = std::function<int(int x, int y)>;

class Canvas {
public:
    Canvas(int width, int height, std::vector<Rgb> palette);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<Rgb>& palette() const { return palette_; }
    int at(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }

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
