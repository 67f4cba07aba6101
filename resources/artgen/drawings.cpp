/*
 * Draws the artwork on Canvas. DrawTree paints a fixed 160 x 120 scene in layers (sky, land,
 * trunk, crown), each later layer covering the earlier ones. DrawIcon scales a 32-pixel design by
 * size/32. Each picture takes its indices from an enumeration matching its palette's order.
 * Shading comes from Dither between neighbouring entries and from Noise with fixed seeds, so each
 * run draws the same pixels.
 */
#include "drawings.h"

#include <algorithm>
#include <cmath>

namespace artgen {
namespace {

// Palette of the tree picture.
enum Tree : int {
    // The enumerators are TreePalette positions and must keep its order. The shades of each ramp
    // are consecutive, so code can add offsets such as kSky0 + lower.
    kSky0,
    kSky1,
    kSky2,
    kSky3,
    kSun,
    kSunCore,
    kCloud,
    kCloudShade,
    kHillFar,
    kHillNear,
    kGrassLight,
    kGrass,
    kGrassDark,
    kShadow,
    kBarkLight,
    kBark,
    kBarkDark,
    kLeafLight,
    kLeaf1,
    kLeaf2,
    kLeaf3,
    kLeafDark,
    kApple,
    kFlower,
};

std::vector<Rgb> TreePalette() {
    return {
        {86, 146, 222},  {116, 170, 234}, {156, 198, 244}, {198, 224, 250},  // sky
        {255, 226, 92},  {255, 248, 196},                                    // sun
        {250, 250, 250}, {222, 230, 242},                                    // clouds
        {132, 178, 120}, {96, 154, 88},                                      // hills
        {132, 198, 78},  {98, 168, 56},   {66, 128, 42},   {52, 104, 40},    // meadow
        {156, 106, 60},  {116, 76, 40},   {78, 50, 26},                      // bark
        {150, 214, 86},  {98, 180, 62},   {62, 146, 48},   {40, 112, 38},
        {22, 74, 28},    {206, 44, 34},   {248, 236, 120},
    };
}

constexpr double kHorizon = 82;

void DrawSky(Canvas& c) {
    c.fillRect(0, 0, c.width(), static_cast<int>(kHorizon), [](int x, int y) {
        // y = 41 gives band 1.5 and lower 1, so half of those pixels are kSky2 and half kSky1.
        // Capping lower at 2 keeps the second index at kSky3 or below.
        const double band = y / kHorizon * 3.0;  // 0 at the top, 3 at the horizon
        const int lower = std::min(2, static_cast<int>(band));
        return Dither(x, y, band - lower, kSky0 + lower, kSky0 + lower + 1);
    });
    c.fillEllipse({26, 22}, 13, 13, Solid(kSun));
    c.fillEllipse({25, 21}, 8, 8, Solid(kSunCore));
    // Each cloud is four ellipses. Pixels below y + 2*scale are shade; the rest are white with a
    // tenth dithered to shade.
    const auto cloud = [&c](double x, double y, double scale) {
        for (const Point puff : {Point{0, 0}, Point{-9, 3}, Point{9, 2}, Point{4, -4}}) {
            c.fillEllipse({x + puff.x * scale, y + puff.y * scale}, 8 * scale, 5 * scale,
                          [y, scale](int px, int py) {
                              return py + 0.5 > y + 2 * scale
                                         ? kCloudShade
                                         : Dither(px, py, 0.1, kCloud, kCloudShade);
                          });
        }
    };
    cloud(134, 16, 1.0);
    cloud(58, 10, 0.6);
}

void DrawLand(Canvas& c) {
    c.fillEllipse({128, kHorizon + 8}, 74, 20,
                  [](int x, int y) { return Dither(x, y, 0.25, kHillFar, kHillNear); });
    c.fillEllipse({14, kHorizon + 10}, 56, 16, Solid(kHillNear));
    constexpr int top = static_cast<int>(kHorizon) + 4;
    c.fillRect(0, top, c.width(), c.height(), [&c](int x, int y) {
        // depth runs from 0 to 1 down the meadow. The lower half reaches at most a 0.6 share of
        // dark grass.
        const double depth = static_cast<double>(y - top) / (c.height() - top);
        return depth < 0.5 ? Dither(x, y, depth * 2, kGrassLight, kGrass)
                           : Dither(x, y, (depth - 0.5) * 1.2, kGrass, kGrassDark);
    });
    c.fillEllipse({84, 109}, 42, 6,
                  [](int x, int y) { return Dither(x, y, 0.85, kGrassDark, kShadow); });
    // Tufts of grass and a few flowers, scattered the same way every time.
    for (int i = 0; i < 90; ++i) {
        // i and seed 7 fix each tuft's place. set() drops a tuft that falls off the right edge.
        const int x = static_cast<int>(Noise(i, 1, 7) * c.width());
        const int y = top + 3 + static_cast<int>(Noise(i, 2, 7) * (c.height() - top - 3));
        c.set(x, y, kGrassDark);
        c.set(x, y - 1, kGrassDark);
        c.set(x + 1, y, kGrassDark);
        if (i % 9 == 0) {
            c.set(x + 2, y - 2, kFlower);
        }
    }
}

void DrawTrunk(Canvas& c) {
    const std::vector<Point> trunk{{70, 112}, {78, 106}, {81, 84},  {80, 62},
                                   {90, 62},  {89, 84},  {92, 106}, {102, 112}};
    c.fillPolygon(trunk, [](int x, int y) {
        // At the wide base, across falls below 0 or rises above 1, which gives all light or all
        // dark bark.
        const double across = (x - 79.0) / 14.0;  // 0 at the left edge, 1 at the right
        if (across < 0.3) {
            return Dither(x, y, across / 0.3, kBarkLight, kBark);
        }
        return across < 0.7 ? kBark : Dither(x, y, (across - 0.7) / 0.3 + 0.3, kBark, kBarkDark);
    });
    for (int y = 70; y < 104; y += 7) {
        c.line({83, static_cast<double>(y)}, {84, y + 4.0}, 1, kBarkDark);
        c.line({87, y + 3.0}, {88, y + 6.0}, 1, kBarkDark);
    }
    c.line({84, 72}, {66, 52}, 4, kBark);
    c.line({87, 68}, {106, 50}, 4, kBarkDark);
    c.line({85, 64}, {86, 44}, 4, kBark);
}

void DrawCrown(Canvas& c) {
    struct Blob {
        Point centre;
        double radius;
    };
    const Blob blobs[] = {{{85, 40}, 28},  {{60, 50}, 19}, {{111, 50}, 19}, {{70, 27}, 18},
                          {{101, 26}, 18}, {{86, 17}, 15}, {{48, 38}, 11},  {{124, 38}, 11}};
    const Point light{58, 12};
    for (const Blob& blob : blobs) {
        c.fillEllipse(blob.centre, blob.radius, blob.radius * 0.92, [&](int x, int y) {
            // Lit from the upper left, darker towards the lower right and at the bottom of
            // each clump; the noise breaks the shading into leaves.
            const double distance = std::hypot(x - light.x, y - light.y) / 95.0;
            const double ownShade =
                (y - blob.centre.y) / blob.radius * 0.25 + (x - blob.centre.x) / blob.radius * 0.1;
            const double leaves = (Noise(x / 2, y / 2, 3) - 0.5) * 0.5;
            const double shade = std::clamp(distance + ownShade + leaves, 0.0, 0.999);
            // shade 0.5 gives level 2.5 and lower 2, so half the pixels are kLeaf2 and half
            // kLeaf3. lower is capped at 3, so kLeafDark is the darkest.
            const double level = shade * 5;
            const int lower = std::min(3, static_cast<int>(level));
            return Dither(x, y, level - lower, kLeafLight + lower, kLeafLight + lower + 1);
        });
    }
    for (const Point apple : {Point{70, 40}, Point{96, 34}, Point{108, 55}, Point{62, 58},
                              Point{88, 52}, Point{80, 22}}) {
        c.fillEllipse(apple, 1.7, 1.7, Solid(kApple));
    }
}

// Palette of the icon.
enum Icon : int {
    kClear,
    kOutline,
    kWoodLight,
    kWood,
    kWoodDark,
    kTrunk,
    kIconLeafLight,
    kIconLeaf,
    kIconLeafDark,
    kGoldLight,
    kGold,
    kIconApple,
    kWhite,
};

std::vector<Rgb> IconPalette() {
    return {{0, 0, 0},       {48, 32, 20},    {222, 172, 100}, {186, 128, 64},
            {134, 86, 40},   {110, 70, 36},   {140, 212, 84},  {64, 156, 52},
            {30, 100, 36},   {255, 236, 120}, {226, 176, 40},  {204, 40, 32},
            {255, 255, 255}, {128, 128, 128}, {192, 192, 192}, {0, 0, 128}};
}

}  // namespace

Canvas DrawTree() {
    Canvas c(160, 120, TreePalette());
    DrawSky(c);
    DrawLand(c);
    DrawTrunk(c);
    DrawCrown(c);
    return c;
}

Canvas DrawIcon(int size) {
    Canvas c(size, size, IconPalette());
    c.transparent = kClear;
    // For size 64, k = 2, and the design point (11, 9) lands at (22, 18).
    const double k = size / 32.0;
    const auto at = [k](double x, double y) { return Point{x * k, y * k}; };

    // The tree behind the crate.
    c.fillRect(static_cast<int>(9 * k), static_cast<int>(12 * k), static_cast<int>(13 * k),
               static_cast<int>(22 * k), Solid(kTrunk));
    c.fillEllipse(at(11, 9), 10.5 * k, 9 * k, Solid(kOutline));
    c.fillEllipse(at(11, 9), 9.5 * k, 8 * k, [k](int x, int y) {
        // At design point (12, 9) the shade is 0.5 * 0.5 + 0.5 * 0.6 = 0.55, which is the middle
        // green.
        const double shade = (x / k - 4) / 16 * 0.5 + (y / k - 2) / 14 * 0.6;
        return shade < 0.35 ? kIconLeafLight : shade < 0.75 ? kIconLeaf : kIconLeafDark;
    });
    for (const Point apple : {Point{8, 7}, Point{14, 11}}) {
        if (size <= 32) {
            c.set(static_cast<int>(apple.x * k), static_cast<int>(apple.y * k), kIconApple);
        } else {  // a pixel of 32 grown with the icon
            c.fillEllipse(at(apple.x + 0.5, apple.y + 0.5), 0.8 * k, 0.8 * k, Solid(kIconApple));
        }
    }

    // The crate of goods, with a coin on its lid.
    c.fillRect(static_cast<int>(10 * k), static_cast<int>(15 * k), static_cast<int>(31 * k),
               static_cast<int>(31 * k), Solid(kOutline));
    c.fillRect(static_cast<int>(11 * k), static_cast<int>(16 * k), static_cast<int>(30 * k),
               static_cast<int>(30 * k), [k](int, int y) {
                   const int plank = static_cast<int>((y / k - 16) / 4.7);
                   return plank % 2 == 0 ? kWoodLight : kWood;
               });
    // The seams sit at the plank borders, 4.7 and 9.4 below the crate's inner top. Icons under 32
    // pixels keep only the colour bands.
    if (size >= 32) {
        for (const double y : {20.7, 25.4}) {
            c.line(at(11, y), at(30, y), std::max(1.0, k), kWoodDark);
        }
    }
    // The brace is at least one pixel wide however small k is.
    c.line(at(12, 29), at(29, 17), std::max(1.0, 2 * k), kWoodDark);
    c.fillEllipse(at(25, 13), 5 * k, 5 * k, Solid(kOutline));
    c.fillEllipse(at(25, 13), 4 * k, 4 * k, Solid(kGold));
    c.fillEllipse(at(24, 12), 2 * k, 2 * k, Solid(kGoldLight));
    return c;
}

}  // namespace artgen
