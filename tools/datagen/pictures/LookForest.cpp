// The mountain forest's own pictures: earth with moss on top and snow-capped
// ice, log walls, the slopes, branch ledges and sharpened stakes of the edge
// sheet, a night sky over snowy peaks, ridges of pines, and the forest's decor.
#include "tools/datagen/pictures/LookForest.h"

#include <algorithm>
#include <cmath>

#include "tools/datagen/pictures/LevelPictures.h"
#include "tools/datagen/pictures/Painters.h"

namespace pictures {

namespace {

using namespace level_pictures;

const Rgb kSnow = {232, 240, 250};
const Rgb kSnowShadow = {176, 192, 216};
const Rgb kRock = {112, 114, 122};
const Rgb kRockDark = {74, 76, 86};
const Rgb kMoon = {238, 234, 212};
const Rgb kGreenSign = {60, 190, 90};

// How deep the cap reaches below a tile's top at column x: a wavy edge that
// repeats every tile, so neighbouring caps join.
int capDepth(int x, int base) {
    return base +
           static_cast<int>(std::lround(2 * std::sin(x * 2 * kPi / kTile) + std::sin(x * 6 * kPi / kTile)));
}

// Earth: speckled, with a few pebbles and a root, the same in every tile.
void paintEarth(Canvas& c, int ox, int oy, Rgb earth, int salt) {
    c.rect(ox, oy, kTile, kTile, earth);
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
            const int n = hashNoise(x, y, salt);
            if (n < 34) {
                c.set(ox + x, oy + y, shade(earth, 86));
            } else if (n > 240) {
                c.set(ox + x, oy + y, shade(earth, 116));
            }
        }
    }
    const struct {
        double x, y, rx, ry;
    } pebbles[] = {{9, 17, 4, 3}, {29, 30, 5, 3}, {22, 12, 2, 2}, {6, 34, 3, 2}};
    for (const auto& s : pebbles) {
        c.ellipse(ox + s.x, oy + s.y + 1, s.rx, s.ry, shade(earth, 70));
        c.ellipse(ox + s.x, oy + s.y, s.rx, s.ry, mix(earth, kRock, 60));
        c.rect(ox + s.x - s.rx / 2, oy + s.y - s.ry / 2, s.rx, 1, mix(earth, kRock, 30));
    }
    c.capsule(ox + 14, oy + 24, ox + 24, oy + 21, 0.8, shade(earth, 72));
    c.capsule(ox + 24, oy + 21, ox + 31, oy + 25, 0.8, shade(earth, 72));
}

void paintGroundTile(Canvas& c, int ox, int oy, int mask, bool slippery, const Palette& p) {
    if (slippery) {
        // Blue ice with long streaks.
        c.rect(ox, oy, kTile, kTile, p.ice);
        for (int y = 3; y < kTile; y += 7) {
            const int x = (y * 13) % 23;
            c.rect(ox + x, oy + y, 12, 1, shade(p.ice, 112));
            c.rect(ox + (x + 20) % 30, oy + y + 3, 8, 1, shade(p.ice, 88));
        }
    } else {
        paintEarth(c, ox, oy, p.stone, 5);
    }
    const Rgb body = slippery ? p.ice : p.stone;
    if (mask & kOpenLeft) {
        for (int y = 0; y < kTile; ++y) {
            const int w = 3 + hashNoise(0, y / 3, 17) % 3;
            c.rect(ox, oy + y, w, 1, shade(body, 62));
            c.set(ox, oy + y, shade(body, 42));
        }
    }
    if (mask & kOpenRight) {
        for (int y = 0; y < kTile; ++y) {
            const int w = 3 + hashNoise(1, y / 3, 17) % 3;
            c.rect(ox + kTile - w, oy + y, w, 1, shade(body, 62));
            c.set(ox + kTile - 1, oy + y, shade(body, 42));
        }
    }
    if (mask & kOpenBelow) {
        c.rect(ox, oy + kTile - 5, kTile, 5, shade(body, 55));
        if (!slippery) {  // roots hanging out of the underside
            c.capsule(ox + 10, oy + kTile - 6, ox + 12, oy + kTile - 1, 0.8, shade(p.stone, 40));
            c.capsule(ox + 27, oy + kTile - 6, ox + 25, oy + kTile - 2, 0.8, shade(p.stone, 40));
        } else {  // icicles
            for (int x = 5; x < kTile; x += 11) {
                c.polygon({{double(ox + x), double(oy + kTile - 5)},
                           {double(ox + x + 5), double(oy + kTile - 5)},
                           {double(ox + x + 2.5), double(oy + kTile - 1)}},
                          p.frost);
            }
        }
    }
    if (mask & kOpenAbove) {
        // Moss on the earth, snow on the ice, with a wavy lower edge.
        const Rgb cap = slippery ? p.frost : p.cap;
        const Rgb light = slippery ? Rgb{255, 255, 255} : p.capLight;
        const Rgb under = slippery ? kSnowShadow : shade(p.cap, 55);
        for (int x = 0; x < kTile; ++x) {
            const int depth = capDepth(x, 9);
            c.rect(ox + x, oy, 1, depth, cap);
            c.rect(ox + x, oy + depth, 1, 1, under);
        }
        c.rect(ox, oy, kTile, 2, light);
        if (!slippery) {
            // Blades of grass and a few flecks of lighter moss.
            for (int x = 2; x < kTile; x += 5) {
                c.rect(ox + x, oy + 2, 1, 2 + x % 3, light);
            }
            for (int x = 4; x < kTile; x += 9) {
                c.set(ox + x, oy + 6, shade(p.cap, 70));
            }
        } else {
            for (int x = 3; x < kTile; x += 8) {
                c.set(ox + x, oy + 4, kSnowShadow);
            }
        }
        if (mask & kOpenLeft) {
            c.rect(ox, oy, 2, capDepth(0, 9), shade(cap, 70));
        }
        if (mask & kOpenRight) {
            c.rect(ox + kTile - 2, oy, 2, capDepth(kTile - 1, 9), shade(cap, 70));
        }
    }
}

// Log walls of a cabin: two logs a tile, their ends showing now and then.
void paintBackWall(Canvas& c, int ox, int oy, int variant, const Palette& p) {
    for (int log = 0; log < 2; ++log) {
        const int y = oy + log * 20;
        c.rect(ox, y, kTile, 20, p.brick);
        c.rect(ox, y + 2, kTile, 3, shade(p.brick, 118));
        c.rect(ox, y + 14, kTile, 4, shade(p.brick, 82));
        c.rect(ox, y + 18, kTile, 2, p.brickLine);
        for (int x = 0; x < kTile; ++x) {
            if (hashNoise(x, log, 23 + variant) < 70) {
                c.rect(ox + x, y + 6 + hashNoise(x, log, 29) % 7, 3, 1, shade(p.brick, 88));
            }
        }
    }
    if (variant == 1) {  // a knot in the upper log
        c.ellipse(ox + 24, oy + 9, 4, 3, p.brickLine);
        c.ellipse(ox + 24, oy + 9, 2, 1, shade(p.brick, 70));
    } else if (variant == 2) {  // a lit window with shutters
        c.rect(ox + 6, oy + 6, 28, 28, p.brickLine);
        c.rect(ox + 9, oy + 9, 22, 22, p.windowLight);
        c.rect(ox + 19, oy + 9, 2, 22, p.brickLine);
        c.rect(ox + 9, oy + 19, 22, 2, p.brickLine);
        c.rect(ox + 2, oy + 6, 5, 28, p.woodDark);
        c.rect(ox + 33, oy + 6, 5, 28, p.woodDark);
    } else if (variant == 3) {  // an upright post, running the wall's height
        c.rect(ox + 14, oy, 12, kTile, p.woodDark);
        c.rect(ox + 16, oy, 3, kTile, shade(p.wood, 110));
        c.rect(ox + 24, oy, 2, kTile, p.brickLine);
        c.rect(ox + 12, oy + 17, 16, 4, p.brickLine);  // an iron band
    }
}

// The forest's rooms (kWallSets): the saw mill's upright boards, the hunting
// lodge's panelling, the bare rock of a cave.
bool paintForestRooms(Canvas& c, int ox, int oy, int variant, int set, const Palette& p) {
    if (set == 1) {
        // Fresh-sawn boards standing upright, 10 px, pale and dusty.
        const Rgb board = {132, 100, 66};
        for (int k = 0; k < 4; ++k) {
            const Rgb tone = shade(board, 90 + hashNoise(k, variant, 121) % 20);
            c.rect(ox + k * 10, oy, 10, kTile, tone);
            c.rect(ox + k * 10, oy, 1, kTile, shade(tone, 120));
            c.rect(ox + k * 10 + 9, oy, 1, kTile, shade(board, 55));
            for (int y = 0; y < kTile; y += 3) {
                c.set(ox + k * 10 + 2 + (y * 7 + k) % 6, oy + y, shade(tone, 84));
            }
        }
        if (variant == 1) {  // a knot and a drift of sawdust
            c.ellipse(ox + 14, oy + 14, 3, 4, shade(board, 60));
            c.ellipse(ox + 14, oy + 14, 1, 2, shade(board, 40));
            for (int x = 0; x < kTile; ++x) {
                if (hashNoise(x, 1, 123) < 120) {
                    c.set(ox + x, oy + 36 + hashNoise(x, 2, 123) % 4, {196, 170, 120});
                }
            }
        } else if (variant == 2) {  // an axe and a peavey laid on two pegs
            c.rect(ox + 6, oy + 16, 4, 4, shade(board, 50));
            c.rect(ox + 30, oy + 16, 4, 4, shade(board, 50));
            c.capsule(ox + 2, oy + 15, ox + 38, oy + 15, 1.5, {176, 134, 82});
            c.polygon({{double(ox + 32), double(oy + 9)},
                       {double(ox + 38), double(oy + 9)},
                       {double(ox + 38), double(oy + 21)},
                       {double(ox + 32), double(oy + 17)}},
                      {104, 108, 116});
            c.capsule(ox + 4, oy + 24, ox + 36, oy + 24, 1.5, {150, 110, 66});
            c.capsule(ox + 6, oy + 24, ox + 2, oy + 30, 1.2, {90, 94, 102});  // the peavey's hook
        } else if (variant == 3) {  // the drive belt from the mill wheel
            c.rect(ox + 12, oy, 16, kTile, shade(board, 55));
            c.rect(ox + 14, oy, 5, kTile, {72, 44, 30});
            c.rect(ox + 21, oy, 5, kTile, {72, 44, 30});
            c.rect(ox + 15, oy, 1, kTile, {110, 72, 50});
            c.rect(ox + 22, oy, 1, kTile, {110, 72, 50});
        }
        return true;
    }
    if (set == 2) {
        // Panelling of dark red wood, 20 px panels in moulded frames.
        const Rgb wood = {92, 50, 36};
        c.rect(ox, oy, kTile, kTile, shade(wood, 86));
        for (int py = 0; py < 2; ++py) {
            for (int px = 0; px < 2; ++px) {
                const int x = ox + px * 20 + 3;
                const int y = oy + py * 20 + 3;
                c.rect(x, y, 14, 14, wood);
                c.rect(x, y, 14, 1, shade(wood, 78));
                c.rect(x, y, 1, 14, shade(wood, 78));
                c.rect(x, y + 13, 14, 1, shade(wood, 118));
                c.rect(x + 13, y, 1, 14, shade(wood, 118));
            }
        }
        if (variant == 1) {  // a paler square where a picture hung
            c.rect(ox + 5, oy + 5, 30, 30, shade(wood, 106));
        } else if (variant == 2) {  // antlers on a shield
            const Rgb bone = {222, 206, 170};
            c.roundedRect(ox + 14, oy + 18, 12, 14, 3, {70, 40, 26});
            c.capsule(ox + 17, oy + 20, ox + 8, oy + 10, 1.5, bone);
            c.capsule(ox + 23, oy + 20, ox + 32, oy + 10, 1.5, bone);
            c.capsule(ox + 11, oy + 13, ox + 7, oy + 16, 1.2, bone);
            c.capsule(ox + 29, oy + 13, ox + 33, oy + 16, 1.2, bone);
            c.capsule(ox + 8, oy + 10, ox + 6, oy + 4, 1.2, bone);
            c.capsule(ox + 32, oy + 10, ox + 34, oy + 4, 1.2, bone);
        } else if (variant == 3) {  // a round log post
            c.rect(ox + 12, oy, 16, kTile, p.woodDark);
            c.rect(ox + 14, oy, 5, kTile, p.wood);
            c.rect(ox + 26, oy, 2, kTile, shade(p.woodDark, 60));
        }
        return true;
    }
    if (set == 3) {
        // The rock of a cave: grey stone split by cracks, damp and dark.
        c.rect(ox, oy, kTile, kTile, kRockDark);
        for (int y = 0; y < kTile; ++y) {
            for (int x = 0; x < kTile; ++x) {
                const int n = hashNoise(x / 2, y / 2, 151 + variant);
                if (n < 60) {
                    c.set(ox + x, oy + y, shade(kRockDark, 86));
                } else if (n > 220) {
                    c.set(ox + x, oy + y, shade(kRockDark, 114));
                }
            }
        }
        c.capsule(ox + 2, oy + 12, ox + 18, oy + 16, 0.7, shade(kRockDark, 60));
        c.capsule(ox + 24, oy + 30, ox + 38, oy + 27, 0.7, shade(kRockDark, 60));
        if (variant == 1) {  // a damp streak
            c.rect(ox + 16, oy, 6, kTile, shade(kRockDark, 80));
        } else if (variant == 2) {  // a hollow in the rock
            c.ellipse(ox + 20, oy + 20, 11, 8, shade(kRockDark, 55));
            c.ellipse(ox + 20, oy + 18, 9, 5, shade(kRockDark, 45));
        } else if (variant == 3) {  // a seam of paler stone, running down
            c.rect(ox + 14, oy, 10, kTile, shade(kRockDark, 120));
            c.rect(ox + 14, oy, 2, kTile, shade(kRockDark, 140));
        }
        return true;
    }
    return false;
}

// A log seen from the side: bark lines, a lighter top.
void paintLog(Canvas& c, double x, double y, double w, double h, const Palette& p) {
    c.roundedRect(x, y, w, h, h / 2 - 1, p.woodDark);
    c.roundedRect(x + 1, y + 1, w - 2, h - 3, h / 2 - 2, p.wood);
    c.rect(x + 3, y + 2, w - 6, 2, shade(p.wood, 125));
    for (double bx = x + 5; bx < x + w - 6; bx += 9) {
        c.rect(bx, y + h / 2, 5, 1, p.woodDark);
    }
}

void paintEdgeTile(Canvas& c, EdgeTile tile, const Palette& p) {
    const TileCell cell = edgeTile(tile);
    const int ox = cell.column * kTile;
    const int oy = cell.row * kTile;
    switch (tile) {
        case kSlopeUp:
        case kSlopeDown: {
            Canvas earth(kTile, kTile);
            paintEarth(earth, 0, 0, p.stone, 5);
            for (int y = 0; y < kTile; ++y) {
                for (int x = 0; x < kTile; ++x) {
                    const int along = tile == kSlopeUp ? x : kTile - 1 - x;
                    const int depth = y - (kTile - 1 - along);
                    if (depth < 0) {
                        continue;
                    }
                    Rgb colour = earth.get(x, y);
                    if (depth < 3) {
                        colour = p.capLight;
                    } else if (depth < 9) {
                        colour = p.cap;
                    } else if (depth < 10) {
                        colour = shade(p.cap, 55);
                    }
                    c.set(ox + x, oy + y, colour);
                }
            }
            break;
        }
        case kLedgeLeft:
        case kLedgeMiddle:
        case kLedgeRight:
        case kLedgeSingle: {
            // A split log laid on its flat side, braced under its ends.
            c.rect(ox, oy, kTile, 10, p.wood);
            c.rect(ox, oy, kTile, 2, shade(p.wood, 130));
            c.rect(ox, oy + 8, kTile, 2, p.woodDark);
            for (int x = 3; x + 5 <= kTile; x += 9) {
                c.rect(ox + x, oy + 5, 5, 1, p.woodDark);
            }
            const bool leftEnd = tile == kLedgeLeft || tile == kLedgeSingle;
            const bool rightEnd = tile == kLedgeRight || tile == kLedgeSingle;
            if (leftEnd) {
                c.ellipse(ox + 3, oy + 5, 3, 5, shade(p.wood, 140));
                c.ring(ox + 3, oy + 5, 3, 5, 1, p.woodDark);
                c.capsule(ox + 8, oy + 10, ox + 3, oy + 24, 1.5, p.woodDark);
            }
            if (rightEnd) {
                c.ellipse(ox + kTile - 4, oy + 5, 3, 5, shade(p.wood, 140));
                c.ring(ox + kTile - 4, oy + 5, 3, 5, 1, p.woodDark);
                c.capsule(ox + kTile - 9, oy + 10, ox + kTile - 4, oy + 24, 1.5, p.woodDark);
            }
            break;
        }
        case kSpikes: {
            // Sharpened stakes of pale peeled wood, 20 px tall.
            const Rgb peeled = {232, 220, 190};
            c.rect(ox + 1, oy + kTile - 5, kTile - 2, 5, p.woodDark);
            for (int i = 0; i < 4; ++i) {
                const double left = ox + 2 + i * 9.5;
                c.polygon({{left, double(oy + kTile - 4)},
                           {left + 8, double(oy + kTile - 4)},
                           {left + 8, double(oy + kTile - 13)},
                           {left + 4, double(oy + kTile - 21)},
                           {left, double(oy + kTile - 13)}},
                          peeled);
                c.polygon({{left + 5, double(oy + kTile - 4)},
                           {left + 8, double(oy + kTile - 4)},
                           {left + 8, double(oy + kTile - 13)},
                           {left + 4, double(oy + kTile - 21)}},
                          shade(peeled, 78));
            }
            break;
        }
        case kWaterTop:
        case kWater: {
            // A cold mountain stream.
            const int top = tile == kWaterTop ? 10 : 0;
            c.rect(ox, oy + top, kTile, kTile - top, p.water);
            if (tile == kWaterTop) {
                for (int x = 0; x < kTile; ++x) {
                    const int wave = static_cast<int>(std::lround(2 * std::sin(x * 2 * kPi / kTile)));
                    c.rect(ox + x, oy + top + 1 + wave, 1, 2, p.waterLight);
                }
            }
            for (int y = top + 5; y < kTile; y += 7) {
                for (int x = (y * 7) % 11; x < kTile; x += 13) {
                    c.rect(ox + x, oy + y, 6, 1, shade(p.waterLight, 70));
                }
            }
            break;
        }
        default:
            break;
    }
}

// A pine: tiers of boughs narrowing to the top, snow on the upper edges when
// snow is not the tree's own colour.
void paintPine(Canvas& c, double x, double base, double height, double width, Rgb colour, bool snow,
               Rgb trunk) {
    c.rect(x - width * 0.06 - 1, base - height * 0.2, width * 0.12 + 2, height * 0.2, trunk);
    const int tiers = 4;
    for (int i = 0; i < tiers; ++i) {
        const double bottom = base - height * 0.12 - i * height * 0.2;
        const double top = bottom - height * 0.36;
        const double half = width / 2 * (1.0 - i * 0.2);
        c.polygon({{x - half, bottom}, {x + half, bottom}, {x, top}}, colour);
        if (snow) {
            c.polygon({{x - half * 0.45, top + (bottom - top) * 0.5},
                       {x, top},
                       {x + half * 0.2, top + (bottom - top) * 0.3}},
                      mix(colour, kSnow, 55));
        }
    }
}

// A ridge height that repeats every period (the picture's width).
double ridge(double x, double period, const double (&waves)[3][3]) {
    double h = 0;
    for (const auto& w : waves) {
        h += w[0] * std::sin(x * w[1] * 2 * kPi / period + w[2]);
    }
    return h;
}

// Pointed peaks: the first wave folded so its crests come to points.
double peaks(double x, double period, const double (&waves)[3][3]) {
    double h = 0;
    for (int i = 0; i < 3; ++i) {
        if (i == 0) {
            h += waves[i][0] * (1.0 - 2 * std::abs(std::sin(x * waves[i][1] * kPi / period + waves[i][2])));
        } else {
            h += waves[i][0] * std::sin(x * waves[i][1] * 2 * kPi / period + waves[i][2]);
        }
    }
    return h;
}

void paintSky(Canvas& c, const Palette& p) {
    const int w = c.width();
    const int h = c.height();
    c.verticalGradient(0, 0, w, h, p.skyTop, p.skyBottom);
    for (int i = 0; i < 170; ++i) {
        const int x = hashNoise(i, 1, 61) * w / 256 + hashNoise(i, 2, 61) % 3;
        const int y = hashNoise(i, 3, 61) * (h / 2) / 256;
        const int bright = 140 + hashNoise(i, 4, 61) % 110;
        const Rgb star = {static_cast<uint8_t>(bright), static_cast<uint8_t>(bright),
                          static_cast<uint8_t>(std::min(255, bright + 15))};
        c.set(x, y, star);
        if (hashNoise(i, 5, 61) < 20) {  // a few bright ones with a cross
            c.set(x - 1, y, shade(star, 70));
            c.set(x + 1, y, shade(star, 70));
            c.set(x, y - 1, shade(star, 70));
            c.set(x, y + 1, shade(star, 70));
        }
    }
    // The full moon with its halo, a few grey seas on its face.
    c.ellipse(180, 120, 70, 70, mix(p.skyTop, p.skyBottom, 50));
    c.ellipse(180, 120, 56, 56, mix(p.skyTop, p.skyBottom, 75));
    c.ellipse(180, 120, 44, 44, kMoon);
    c.ellipse(166, 108, 10, 8, {212, 208, 188});
    c.ellipse(194, 132, 12, 9, {216, 212, 192});
    c.ellipse(176, 140, 5, 4, {214, 210, 190});
    c.ellipse(198, 104, 4, 3, {218, 214, 194});
    // Two ranges of peaks, the far one paler, snow on their tops.
    const double farWaves[3][3] = {{60, 4, 0.4}, {22, 7, 1.9}, {9, 13, 0.7}};
    const double nearWaves[3][3] = {{55, 3, 2.2}, {24, 5, 0.3}, {10, 11, 2.8}};
    const Rgb farRange = mix(p.farShape, p.skyBottom, 45);
    const Rgb nearRange = mix(p.farShape, p.skyBottom, 15);
    for (int x = 0; x < w; ++x) {
        const double farTop = h * 0.5 - peaks(x, w, farWaves);
        const double nearTop = h * 0.64 - peaks(x, w, nearWaves);
        for (int y = static_cast<int>(farTop); y < h; ++y) {
            const double below = y - farTop;
            Rgb colour = farRange;
            if (below < 26 - (hashNoise(x / 3, 0, 67) % 10)) {
                colour = mix(farRange, kSnow, below < 4 ? 60 : 42);
            }
            c.set(x, y, colour);
        }
        for (int y = static_cast<int>(nearTop); y < h; ++y) {
            const double below = y - nearTop;
            Rgb colour = nearRange;
            if (below < 18 - (hashNoise(x / 4, 1, 67) % 8)) {
                colour = mix(nearRange, kSnow, below < 3 ? 55 : 36);
            }
            c.set(x, y, colour);
        }
    }
    // Moonlight on the left faces: lighter streaks running down the slopes.
    for (int x = 0; x < w; x += 7) {
        const double nearTop = h * 0.64 - peaks(x, w, nearWaves);
        const double next = h * 0.64 - peaks(x + 7, w, nearWaves);
        if (next > nearTop + 2) {
            c.capsule(x + 2, nearTop + 20, x + 9, nearTop + 60, 1, mix(nearRange, kSnow, 14));
        }
    }
    // Mist low in the valley.
    for (int y = h * 4 / 5; y < h; ++y) {
        const int amount = (y - h * 4 / 5) * 35 / (h / 5);
        for (int x = 0; x < w; ++x) {
            c.set(x, y, mix(c.get(x, y), p.skyBottom, amount));
        }
    }
}

// Ridges of pines, one behind the other, that join left to right.
void paintFar(Canvas& c, const Palette& p) {
    const int w = c.width();
    const int h = c.height();
    const Rgb back = mix(p.farShape, p.skyBottom, 30);
    const Rgb front = p.farShape;
    for (int row = 0; row < 2; ++row) {
        const Rgb colour = row == 0 ? back : front;
        const double base = h - (row == 0 ? 70 : 0);
        const double hill[3][3] = {{26, 2, 1.0 + row}, {14, 5, 0.2 + row}, {0, 1, 0}};
        for (int x = 0; x < w; ++x) {
            const double top = base - 40 - ridge(x, w, hill);
            c.rect(x, top, 1, h - top, colour);
        }
        const int count = row == 0 ? 40 : 30;
        for (int i = 0; i < count; ++i) {
            const double x = (i + hashNoise(i, row, 71) / 512.0) * w / count;
            const double top = base - 40 - ridge(x, w, hill);
            const double height = (row == 0 ? 50 : 80) + hashNoise(i, row + 2, 71) % 40;
            for (double dx : {-double(w), 0.0, double(w)}) {
                paintPine(c, x + dx, top + 12, height, height * 0.42, colour, true, colour);
            }
        }
    }
}

// A dense line of dark pines close by, boughs down to the strip's bottom, so
// that whatever part of it shows above the ground reads as forest; the strip
// joins left to right.
void paintNear(Canvas& c, const Palette& p) {
    const int w = c.width();
    const int h = c.height();
    const Rgb dark = p.nearShape;
    const Rgb edge = mix(dark, {200, 214, 236}, 16);
    const int count = 14;
    for (int i = 0; i < count; ++i) {
        const double x = (i + hashNoise(i, 7, 81) / 512.0) * w / count;
        const double height = 120 + hashNoise(i, 1, 81) % 80;
        const double width = height * 0.7;
        for (double dx : {-double(w), 0.0, double(w)}) {
            const double tx = x + dx;
            for (int t = 0; t < 4; ++t) {
                const double bottom = h - t * height * 0.22;
                const double top = bottom - height * 0.4;
                const double half = width / 2 * (1.0 - t * 0.2);
                c.polygon({{tx - half, bottom},
                           {tx - half * 0.5, bottom - 6},
                           {tx, top},
                           {tx + half * 0.5, bottom - 6},
                           {tx + half, bottom}},
                          dark);
                c.rect(tx - half * 0.7, bottom - 7, half * 0.45, 2, edge);
            }
        }
    }
    c.rect(0, h - 30, w, 30, dark);
}

void paintDoor(Canvas& c, const Palette& p, bool locked) {
    // A cabin door of planks under a little roof, the lamp above: red locked,
    // green open.
    c.polygon({{0, 22}, {40, 8}, {80, 22}, {80, 28}, {40, 14}, {0, 28}}, p.woodDark);
    c.rect(6, 26, 68, 134, p.brickLine);
    c.rect(10, 30, 60, 130, locked ? p.wood : Rgb{24, 20, 18});
    if (locked) {
        for (double x = 10; x < 70; x += 12) {
            c.rect(x, 30, 1, 130, p.woodDark);
            c.rect(x + 2, 30, 2, 130, shade(p.wood, 118));
        }
        c.capsule(14, 50, 66, 130, 3, p.woodDark);  // the brace
        c.rect(10, 46, 60, 6, p.woodDark);
        c.rect(10, 130, 60, 6, p.woodDark);
        c.rect(52, 82, 14, 4, {90, 90, 98});  // the hasp
        paintPadlock(c, 59, 88);
    } else {
        c.rect(12, 140, 56, 20, {44, 36, 30});
        c.rect(66, 30, 4, 130, p.wood);  // the door swung in
    }
    c.ellipse(40, 6, 6, 6, locked ? Rgb{220, 50, 44} : Rgb{60, 210, 90});
    c.ellipse(38, 4, 2, 2, {255, 255, 255});
}

void paintPlatform(Canvas& c, const Palette& p) {
    // A raft of logs bound with rope.
    const double w = c.width();
    const double h = c.height();
    paintLog(c, 0, 0, w, h, p);
    for (double x : {10.0, w / 2 - 3, w - 16}) {
        c.rect(x, 0, 6, h, {180, 160, 110});
        c.rect(x + 1, 0, 1, h, {120, 104, 70});
    }
}

}  // namespace

bool paintForestRole(Canvas& c, const std::string& role, const Palette& p) {
    if (const int set = groundSheetSet("forest", role); set >= 0) {
        paintGroundSheetWith(c, p, &paintGroundTile, &paintBackWall, &paintForestRooms, set);
    } else if (role == "edges") {
        paintEdgeSheetWith(c, p, &paintEdgeTile);
    } else if (role == "sky") {
        paintSky(c, p);
    } else if (role == "far") {
        paintFar(c, p);
    } else if (role == "near") {
        paintNear(c, p);
    } else if (role == "door_locked" || role == "door_open") {
        paintDoor(c, p, role == "door_locked");
    } else if (role == "platform") {
        paintPlatform(c, p);
    } else {
        return false;  // the crate, hammer and saw of the shared painters
    }
    return true;
}

bool paintForestDecor(Canvas& c, const std::string& piece, const Palette& p) {
    const double w = c.width();
    const double h = c.height();
    const Rgb needles = {30, 70, 48};
    if (piece == "pine") {
        paintPine(c, w / 2, h, h, w - 4, needles, true, p.woodDark);
        // A lighter edge on the moonlit side of each tier.
        for (int i = 0; i < 4; ++i) {
            const double bottom = h - h * 0.12 - i * h * 0.2;
            const double half = (w - 4) / 2 * (1.0 - i * 0.2);
            c.rect(w / 2 - half + 4, bottom - 3, half * 0.6, 2, shade(needles, 140));
        }
    } else if (piece == "stump") {
        c.polygon({{2, h}, {8, 12}, {w - 8, 12}, {w - 2, h}}, p.woodDark);
        c.rect(10, 14, 4, h - 16, shade(p.wood, 80));
        c.rect(w - 20, 16, 3, h - 18, shade(p.wood, 80));
        c.ellipse(w / 2, 12, w / 2 - 8, 8, {196, 160, 108});
        c.ring(w / 2, 12, w / 2 - 8, 8, 2, p.woodDark);
        c.ring(w / 2, 12, w / 4, 4, 1, {150, 116, 74});
        c.rect(w / 2 + 6, 4, 3, 8, p.woodDark);  // an axe in it
        c.polygon({{w / 2 + 2, 0}, {w / 2 + 14, 0}, {w / 2 + 12, 6}, {w / 2 + 4, 6}}, {150, 152, 160});
    } else if (piece == "rock") {
        c.polygon({{0, h}, {6, 14}, {24, 2}, {52, 4}, {72, 16}, {w, h}}, kRockDark);
        c.polygon({{8, h - 4}, {10, 16}, {26, 6}, {50, 8}, {66, 18}, {w - 6, h - 4}}, kRock);
        c.polygon({{26, 6}, {50, 8}, {40, 18}, {20, 18}}, kSnow);
        c.capsule(30, 22, 44, 34, 1, kRockDark);
        c.rect(0, h - 6, w, 6, mix(p.cap, kRockDark, 30));
    } else if (piece == "bush") {
        const Rgb leaf = {36, 84, 50};
        c.ellipse(20, h - 16, 20, 16, shade(leaf, 80));
        c.ellipse(w - 20, h - 16, 20, 16, shade(leaf, 80));
        c.ellipse(w / 2, h - 22, 26, 20, leaf);
        c.ellipse(w / 2 - 8, h - 30, 12, 8, shade(leaf, 130));
        for (double x : {16.0, 44.0, 62.0}) {
            c.ellipse(x, h - 14, 3, 3, {190, 40, 60});  // berries
        }
    } else if (piece == "hut") {
        // A woodcutter's hut: log walls, a snowy roof, a lit window, a chimney.
        c.rect(30, 90, w - 60, h - 90, p.brick);
        for (double y = 90; y < h; y += 14) {
            c.rect(30, y + 11, w - 60, 3, p.brickLine);
            c.rect(30, y + 2, w - 60, 2, shade(p.brick, 118));
            c.ellipse(30, y + 7, 5, 6, shade(p.wood, 140));
            c.ellipse(w - 30, y + 7, 5, 6, shade(p.wood, 140));
        }
        c.rect(w - 90, 18, 20, 60, kRockDark);
        c.rect(w - 92, 14, 24, 8, kRock);
        // The eaves reach 8 px past the walls: a hut may stand that close to a cliff.
        c.polygon({{22, 100}, {w / 2, 20}, {w - 22, 100}}, p.woodDark);
        c.polygon({{30, 92}, {w / 2, 26}, {w - 30, 92}}, kSnow);
        c.polygon({{30, 92}, {w / 2, 40}, {w - 30, 92}}, kSnowShadow);
        c.rect(50, 120, 50, 40, p.brickLine);
        c.rect(54, 124, 42, 32, p.windowLight);
        c.rect(74, 124, 2, 32, p.brickLine);
        c.rect(54, 139, 42, 2, p.brickLine);
        c.rect(w - 100, 116, 44, h - 116, p.woodDark);
        c.rect(w - 96, 120, 36, h - 120, p.wood);
        c.ellipse(w - 66, 160, 3, 3, {150, 152, 160});
    } else if (piece == "signpost") {
        c.rect(w / 2 - 3, 6, 6, h - 6, p.woodDark);
        c.polygon({{4, 12}, {w - 14, 12}, {w - 2, 22}, {w - 14, 32}, {4, 32}}, p.wood);
        c.polygon({{w - 4, 38}, {14, 38}, {2, 48}, {14, 58}, {w - 4, 58}}, p.wood);
        c.rect(10, 21, w - 30, 2, p.woodDark);
        c.rect(20, 47, w - 30, 2, p.woodDark);
        c.rect(w / 2 - 4, 4, 8, 4, kSnow);
    } else if (piece == "exit") {
        // A green board on two posts, pointing the way out.
        c.rect(10, 40, 6, h - 40, p.woodDark);
        c.rect(w - 16, 40, 6, h - 40, p.woodDark);
        c.roundedRect(2, 2, w - 4, 40, 5, shade(kGreenSign, 40));
        c.roundedRect(5, 5, w - 10, 34, 4, kGreenSign);
        c.centredText(w / 2 - 8, 22, "EXIT", 2, {250, 255, 250}, {24, 90, 44});
        c.polygon({{w - 20, 14}, {w - 10, 22}, {w - 20, 30}}, {250, 255, 250});
        c.rect(2, 0, w - 4, 4, kSnow);
    } else if (piece == "logs") {
        // A pile of felled trunks, ends towards us.
        const double r = 14;
        for (int row = 0; row < 3; ++row) {
            for (int i = 0; i < 4 - row; ++i) {
                const double cx = r + 2 + i * 2 * r + row * r + 2;
                const double cy = h - r - 2 - row * (2 * r - 4);
                c.ellipse(cx, cy, r, r, p.woodDark);
                c.ellipse(cx, cy, r - 3, r - 3, {196, 160, 108});
                c.ring(cx, cy, r / 2, r / 2, 1, {150, 116, 74});
                c.ellipse(cx, cy, 2, 2, {150, 116, 74});
            }
        }
    } else if (piece == "post") {
        // One cell of a log post with a ring of bark, so that cells stacked
        // from the ground up make one post under a plank.
        c.rect(w / 2 - 6, 0, 12, h, p.woodDark);
        c.rect(w / 2 - 4, 0, 4, h, p.wood);
        c.rect(w / 2 + 4, 0, 1, h, shade(p.woodDark, 70));
        c.rect(w / 2 - 6, 26, 12, 2, shade(p.woodDark, 80));
    } else if (piece == "stilts") {
        // A post of a walkway on stilts: a peeled log on a flat stone, a
        // brace running up to the plank above.
        c.rect(w / 2 - 6, 0, 12, h - 6, p.woodDark);
        c.rect(w / 2 - 4, 0, 4, h - 6, p.wood);
        c.rect(w / 2 + 4, 0, 1, h - 6, shade(p.woodDark, 70));
        for (double y = 14; y < h - 10; y += 26) {
            c.rect(w / 2 - 6, y, 12, 2, shade(p.woodDark, 80));  // rings of bark left on it
        }
        c.capsule(w / 2 - 4, h - 40, 2, 6, 2.5, p.woodDark);
        c.capsule(w / 2 - 4, h - 40, 2, 6, 1, p.wood);
        c.ellipse(w / 2, h - 4, 12, 4, kRockDark);
        c.ellipse(w / 2 - 2, h - 5, 8, 2, kRock);
    } else if (piece == "icehole") {
        // One cell of a hole cut in the lake's ice, seen into: the far wall of
        // the cut going down darker to the water, whose surface is the
        // picture's foot. Cells side by side make one hole.
        c.verticalGradient(0, 0, w, h, shade(p.ice, 96), shade(p.ice, 40));
        c.rect(0, 0, w, 3, p.frost);
        for (double x = 3; x < w; x += 9) {
            c.rect(x, 5 + std::fmod(x * 7, 11), 1, h * 0.45, shade(p.ice, 112));  // the saw's cuts
        }
    } else if (piece == "hoist") {
        // The frame of a rope lift up a cliff: two poles under a crossbeam,
        // a guide rope down each pole to a stake, the raft running between
        // them, and the hauling rope from the pulley down to a windlass.
        const Rgb rope = {206, 188, 140};
        for (double x : {2.0, w - 14}) {
            c.rect(x, 16, 12, h - 16, p.woodDark);
            c.rect(x + 2, 16, 4, h - 16, p.wood);
            for (double y = 60; y < h - 10; y += 60) {
                c.rect(x, y, 12, 2, shade(p.woodDark, 80));  // rings of bark left on it
            }
        }
        paintLog(c, 0, 6, w, 14, p);
        c.rect(4, 2, w - 8, 4, kSnow);
        for (double x : {18.0, w - 18}) {
            c.rect(x, 20, 2, h - 26, rope);  // the guide ropes
            c.polygon({{x - 3, h - 8}, {x + 5, h - 8}, {x + 1, h}}, p.woodDark);  // their stakes
        }
        c.rect(w / 2 - 2, 20, 4, 8, p.woodDark);
        c.ellipse(w / 2, 34, 10, 10, p.woodDark);  // the pulley
        c.ellipse(w / 2, 34, 6, 6, p.wood);
        c.ellipse(w / 2, 34, 2, 2, p.woodDark);
        c.capsule(w / 2 - 10, 34, 24, 40, 1, rope);  // the hauling rope, over to the left pole
        c.rect(22, 40, 2, h - 70, rope);
        c.ellipse(24, h - 24, 12, 8, p.woodDark);  // the windlass and its crank
        c.rect(14, h - 28, 20, 8, p.wood);
        c.capsule(34, h - 24, 42, h - 34, 1.5, p.woodDark);
    } else if (piece == "eaves") {
        // The top course of a log shed's wall, from the wall's top (40 px
        // under the picture's top) up under the plank roof lying on it, the
        // wall's middle post running up to the roof, and its corner posts.
        // Clear between them below, where the wall itself shows.
        const double top = 10;  // under the roof's plank
        const double wall = 40;
        for (double y = wall - 40; y < wall; y += 20) {
            auto band = [&](double by, double bh, Rgb colour) {
                const double from = std::max(y + by, top);
                if (y + by + bh > from) {
                    c.rect(0, from, w, y + by + bh - from, colour);
                }
            };
            band(0, 20, p.brick);
            band(2, 3, shade(p.brick, 118));
            band(14, 4, shade(p.brick, 82));
            band(18, 2, p.brickLine);
        }
        for (double x = 6; x < w - 4; x += 7) {
            c.rect(x, 26 + std::fmod(x * 5, 7), 3, 1, shade(p.brick, 88));  // the grain
        }
        const double post = w / 2 - 6;
        c.rect(post, top, 12, wall - top, p.woodDark);
        c.rect(post + 2, top, 3, wall - top, shade(p.wood, 110));
        c.rect(post + 10, top, 2, wall - top, p.brickLine);
        // A corner post at each end of the wall, its outer face flush with the
        // wall's end, from the ground up under the roof's plank.
        for (double x : {0.0, w - 12}) {
            c.rect(x, top, 12, h - top, p.woodDark);
            c.rect(x + 2, top, 4, h - top, p.wood);
            c.rect(x + 10, top, 1, h - top, shade(p.woodDark, 70));
            for (double y = top + 30; y < h - 10; y += 40) {
                c.rect(x, y, 12, 2, shade(p.woodDark, 80));  // rings of bark left on it
            }
        }
    } else if (piece == "track" || piece == "trackend" || piece == "trackstub" || piece == "trackcell") {
        // The track a mill's log carrier runs along: an iron rail under the
        // carrier's deck (its top 22 px under the picture's top) bolted to a
        // thin cap, and a trestle down to the floor under the middle of a
        // long run.
        const Rgb iron = {70, 72, 78};
        if (piece == "track" || piece == "trackend") {
            const double x = w / 2 - 8;
            c.rect(x, 38, 16, h - 38, p.woodDark);
            c.rect(x + 3, 38, 5, h - 38, p.wood);
            c.polygon({{x - 22, h}, {x - 14, h}, {x + 2, 40}, {x - 4, 40}}, p.woodDark);  // its braces
            c.polygon({{x + 30, h}, {x + 38, h}, {x + 20, 40}, {x + 14, 40}}, p.woodDark);
        }
        if (piece == "trackcell") {
            c.rect(w / 2 - 6, 36, 12, h - 36, p.woodDark);  // the post's head
        }
        c.rect(0, 22, w, 8, shade(iron, 70));  // an iron rail, too thin to walk on
        c.rect(0, 23, w, 2, shade(iron, 170));
        c.rect(0, 25, w, 4, iron);
        for (double x = 14; x < w; x += 40) {
            c.rect(x, 30, 8, 8, shade(iron, 70));  // the chairs bolting it to the trestles' cap
        }
        c.rect(0, 34, w, 4, p.woodDark);
    } else if (piece == "ferrycable") {
        // A rope ferry's cable over a chasm whose raft runs a cell below the
        // banks: a bollard on each bank (the banks' top 80 px under the
        // picture's top, their faces 40 px inside its ends), the cable made
        // fast round its foot, down over the bank's edge and across at the
        // height of the raft's log top, 40 px under the banks, along which
        // the log is hauled (the log, drawn after it, hides the stretch it
        // lies on).
        const Rgb rope = {206, 188, 140};
        const double bank = 80;
        const double deck = bank + 40;
        const double face = 40;
        auto strand = [&](double x, double y) {
            c.rect(x, y - 2, 1, 5, shade(rope, 48));
            c.rect(x, y - 1, 1, 3, rope);
        };
        for (double side : {0.0, 1.0}) {
            const double post = side == 0.0 ? 6.0 : w - 26;
            c.rect(post, bank - 34, 20, 34, p.woodDark);
            c.rect(post + 3, bank - 34, 6, 34, p.wood);
            c.rect(post, bank - 20, 20, 2, shade(p.woodDark, 80));
            c.ellipse(post + 10, bank - 36, 10, 4, p.woodDark);
            c.rect(post - 2, bank - 8, 24, 5, shade(rope, 48));  // its turns round the bollard's foot
            c.rect(post - 1, bank - 7, 22, 3, rope);
            // From the bollard to the bank's edge, then down its face.
            const double edge = side == 0.0 ? face : w - face;
            const double from = side == 0.0 ? post + 22 : edge;
            const double to = side == 0.0 ? edge : post - 2;
            for (double x = from; x < to; x += 1) {
                strand(x, bank - 4);
            }
            for (double y = bank - 4; y < deck; y += 1) {
                c.rect(edge - 2, y, 5, 1, shade(rope, 48));
                c.rect(edge - 1, y, 3, 1, rope);
            }
        }
        for (double x = face; x < w - face; x += 1) {
            const double t = (x - face) / (w - 2 * face);
            strand(x, deck - 3 + 4 * 4 * t * (1 - t));  // it sags a little, under the log's top
        }
    } else if (piece == "hoistbeam") {
        // The crossbeam of a hoist indoors, bolted under the roof by iron
        // straps, a pulley under each end for the guide rope it hangs.
        const Rgb iron = {70, 72, 78};
        for (double x : {16.0, w / 2 - 3, w - 22}) {
            c.rect(x, 0, 6, 12, iron);
        }
        paintLog(c, 0, 8, w, 14, p);
        for (double x : {10.0, w - 10}) {
            c.rect(x - 2, 20, 4, 8, iron);
            c.ellipse(x, 30, 9, 9, p.woodDark);
            c.ellipse(x, 30, 5, 5, p.wood);
            c.ellipse(x, 30, 2, 2, iron);
        }
        const Rgb rope = {206, 188, 140};
        for (double x : {10.0, w - 10}) {
            c.rect(x - 3, 30, 6, h - 30, shade(rope, 48));  // the ropes leaving the pulleys, down past the raft's ends
            c.rect(x - 2, 30, 4, h - 30, rope);
        }
    } else if (piece == "hoistrope") {
        // One cell of a hoist's guide rope: cells hung one under another
        // make the rope from the beam down to the floor.
        const Rgb rope = {206, 188, 140};
        c.rect(w / 2 - 3, 0, 6, h, shade(rope, 48));
        c.rect(w / 2 - 2, 0, 4, h, rope);
        for (double y = 4; y < h; y += 8) {
            c.rect(w / 2 - 2, y, 4, 2, shade(rope, 72));  // its twist
        }
    } else if (piece == "gate") {
        // The gate in the rail fence where the forest ends: two stout posts
        // under a little roof, the gate swung open against the left post, the
        // fence's rails running off on both sides to their end posts.
        const Rgb peeled = {196, 160, 108};
        for (double x : {0.0, w - 46}) {
            paintLog(c, x, 66, 46, 9, p);
            paintLog(c, x, 106, 46, 9, p);
        }
        for (double x : {2.0, w - 10}) {
            c.rect(x, 56, 8, h - 56, p.woodDark);
            c.rect(x + 2, 56, 3, h - 56, p.wood);
            c.rect(x, 54, 8, 4, kSnow);
        }
        for (double x : {44.0, w - 60}) {
            c.rect(x, 20, 16, h - 20, p.woodDark);
            c.rect(x + 3, 20, 6, h - 20, p.wood);
            c.rect(x + 12, 20, 2, h - 20, shade(p.woodDark, 70));
            for (double y = 48; y < h - 10; y += 34) {
                c.rect(x, y, 16, 2, shade(p.woodDark, 80));  // rings of bark left on it
            }
            c.ellipse(x + 8, h - 3, 14, 4, kRockDark);  // the stone it is set in
            c.ellipse(x + 6, h - 4, 9, 2, kRock);
        }
        // The lintel and its roof of boards under snow.
        paintLog(c, 34, 18, w - 68, 12, p);
        c.ellipse(37, 24, 3, 5, peeled);
        c.ellipse(w - 37, 24, 3, 5, peeled);
        c.polygon({{26, 20}, {w / 2, 2}, {w - 26, 20}, {w - 26, 24}, {w / 2, 8}, {26, 24}}, p.woodDark);
        c.polygon({{34, 16}, {w / 2, 2}, {w - 34, 16}, {w / 2, 6}}, kSnow);
        // A board hung from the lintel, a pine burnt into it.
        c.rect(w / 2 - 14, 30, 2, 8, p.woodDark);
        c.rect(w / 2 + 12, 30, 2, 8, p.woodDark);
        c.rect(w / 2 - 20, 38, 40, 18, p.woodDark);
        c.rect(w / 2 - 18, 40, 36, 14, peeled);
        c.polygon({{w / 2 - 6, 52}, {w / 2 + 6, 52}, {w / 2, 42}}, p.woodDark);
        // The gate, swung open away from us: a narrow frame of poles.
        const double gl = 60;
        const double gr = 84;
        c.polygon({{gl, 44}, {gr, 52}, {gr, 56}, {gl, 50}}, p.wood);
        c.polygon({{gl, 94}, {gr, 98}, {gr, 102}, {gl, 100}}, p.wood);
        c.polygon({{gl, 144}, {gr, 146}, {gr, 150}, {gl, 150}}, p.wood);
        c.capsule(gl + 2, 148, gr - 2, 54, 1.5, p.woodDark);
        c.rect(gr - 3, 52, 4, 98, p.woodDark);
        c.rect(gr - 2, 52, 1, 98, p.wood);
    } else if (piece == "pass") {
        // The way over the pass: the path climbs away between two crags to
        // the saddle beyond, the sky showing over it.
        const Rgb trodden = mix(p.stone, {200, 180, 150}, 30);
        c.polygon({{44, 112}, {62, 92}, {80, 82}, {98, 88}, {116, 106}, {116, 140}, {44, 140}},
                  shade(kRockDark, 62));  // the saddle beyond
        c.polygon({{56, 96}, {62, 92}, {80, 82}, {98, 88}, {104, 94}, {80, 88}}, kSnowShadow);
        c.polygon({{48, h}, {w - 48, h}, {86, 118}, {74, 118}}, trodden);
        c.polygon({{48, h}, {58, h}, {76, 118}, {74, 118}}, p.cap);
        c.polygon({{w - 58, h}, {w - 48, h}, {86, 118}, {84, 118}}, p.cap);
        for (double y = 134; y < h - 4; y += 16) {
            const double half = 6 + (y - 118) * 0.2;
            c.rect(80 - half * 0.6, y, half * 1.2, 2, shade(trodden, 84));  // steps worn into it
        }
        // The left crag and the right one, broad at the foot, split into
        // facets, lit on the side towards the moon.
        c.polygon({{0, h}, {0, 118}, {6, 92}, {4, 70}, {14, 52}, {22, 46}, {30, 22}, {38, 30}, {46, 12},
                   {54, 36}, {56, 64}, {62, 96}, {64, 140}, {70, h}},
                  kRockDark);
        c.polygon({{4, h}, {4, 120}, {10, 94}, {8, 72}, {18, 56}, {26, 50}, {32, 30}, {38, 38}, {44, 24},
                   {40, 60}, {34, 100}, {30, 150}, {36, h}},
                  kRock);
        c.polygon({{26, 50}, {32, 30}, {38, 38}, {44, 24}, {46, 12}, {38, 30}, {30, 22}, {22, 46}}, kSnow);
        c.polygon({{w, h}, {w, 104}, {w - 4, 72}, {w - 14, 44}, {w - 22, 30}, {w - 34, 4}, {w - 42, 20},
                   {w - 50, 34}, {w - 56, 70}, {w - 62, 112}, {w - 64, 150}, {w - 70, h}},
                  kRockDark);
        c.polygon({{w - 30, h}, {w - 26, 150}, {w - 30, 100}, {w - 34, 56}, {w - 34, 14}, {w - 42, 28},
                   {w - 48, 40}, {w - 52, 72}, {w - 58, 112}, {w - 60, 150}, {w - 64, h}},
                  kRock);
        c.polygon({{w - 34, 4}, {w - 42, 20}, {w - 48, 32}, {w - 42, 26}, {w - 34, 14}, {w - 26, 26},
                   {w - 22, 30}},
                  kSnow);
        for (const Point& at : {Point{14, 84}, Point{22, 128}, Point{12, 166}}) {  // ledges with snow on
            c.polygon({{at.x - 8, at.y}, {at.x + 12, at.y - 3}, {at.x + 10, at.y + 4}, {at.x - 6, at.y + 5}},
                      kRockDark);
            c.rect(at.x - 7, at.y - 2, 16, 2, kSnowShadow);
        }
        for (const Point& at : {Point{w - 44, 76}, Point{w - 40, 126}, Point{w - 22, 170}}) {
            c.polygon({{at.x - 10, at.y - 2}, {at.x + 10, at.y}, {at.x + 8, at.y + 5}, {at.x - 8, at.y + 4}},
                      shade(kRockDark, 80));
            c.rect(at.x - 8, at.y - 3, 14, 2, kSnowShadow);
        }
        c.rect(0, h - 6, 58, 6, mix(p.cap, kRockDark, 30));
        c.rect(w - 58, h - 6, 58, 6, mix(p.cap, kRockDark, 30));
    } else {
        return false;
    }
    return true;
}

}  // namespace pictures
