/*
 * Implements the paletted Canvas. Pixels are one byte of palette index each, stored row by row.
 * Every drawing operation ends in set(), which drops points outside the picture. Filled shapes
 * test each pixel's centre and ask a Shader for its index, line() fills a four-cornered polygon,
 * and curve() stamps discs along a quadratic path. Dither and Noise are helpers that shaders use
 * to blend two indices and to scatter detail the same way on every run.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace artgen {

Canvas::Canvas(int width, int height, std::vector<Rgb> palette)
    : width_(width),
      height_(height),
      palette_(std::move(palette)),
      pixels_(static_cast<std::size_t>(width * height), 0) {}

Rgb Mix(Rgb a, Rgb b, double t) {
    const auto channel = [t](int from, int to) {
        return static_cast<std::uint8_t>(std::lround(from + (to - from) * t));
    };
    return {channel(a.red, b.red), channel(a.green, b.green), channel(a.blue, b.blue)};
}

// The linear search returns the first match, so no colour is added twice. A 257th distinct colour
// throws, because a pixel holds one byte.
int Canvas::colour(Rgb colour) {
    const auto known = std::find(palette_.begin(), palette_.end(), colour);
    if (known != palette_.end()) {
        return static_cast<int>(known - palette_.begin());
    }
    if (palette_.size() == 256) {
        throw std::length_error("a picture of more than 256 colours");
    }
    palette_.push_back(colour);
    return static_cast<int>(palette_.size() - 1);
}

void Canvas::set(int x, int y, int index) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) {
        pixels_[static_cast<std::size_t>(y * width_ + x)] = static_cast<std::uint8_t>(index);
    }
}

void Canvas::fillRect(int x0, int y0, int x1, int y1, const Shader& shade) {
    for (int y = std::max(0, y0); y < std::min(height_, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(width_, x1); ++x) {
            set(x, y, shade(x, y));
        }
    }
}

void Canvas::fillEllipse(Point centre, double rx, double ry, const Shader& shade) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // Dividing by the radii makes the ellipse a unit circle. With centre (10, 10) and rx =
            // ry = 2, pixel 11 has its centre at 11.5, so dx = 0.75 and the pixel is inside.
            const double dx = (x + 0.5 - centre.x) / rx;
            const double dy = (y + 0.5 - centre.y) / ry;
            if (dx * dx + dy * dy <= 1.0) {
                set(x, y, shade(x, y));
            }
        }
    }
}

void Canvas::fillPolygon(const std::vector<Point>& corners, const Shader& shade) {
    for (int y = 0; y < height_; ++y) {
        const double cy = y + 0.5;
        std::vector<double> crossings;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Point a = corners[i];
            const Point b = corners[(i + 1) % corners.size()];
            // The half-open test counts a corner lying on the scanline once and skips horizontal
            // edges.
            if ((a.y <= cy && b.y > cy) || (b.y <= cy && a.y > cy)) {
                crossings.push_back(a.x + (cy - a.y) / (b.y - a.y) * (b.x - a.x));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        // The sorted crossings pair up as entry and exit, which is even-odd filling; an odd
        // leftover crossing is ignored.
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            for (int x = 0; x < width_; ++x) {
                const double cx = x + 0.5;
                if (cx >= crossings[i] && cx < crossings[i + 1]) {
                    set(x, y, shade(x, y));
                }
            }
        }
    }
}

void Canvas::line(Point from, Point to, double width, int index) {
    // A line is a thin polygon around its centre line.
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length = std::hypot(dx, dy);
    if (length == 0) {
        return;
    }
    // (nx, ny) is the unit normal scaled to half the width. From (0, 0) to (4, 0) with width 2 it
    // is (0, 1), giving a band from y = -1 to y = 1.
    const double nx = -dy / length * width / 2;
    const double ny = dx / length * width / 2;
    fillPolygon({{from.x + nx, from.y + ny},
                 {to.x + nx, to.y + ny},
                 {to.x - nx, to.y - ny},
                 {from.x - nx, from.y - ny}},
                Solid(index));
}

void Canvas::curve(Point from, Point control, Point to, double width, const Painter& paint) {
    constexpr int kSteps = 64;
    const double radius = width / 2;
    for (int step = 0; step <= kSteps; ++step) {
        const double t = static_cast<double>(step) / kSteps;
        const double x = (1 - t) * (1 - t) * from.x + 2 * (1 - t) * t * control.x + t * t * to.x;
        const double y = (1 - t) * (1 - t) * from.y + 2 * (1 - t) * t * control.y + t * t * to.y;
        // Scans the square around each sample point; paint picks the index from t.
        for (int py = static_cast<int>(std::floor(y - radius));
             py <= static_cast<int>(std::ceil(y + radius)); ++py) {
            for (int px = static_cast<int>(std::floor(x - radius));
                 px <= static_cast<int>(std::ceil(x + radius)); ++px) {
                // A little over the radius, so that a thin curve has no gaps between its steps.
                if (std::hypot(px + 0.5 - x, py + 0.5 - y) <= radius + 0.15) {
                    set(px, py, paint(t));
                }
            }
        }
    }
}

int Dither(int x, int y, double share, int first, int second) {
    static constexpr int kBayer[4][4] = {
        {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // The thresholds run from 0.5/16 to 15.5/16 across a 4 x 4 tile. A share of 0.5 gives `second`
    // to 8 of its 16 pixels, 0 or less gives none, and more than 1 gives all.
    const double threshold = (kBayer[y & 3][x & 3] + 0.5) / 16.0;
    return share > threshold ? second : first;
}

// The arithmetic is 32-bit unsigned and wraps. The low 24 bits are divided by 2^24 to give a value
// in [0, 1).
double Noise(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / static_cast<double>(0x1000000);
}

}  // namespace artgen
