// The About dialog's picture: two palm trees on a sandy island under a cyan sky.

#include <array>
#include <cmath>

#include "drawings.h"

namespace artgen {
namespace {

// The picture is 32 pixels wide and 33 rows high.
constexpr int kWidth = 32;
constexpr int kHeight = 33;
constexpr int kHorizon = 21;  // first row of the sea

constexpr Rgb kSun{255, 236, 96};
constexpr Rgb kSand{236, 204, 124};
constexpr Rgb kWetSand{196, 160, 88};
constexpr Rgb kTrunk{150, 98, 44};
constexpr Rgb kTrunkRing{104, 64, 26};
constexpr Rgb kLeaf{46, 168, 46};
constexpr Rgb kLeafShade{18, 104, 30};
constexpr Rgb kCoconut{92, 52, 20};
constexpr Rgb kWave{150, 214, 250};

void DrawSkyAndSea(Canvas& canvas) {
    canvas.fillRect(0, 0, kWidth, kHorizon, [&canvas](int, int y) {
        // The blend fraction runs from 0 at row 0 to 1 at row 20, the last row above kHorizon.
        return canvas.colour(Mix({0, 214, 250}, {168, 250, 255}, y / (kHorizon - 1.0)));
    });
    canvas.fillRect(0, kHorizon, kWidth, kHeight, [&canvas](int, int y) {
        // Here the fraction runs from 0 at the horizon to 1 at row 32, the bottom row.
        return canvas.colour(Mix({24, 150, 220}, {0, 88, 168}, (y - kHorizon) / 11.0));
    });
    const int sun = canvas.colour(kSun);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Lights every pixel whose centre lies within 2.6 of the centre of pixel (26, 4).
            if (std::hypot(x + 0.5 - 26.5, y + 0.5 - 4.5) <= 2.6) {
                canvas.set(x, y, sun);
            }
        }
    }
    // Each wave is {x, row, length}, drawn as a strip one row high.
    const std::array<std::array<int, 3>, 5> waves{
        {{2, 23, 3}, {25, 22, 4}, {4, 31, 3}, {22, 32, 4}, {28, 29, 2}}};
    const int wave = canvas.colour(kWave);
    for (const auto& [x, y, length] : waves) {
        canvas.fillRect(x, y, x + length, y + 1, Solid(wave));
    }
}

void DrawIsland(Canvas& canvas) {
    const Point centre{16.0, 27.0};
    const double rx = 13.5;
    const double ry = 4.6;
    const int sand = canvas.colour(kSand);
    const int wetSand = canvas.colour(kWetSand);
    // Wet towards the sea in front.
    canvas.fillEllipse(centre, rx, ry, [=](int x, int y) {
        const double dx = (x + 0.5 - centre.x) / rx;
        const double dy = (y + 0.5 - centre.y) / ry;
        // Only the outer rim of the lower half is wet. Pixel (16, 31) gives dy = 4.5 / 4.6, about
        // 0.98, and a squared distance of about 0.96, so it is wet.
        return dx * dx + dy * dy > 0.72 && dy > 0 ? wetSand : sand;
    });
}

// A palm: the trunk from its foot to its crown, bent through a control point, then the
// fronds around the crown and two coconuts below it.
void DrawPalm(Canvas& canvas, Point foot, Point bend, Point crown, double lean) {
    const int trunk = canvas.colour(kTrunk);
    const int ring = canvas.colour(kTrunkRing);
    // The trunk stops one row below the crown, where the fronds begin. Every third twentieth of t
    // becomes a darker ring: t from 0 up to 0.05, from 0.15 up to 0.2, and so on.
    canvas.curve(foot, bend, {crown.x, crown.y + 1}, 2.2,
                 [=](double t) { return static_cast<int>(t * 20) % 3 == 0 ? ring : trunk; });
    const int leaf = canvas.colour(kLeaf);
    const int shade = canvas.colour(kLeafShade);
    // End points relative to the crown, and how far each frond bows upwards.
    const std::array<std::array<double, 3>, 6> fronds{{{-8, 3, -3.5},
                                                       {8, 3, -3.5},
                                                       {-6, -2, -2.5},
                                                       {6, -2, -2.5},
                                                       {-3 + lean, 6, -1},
                                                       {3 + lean, 6, -1}}};
    for (const auto& [dx, dy, bow] : fronds) {
        // The control point lies halfway to the tip, raised by `bow`, because negative y points
        // up.
        canvas.curve(crown, {crown.x + dx / 2, crown.y + dy / 2 + bow},
                     {crown.x + dx, crown.y + dy}, 1.6,
                     [=](double t) { return t > 0.7 ? shade : leaf; });
    }
    const int coconut = canvas.colour(kCoconut);
    // The cast truncates, so a crown at (8.5, 9) puts its coconuts at (7, 11) and (9, 11).
    canvas.set(static_cast<int>(crown.x) - 1, static_cast<int>(crown.y) + 2, coconut);
    canvas.set(static_cast<int>(crown.x) + 1, static_cast<int>(crown.y) + 2, coconut);
}

}  // namespace

Canvas DrawPalms() {
    Canvas canvas(kWidth, kHeight, {});
    DrawSkyAndSea(canvas);
    // The island is drawn after the sea and the palms after the island, so each layer covers the
    // one before.
    DrawIsland(canvas);
    // A lean of -1 moves the ends of the two lower fronds one pixel left. The second palm leans
    // right.
    DrawPalm(canvas, {12.5, 25.0}, {13.5, 16.0}, {8.5, 9.0}, -1);
    DrawPalm(canvas, {19.5, 25.0}, {19.0, 18.0}, {23.5, 12.0}, 1);
    return canvas;
}

}  // namespace artgen
