// Draws the About dialog's picture, two palm trees on a sandy island under a cyan sky, and
// writes it as a 32 x 33 pixel BMP in 24-bit colour: pelko-palmen FILE
// Everything is computed here, pixel by pixel; the same run always writes the same bytes.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

constexpr int kWidth = 32;
constexpr int kHeight = 33;
constexpr int kHorizon = 21;  // first row of the sea

struct Colour {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

constexpr Colour kSun{255, 236, 96};
constexpr Colour kSand{236, 204, 124};
constexpr Colour kWetSand{196, 160, 88};
constexpr Colour kTrunk{150, 98, 44};
constexpr Colour kTrunkRing{104, 64, 26};
constexpr Colour kLeaf{46, 168, 46};
constexpr Colour kLeafShade{18, 104, 30};
constexpr Colour kCoconut{92, 52, 20};
constexpr Colour kWave{150, 214, 250};

Colour Mix(Colour a, Colour b, double t) {
    const auto channel = [t](int x, int y) {
        return static_cast<std::uint8_t>(std::lround(x + (y - x) * t));
    };
    return {channel(a.red, b.red), channel(a.green, b.green), channel(a.blue, b.blue)};
}

class Canvas {
public:
    Canvas() : pixels_(kWidth * kHeight) {}

    void set(int x, int y, Colour colour) {
        if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) {
            pixels_[y * kWidth + x] = colour;
        }
    }
    Colour at(int x, int y) const { return pixels_[y * kWidth + x]; }

    // A quadratic curve from p0 over the control point p1 to p2, `width` pixels thick.
    template <typename Paint>
    void curve(double x0, double y0, double x1, double y1, double x2, double y2, double width,
               Paint paint) {
        constexpr int kSteps = 64;
        for (int step = 0; step <= kSteps; ++step) {
            const double t = static_cast<double>(step) / kSteps;
            const double x = (1 - t) * (1 - t) * x0 + 2 * (1 - t) * t * x1 + t * t * x2;
            const double y = (1 - t) * (1 - t) * y0 + 2 * (1 - t) * t * y1 + t * t * y2;
            const double radius = width / 2;
            for (int py = static_cast<int>(std::floor(y - radius));
                 py <= static_cast<int>(std::ceil(y + radius)); ++py) {
                for (int px = static_cast<int>(std::floor(x - radius));
                     px <= static_cast<int>(std::ceil(x + radius)); ++px) {
                    if (std::hypot(px + 0.5 - x, py + 0.5 - y) <= radius + 0.15) {
                        set(px, py, paint(t, py - y));
                    }
                }
            }
        }
    }

    // BMP: a 14-byte file header, a 40-byte information header, then the rows from the
    // bottom up, each pixel as blue, green, red; 32 pixels make 96 bytes, no row padding.
    std::vector<std::uint8_t> bmp() const {
        constexpr std::uint32_t kRowBytes = kWidth * 3;
        constexpr std::uint32_t kDataBytes = kRowBytes * kHeight;
        std::vector<std::uint8_t> out;
        const auto put16 = [&out](std::uint32_t v) {
            out.push_back(v & 0xFF);
            out.push_back((v >> 8) & 0xFF);
        };
        const auto put32 = [&](std::uint32_t v) {
            put16(v & 0xFFFF);
            put16(v >> 16);
        };
        out.push_back('B');
        out.push_back('M');
        put32(54 + kDataBytes);
        put32(0);
        put32(54);
        put32(40);
        put32(kWidth);
        put32(kHeight);
        put16(1);   // planes
        put16(24);  // bits per pixel
        put32(0);   // no compression
        put32(kDataBytes);
        put32(3780);  // 96 dots per inch, in dots per metre
        put32(3780);
        put32(0);
        put32(0);
        for (int y = kHeight - 1; y >= 0; --y) {
            for (int x = 0; x < kWidth; ++x) {
                const Colour c = at(x, y);
                out.push_back(c.blue);
                out.push_back(c.green);
                out.push_back(c.red);
            }
        }
        return out;
    }

private:
    std::vector<Colour> pixels_;
};

void DrawSkyAndSea(Canvas& canvas) {
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (y < kHorizon) {
                canvas.set(x, y, Mix({0, 214, 250}, {168, 250, 255}, y / (kHorizon - 1.0)));
            } else {
                canvas.set(x, y, Mix({24, 150, 220}, {0, 88, 168}, (y - kHorizon) / 11.0));
            }
        }
    }
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (std::hypot(x + 0.5 - 26.5, y + 0.5 - 4.5) <= 2.6) {
                canvas.set(x, y, kSun);
            }
        }
    }
    const std::array<std::array<int, 3>, 5> waves{
        {{2, 23, 3}, {25, 22, 4}, {4, 31, 3}, {22, 32, 4}, {28, 29, 2}}};
    for (const auto& [x, y, length] : waves) {
        for (int i = 0; i < length; ++i) {
            canvas.set(x + i, y, kWave);
        }
    }
}

void DrawIsland(Canvas& canvas) {
    for (int y = kHorizon; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const double dx = (x + 0.5 - 16.0) / 13.5;
            const double dy = (y + 0.5 - 27.0) / 4.6;
            const double d = dx * dx + dy * dy;
            if (d <= 1.0) {
                canvas.set(x, y, (d > 0.72 && dy > 0) ? kWetSand : kSand);
            }
        }
    }
}

// A palm: the trunk from its foot to its crown, bent through a control point, then the
// fronds around the crown and two coconuts below it.
void DrawPalm(Canvas& canvas, double footX, double footY, double bendX, double bendY, double crownX,
              double crownY, double lean) {
    canvas.curve(footX, footY, bendX, bendY, crownX, crownY + 1, 2.2, [](double t, double) {
        return static_cast<int>(t * 20) % 3 == 0 ? kTrunkRing : kTrunk;
    });
    const auto leaf = [](double t, double) { return t > 0.7 ? kLeafShade : kLeaf; };
    // End points relative to the crown, and how far each frond bows upwards.
    const std::array<std::array<double, 3>, 6> fronds{{{-8, 3, -3.5},
                                                       {8, 3, -3.5},
                                                       {-6, -2, -2.5},
                                                       {6, -2, -2.5},
                                                       {-3 + lean, 6, -1},
                                                       {3 + lean, 6, -1}}};
    for (const auto& [dx, dy, bow] : fronds) {
        canvas.curve(crownX, crownY, crownX + dx / 2, crownY + dy / 2 + bow, crownX + dx,
                     crownY + dy, 1.6, leaf);
    }
    canvas.set(static_cast<int>(crownX) - 1, static_cast<int>(crownY) + 2, kCoconut);
    canvas.set(static_cast<int>(crownX) + 1, static_cast<int>(crownY) + 2, kCoconut);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pelko-palmen FILE.bmp\n");
        return 64;
    }
    Canvas canvas;
    DrawSkyAndSea(canvas);
    DrawIsland(canvas);
    DrawPalm(canvas, 12.5, 25.0, 13.5, 16.0, 8.5, 9.0, -1);
    DrawPalm(canvas, 19.5, 25.0, 19.0, 18.0, 23.5, 12.0, 1);
    const std::vector<std::uint8_t> bytes = canvas.bmp();
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return out ? 0 : 1;
}
