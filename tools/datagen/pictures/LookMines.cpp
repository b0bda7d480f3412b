// The mines' own pictures: rock with ore in it for the ground, timber lagging
// and lamps on the back walls, the far rock face for the backdrop, headframes and rock
// pillars far off, timber sets with hanging lamps near by, a gallery door, a
// lift deck and the decor of a working pit.
#include "tools/datagen/pictures/LookMines.h"

#include <cmath>

#include "tools/datagen/pictures/LevelPictures.h"
#include "tools/datagen/pictures/Painters.h"

namespace pictures {

namespace {

using namespace level_pictures;

const Rgb kIron = {70, 74, 84};
const Rgb kIronLight = {132, 138, 150};
const Rgb kIronDark = {40, 42, 50};
const Rgb kRust = {138, 70, 40};
const Rgb kSpikeWhite = {238, 240, 244};
const Rgb kSpikeSteel = {156, 162, 174};
const Rgb kOre = {226, 184, 84};
const Rgb kLampRed = {220, 50, 44};
const Rgb kLampGreen = {60, 210, 90};

// ---- Tiles ---------------------------------------------------------------------

// Rock of one tile: chunky grain, a few embedded stones, cracks and a glint of
// ore. The same in every tile, so the tiles join into one face.
void paintRock(Canvas& c, int ox, int oy, Rgb rock, Rgb crack, int salt) {
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
            const int coarse = hashNoise(x / 5, y / 5, salt);
            Rgb colour = shade(rock, 90 + coarse * 20 / 255);
            const int fine = hashNoise(x, y, salt + 1);
            if (fine < 30) {
                colour = shade(colour, 86);
            } else if (fine > 240) {
                colour = shade(colour, 116);
            }
            c.set(ox + x, oy + y, colour);
        }
    }
    const struct {
        double x, y, rx, ry;
    } stones[] = {{9, 13, 6, 4}, {29, 7, 5, 3}, {30, 27, 7, 5}, {12, 31, 5, 3}};
    for (const auto& s : stones) {
        c.ellipse(ox + s.x, oy + s.y + 1, s.rx, s.ry, shade(rock, 70));
        c.ellipse(ox + s.x, oy + s.y, s.rx, s.ry, shade(rock, 118));
        c.ellipse(ox + s.x - s.rx / 3, oy + s.y - s.ry / 3, s.rx / 3, s.ry / 3, shade(rock, 132));
    }
    c.capsule(ox + 17, oy + 2, ox + 21, oy + 17, 0.6, crack);
    c.capsule(ox + 21, oy + 17, ox + 19, oy + 24, 0.6, crack);
    c.capsule(ox + 2, oy + 22, ox + 9, oy + 21, 0.6, crack);
    c.capsule(ox + 34, oy + 34, ox + 39, oy + 37, 0.6, crack);
    for (const auto& [gx, gy] : {std::pair{23, 33}, std::pair{5, 5}, std::pair{36, 17}}) {
        c.rect(ox + gx, oy + gy, 2, 1, kOre);
        c.set(ox + gx, oy + gy + 1, shade(kOre, 70));
    }
}

void paintGroundTile(Canvas& c, int ox, int oy, int mask, bool slippery, const Palette& p) {
    const Rgb rock = slippery ? p.ice : p.stone;
    paintRock(c, ox, oy, rock, slippery ? shade(p.ice, 60) : p.mortar, slippery ? 17 : 13);
    if (slippery) {
        // Water running down the slate in streaks.
        for (int x = 3; x < kTile; x += 7) {
            c.rect(ox + x, oy + 10, 1, 8 + (x * 5) % 20, shade(p.frost, 80));
        }
    }
    const Rgb edge = shade(rock, 58);
    if (mask & kOpenLeft) {
        c.rect(ox, oy, 3, kTile, edge);
        c.rect(ox, oy, 1, kTile, shade(rock, 38));
    }
    if (mask & kOpenRight) {
        c.rect(ox + kTile - 3, oy, 3, kTile, edge);
        c.rect(ox + kTile - 1, oy, 1, kTile, shade(rock, 38));
    }
    if (mask & kOpenBelow) {
        // The rough underside of a roof, with knobs hanging from it.
        c.rect(ox, oy + kTile - 4, kTile, 4, shade(rock, 52));
        for (int x = 4; x < kTile; x += 11) {
            c.polygon({{double(ox + x), double(oy + kTile - 5)},
                       {double(ox + x + 6), double(oy + kTile - 5)},
                       {double(ox + x + 3), double(oy + kTile - 1)}},
                      shade(rock, 40));
        }
    }
    if (mask & kOpenAbove) {
        if (slippery) {
            // Wet slate: a shining film of water on top.
            c.rect(ox, oy, kTile, 7, p.ice);
            c.rect(ox, oy, kTile, 2, p.frost);
            c.rect(ox, oy + 7, kTile, 1, shade(p.ice, 55));
            for (int x = 2; x < kTile; x += 10) {
                c.rect(ox + x, oy + 3, 5, 1, {236, 250, 255});
            }
        } else {
            // Packed gravel, trodden flat, on a timber sill.
            c.rect(ox, oy, kTile, 8, p.cap);
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < kTile; ++x) {
                    const int n = hashNoise(x, y, 23);
                    if (n < 50) {
                        c.set(ox + x, oy + y, shade(p.cap, 78));
                    } else if (n > 220) {
                        c.set(ox + x, oy + y, p.capLight);
                    }
                }
            }
            c.rect(ox, oy, kTile, 2, p.capLight);
            c.rect(ox, oy + 8, kTile, 3, p.woodDark);
            c.rect(ox, oy + 8, kTile, 1, p.wood);
        }
        if (mask & kOpenLeft) {
            c.rect(ox, oy, 2, 11, shade(p.cap, 55));
        }
        if (mask & kOpenRight) {
            c.rect(ox + kTile - 2, oy, 2, 11, shade(p.cap, 55));
        }
    }
}

// Behind the galleries: dark rock, timber lagging, a lamp on its bracket, a
// post down whole columns.
void paintBackWall(Canvas& c, int ox, int oy, int variant, const Palette& p) {
    paintRock(c, ox, oy, p.brick, p.brickLine, 29);
    if (variant == 1) {  // lagging boards wedged against the rock
        for (int y = 2; y < kTile; y += 12) {
            c.rect(ox, oy + y, kTile, 10, shade(p.woodDark, 80));
            c.rect(ox, oy + y, kTile, 1, shade(p.woodDark, 105));
            c.rect(ox, oy + y + 9, kTile, 1, shade(p.woodDark, 55));
        }
    } else if (variant == 2) {  // a lamp on a bracket, its light on the rock
        for (int r = 18; r > 4; r -= 4) {
            c.ellipse(ox + 20, oy + 20, r, r, mix(p.brick, p.windowLight, 40 - r * 2));
        }
        c.rect(ox + 18, oy + 4, 4, 8, kIronDark);
        c.rect(ox + 14, oy + 12, 12, 3, kIronDark);
        c.rect(ox + 15, oy + 15, 10, 12, p.windowLight);
        c.rect(ox + 17, oy + 17, 3, 8, {255, 240, 190});
        c.rect(ox + 14, oy + 27, 12, 3, kIronDark);
    } else if (variant == 3) {  // a timber post
        c.rect(ox + 12, oy, 16, kTile, p.woodDark);
        c.rect(ox + 14, oy, 4, kTile, shade(p.wood, 80));
        c.rect(ox + 26, oy, 2, kTile, shade(p.woodDark, 60));
        c.rect(ox + 20, oy + 14, 1, 10, shade(p.woodDark, 60));
    }
}

// The mine's rooms (kWallSets): the gang's hideout boarded with planks, the
// smugglers' brick-lined store.
bool paintMineRooms(Canvas& c, int ox, int oy, int variant, int set, const Palette& p) {
    if (set == 1) {
        // Rough upright boards, 10 px, with a batten across.
        const Rgb board = shade(p.woodDark, 92);
        for (int k = 0; k < 4; ++k) {
            const Rgb tone = shade(board, 86 + hashNoise(k, variant, 111) % 24);
            c.rect(ox + k * 10, oy, 10, kTile, tone);
            c.rect(ox + k * 10, oy, 1, kTile, shade(tone, 125));
            c.rect(ox + k * 10 + 9, oy, 1, kTile, p.brickLine);
            for (int y = 0; y < kTile; ++y) {
                if (hashNoise(k, y, 113) < 50) {
                    c.set(ox + k * 10 + 3 + hashNoise(k, y, 115) % 5, oy + y, shade(tone, 78));
                }
            }
        }
        c.rect(ox, oy + 26, kTile, 7, shade(p.woodDark, 75));
        c.rect(ox, oy + 26, kTile, 1, shade(p.wood, 90));
        for (int x = 5; x < kTile; x += 10) {
            c.set(ox + x, oy + 29, kIronLight);
        }
        if (variant == 1) {  // a board split along its grain
            c.capsule(ox + 14, oy + 3, ox + 16, oy + 22, 0.7, p.brickLine);
            c.ellipse(ox + 25, oy + 12, 2.5, 3, p.brickLine);  // a knot
        } else if (variant == 2) {                             // the gang's lantern on a nail
            for (int r = 16; r > 4; r -= 4) {
                c.ellipse(ox + 20, oy + 16, r, r, mix(board, p.windowLight, 36 - r * 2));
            }
            c.rect(ox + 19, oy + 2, 2, 5, kIronDark);
            c.polygon({{double(ox + 14), double(oy + 10)},
                       {double(ox + 26), double(oy + 10)},
                       {double(ox + 20), double(oy + 5)}},
                      kIronDark);
            c.rect(ox + 15, oy + 10, 10, 13, p.windowLight);
            c.rect(ox + 18, oy + 12, 3, 9, {255, 244, 200});
            c.rect(ox + 14, oy + 23, 12, 2, kIronDark);
        } else if (variant == 3) {  // a prop holding up the roof
            c.rect(ox + 12, oy, 16, kTile, p.woodDark);
            c.rect(ox + 14, oy, 4, kTile, shade(p.wood, 80));
            c.rect(ox + 26, oy, 2, kTile, shade(p.woodDark, 60));
        }
        return true;
    }
    if (set == 2) {
        // Small dark bricks, laid by the smugglers to line their store.
        const Rgb brick = {88, 52, 40};
        const Rgb line = {40, 28, 24};
        c.rect(ox, oy, kTile, kTile, brick);
        paintBrickJoints(c, ox, oy, 8, 16, 0, line);
        for (int y = 0; y < kTile; ++y) {
            for (int x = 0; x < kTile; ++x) {
                if (hashNoise(x, y, 117) < 36) {
                    c.set(ox + x, oy + y, shade(brick, 82));
                }
            }
        }
        if (variant == 1) {  // saltpetre blooming out of a joint
            for (int x = 4; x < kTile - 4; ++x) {
                if (hashNoise(x, 0, 119) < 120) {
                    c.set(ox + x, oy + 31, {128, 112, 100});
                }
                if (hashNoise(x, 1, 119) < 50) {
                    c.set(ox + x, oy + 32, {118, 102, 90});
                }
            }
        } else if (variant == 2) {  // an arched niche with a candle in it
            c.rect(ox + 10, oy + 14, 20, 22, line);
            c.ellipse(ox + 20, oy + 14, 10, 8, line);
            c.rect(ox + 18, oy + 26, 4, 10, {226, 218, 190});
            c.ellipse(ox + 20, oy + 23, 2, 3, p.windowLight);
            c.rect(ox + 8, oy + 36, 24, 3, shade(brick, 125));
        } else if (variant == 3) {  // an iron-bound timber pillar
            c.rect(ox + 12, oy, 16, kTile, p.woodDark);
            c.rect(ox + 14, oy, 4, kTile, shade(p.wood, 80));
            c.rect(ox + 10, oy + 6, 20, 4, kIron);
            c.rect(ox + 10, oy + 28, 20, 4, kIron);
        }
        return true;
    }
    return false;
}

void paintEdgeTile(Canvas& c, EdgeTile tile, const Palette& p) {
    const TileCell cell = edgeTile(tile);
    const int ox = cell.column * kTile;
    const int oy = cell.row * kTile;
    switch (tile) {
        case kSlopeUp:
        case kSlopeDown: {
            Canvas rock(kTile, kTile);
            paintRock(rock, 0, 0, p.stone, p.mortar, 13);
            for (int y = 0; y < kTile; ++y) {
                for (int x = 0; x < kTile; ++x) {
                    const int along = tile == kSlopeUp ? x : kTile - 1 - x;
                    const int depth = y - (kTile - 1 - along);
                    if (depth < 0) {
                        continue;
                    }
                    Rgb colour = rock.get(x, y);
                    if (depth < 2) {
                        colour = p.capLight;
                    } else if (depth < 7) {
                        colour = hashNoise(x, y, 23) < 60 ? shade(p.cap, 78) : p.cap;
                    } else if (depth < 9) {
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
            // A scaffold board, nailed down, on struts at its ends.
            c.rect(ox, oy, kTile, 9, p.wood);
            c.rect(ox, oy, kTile, 2, shade(p.wood, 125));
            c.rect(ox, oy + 8, kTile, 2, p.woodDark);
            c.set(ox + 6, oy + 4, kIronDark);
            c.set(ox + 33, oy + 4, kIronDark);
            const bool leftEnd = tile == kLedgeLeft || tile == kLedgeSingle;
            const bool rightEnd = tile == kLedgeRight || tile == kLedgeSingle;
            if (leftEnd) {
                c.rect(ox, oy, 2, 10, p.woodDark);
                c.capsule(ox + 5, oy + 10, ox + 12, oy + 24, 2, p.woodDark);
            }
            if (rightEnd) {
                c.rect(ox + kTile - 2, oy, 2, 10, p.woodDark);
                c.capsule(ox + kTile - 5, oy + 10, ox + kTile - 12, oy + 24, 2, p.woodDark);
            }
            break;
        }
        case kSpikes: {
            // Sharpened iron stakes in a beam.
            c.rect(ox + 1, oy + kTile - 5, kTile - 2, 5, p.woodDark);
            c.rect(ox + 1, oy + kTile - 5, kTile - 2, 1, p.wood);
            for (int i = 0; i < 4; ++i) {
                const double left = ox + 3 + i * 9;
                c.polygon({{left, double(oy + kTile - 5)},
                           {left + 8, double(oy + kTile - 5)},
                           {left + 4, double(oy + kTile - 21)}},
                          kSpikeWhite);
                c.polygon({{left + 4, double(oy + kTile - 5)},
                           {left + 8, double(oy + kTile - 5)},
                           {left + 4, double(oy + kTile - 21)}},
                          kSpikeSteel);
            }
            break;
        }
        case kWaterTop:
        case kWater: {
            // Flooded workings: still, murky water with a sheen.
            const int top = tile == kWaterTop ? 10 : 0;
            c.verticalGradient(ox, oy + top, kTile, kTile - top, p.water, shade(p.water, 70));
            if (tile == kWaterTop) {
                c.rect(ox, oy + top, kTile, 2, p.waterLight);
                for (int x = 0; x < kTile; ++x) {
                    const int wave = static_cast<int>(std::lround(1.5 * std::sin(x * 2 * kPi / kTile)));
                    c.set(ox + x, oy + top + 3 + wave, shade(p.waterLight, 80));
                }
            }
            for (int y = top + 6; y < kTile; y += 8) {
                for (int x = (y * 5) % 13; x < kTile; x += 15) {
                    c.rect(ox + x, oy + y, 4, 1, shade(p.waterLight, 60));
                }
            }
            break;
        }
        default:
            break;
    }
}

// ---- Scenery -------------------------------------------------------------------

// A smooth wobble that repeats every `period` pixels, for edges that join.
double wobble(double x, double period, int salt) {
    double v = 0;
    for (int k = 1; k <= 4; ++k) {
        const double phase = hashNoise(k, salt, 61) * 2 * kPi / 256;
        v += std::sin(x * 2 * kPi * k * (k == 4 ? 3 : 1) / period + phase) / k;
    }
    return v;
}

// The far wall of the workings: strata across the rock, the glow of distant
// lamps and specks of ore. The backdrop stays with the view, so it holds
// nothing that belongs at one place (no roof, no shaft): rock that reads the
// same above and below every floor.
void paintSky(Canvas& c, const Palette& p) {
    const int w = c.width();
    const int h = c.height();
    c.verticalGradient(0, 0, w, h, p.skyTop, p.skyBottom);
    // Strata on the far wall, wavy bands a shade apart.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double band = (y + 14 * wobble(x, w, 3)) / 38.0;
            const int stripe = static_cast<int>(std::floor(band)) % 3;
            Rgb colour = c.get(x, y);
            if (stripe == 1) {
                colour = shade(colour, 112);
            } else if (stripe == 2) {
                colour = shade(colour, 92);
            }
            if (hashNoise(x / 3, y / 3, 67) < 18) {
                colour = shade(colour, 84);
            }
            c.set(x, y, colour);
        }
    }
    // The glow of distant workings: lamp light hazing the lower wall, one
    // even band with no spot in it that would seem to follow the view.
    for (int y = h / 2; y < h; ++y) {
        const double t = (y - h / 2.0) / (h / 2.0);
        for (int x = 0; x < w; ++x) {
            const double ripple = 0.8 + 0.2 * std::sin(x * 2 * kPi / w * 3 + y * 0.02);
            const int strength = static_cast<int>(22 * t * t * ripple);
            c.set(x, y, mix(c.get(x, y), p.windowLight, strength));
        }
    }
    // A few specks of ore catching the light.
    for (int i = 0; i < 60; ++i) {
        const int x = hashNoise(i, 6, 79) * w / 256;
        const int y = 110 + hashNoise(i, 7, 79) * (h - 200) / 256;
        c.set(x, y, shade(kOre, 60 + hashNoise(i, 8, 79) % 40));
    }
}

// A headframe: two legs, the back stay, the sheave wheel at the top.
void headframe(Canvas& c, double x, double ground, double height, Rgb colour, Rgb light) {
    const double top = ground - height;
    c.capsule(x - 26, ground, x - 6, top, 3, colour);
    c.capsule(x + 26, ground, x + 6, top, 3, colour);
    c.capsule(x + 70, ground, x + 4, top + 10, 2.5, colour);  // the back stay
    for (double y = ground - 30; y > top + 20; y -= 34) {
        const double t = (ground - y) / height;
        const double half = 26 - 20 * t;
        c.rect(x - half, y, half * 2, 3, colour);
        c.capsule(x - half, y, x + half - 6, y - 30, 1.2, colour);
    }
    c.rect(x - 12, top - 4, 24, 6, colour);
    c.ring(x, top - 16, 16, 16, 3, colour);
    for (int i = 0; i < 4; ++i) {
        const double a = i * kPi / 4;
        c.capsule(x - 15 * std::cos(a), top - 16 - 15 * std::sin(a), x + 15 * std::cos(a),
                  top - 16 + 15 * std::sin(a), 1, colour);
    }
    c.ellipse(x, top - 16, 3, 3, light);
    c.capsule(x + 16, top - 16, x + 16, ground - 40, 0.6, colour);  // the rope down the shaft
}

// Far off: rock pillars holding up the roof, a headframe over an inner shaft,
// the lights of a level on the far side.
void paintFar(Canvas& c, const Palette& p) {
    const int w = c.width();
    const double ground = c.height();
    const Rgb shape = p.farShape;
    const Rgb light = shade(p.farShape, 135);
    // Rock spires standing on the scree, broad at the foot and tapering to a
    // point well inside the strip, so that none of them ends in the air.
    for (double px : {70.0, 330.0, 610.0}) {
        const double base = 46 + hashNoise(static_cast<int>(px), 1, 83) % 20;
        const double tip = 40 + hashNoise(static_cast<int>(px), 2, 83) % 90;
        for (int y = static_cast<int>(tip); y < ground; ++y) {
            const double t = (y - tip) / (ground - tip);
            const double half = base * std::pow(t, 0.8) + 2 + 3 * t * wobble(y, 300, static_cast<int>(px));
            c.rect(px - half, y, half * 2, 1, shape);
            c.rect(px - half, y, 3, 1, light);
        }
    }
    // A scree slope along the foot.
    for (int x = 0; x < w; ++x) {
        const double height = 26 + 10 * wobble(x, w, 9);
        c.rect(x, ground - height, 1, height, shape);
    }
    headframe(c, 200, ground - 20, 220, shade(shape, 125), p.windowLight);
    headframe(c, 480, ground - 24, 160, shade(shape, 115), p.windowLight);
    // A winding house beside the big headframe.
    c.rect(226, ground - 90, 70, 70, shade(shape, 110));
    c.polygon({{220, ground - 90}, {302, ground - 90}, {261, ground - 112}}, shade(shape, 110));
    c.rect(240, ground - 74, 12, 14, shade(p.windowLight, 80));
    c.rect(268, ground - 74, 12, 14, shade(p.windowLight, 80));
    // A far gallery: a row of small lamps on a cable strung between two
    // spires (across the strip's edge, where it joins the next copy).
    const double from = 600;
    const double to = w + 80.0;
    for (double x = from; x <= to; x += 1) {
        const double t = (x - from) / (to - from);
        const double y = ground - 160 + 40 * t * (1 - t);
        c.set(static_cast<int>(x) % w, static_cast<int>(y), light);
        if (static_cast<int>(x - from) % 30 == 15) {
            c.rect(static_cast<int>(x) % w, y, 1, 4, light);
            c.ellipse(static_cast<int>(x) % w, y + 6, 2.5, 2.5, p.windowLight);
        }
    }
}

// Near by: timber sets (two posts and a cap) along the gallery, a lamp
// hanging from each cap, a cable sagging between them and rails below.
void paintNear(Canvas& c, const Palette& p) {
    const int w = c.width();
    const double h = c.height();
    const Rgb timber = p.nearShape;
    const Rgb edge = shade(p.nearShape, 150);
    const double capY = 30;
    for (double x = 40; x < w; x += 200) {
        c.rect(x - 8, capY, 16, h - capY, timber);
        c.rect(x - 8, capY, 2, h - capY, edge);
        c.rect(x + 112, capY, 16, h - capY, timber);
        c.rect(x + 112, capY, 2, h - capY, edge);
        c.rect(x - 20, capY - 14, 160, 16, timber);
        c.rect(x - 20, capY - 14, 160, 2, edge);
        c.polygon({{x + 8, capY + 2}, {x + 30, capY + 2}, {x + 8, capY + 24}}, timber);  // braces
        c.polygon({{x + 112, capY + 2}, {x + 90, capY + 2}, {x + 112, capY + 24}}, timber);
        // The lamp under the cap, its glow.
        const double lx = x + 60;
        c.rect(lx - 1, capY + 2, 2, 22, edge);
        c.polygon({{lx - 8, capY + 28}, {lx + 8, capY + 28}, {lx, capY + 22}}, timber);
        c.rect(lx - 6, capY + 28, 12, 12, p.windowLight);
        c.rect(lx - 3, capY + 30, 4, 8, {255, 244, 200});
        c.rect(lx - 7, capY + 40, 14, 3, timber);
    }
    // The cable along the caps, sagging between the sets.
    for (int x = 0; x < w; ++x) {
        const double t = std::fmod(x + 160.0, 200.0) / 200.0;
        c.set(x, static_cast<int>(capY + 6 + 14 * 4 * t * (1 - t)), edge);
    }
    // Rails and sleepers along the bottom.
    for (double x = 4; x < w; x += 26) {
        c.rect(x, h - 10, 18, 10, timber);
    }
    c.rect(0, h - 16, w, 4, edge);
    c.rect(0, h - 16, w, 1, shade(edge, 140));
}

// ---- Objects -------------------------------------------------------------------

void paintDoor(Canvas& c, const Palette& p, bool locked) {
    // A gallery entrance in its timber set: a planked door barred across
    // when locked; the dark gallery with its rails going in when open.
    const Rgb frame = p.woodDark;
    c.rect(2, 20, 76, 140, shade(p.brick, 60));
    c.rect(2, 22, 10, 138, frame);
    c.rect(68, 22, 10, 138, frame);
    c.rect(0, 16, 80, 12, frame);
    c.rect(0, 16, 80, 2, p.wood);
    c.rect(4, 22, 2, 138, p.wood);
    c.rect(70, 22, 2, 138, p.wood);
    if (locked) {
        for (double x = 12; x < 68; x += 14) {
            c.rect(x, 28, 13, 132, p.wood);
            c.rect(x, 28, 2, 132, shade(p.wood, 120));
            c.rect(x + 12, 28, 1, 132, p.woodDark);
        }
        for (double y : {50.0, 130.0}) {
            c.rect(10, y, 60, 8, kIron);
            c.rect(10, y, 60, 2, kIronLight);
        }
        c.capsule(14, 130, 66, 58, 4, p.woodDark);  // the brace
        paintPadlock(c, 40, 84);
    } else {
        c.verticalGradient(12, 28, 56, 132, {30, 22, 20}, {14, 10, 10});
        c.rect(12, 28, 56, 3, shade(p.wood, 80));
        // Rails running into the dark, converging.
        c.polygon({{16, 160}, {22, 160}, {36, 100}, {34, 100}}, kIron);
        c.polygon({{58, 160}, {64, 160}, {46, 100}, {44, 100}}, kIron);
        for (double y = 150; y > 104; y -= 12) {
            const double t = (160 - y) / 60;
            c.rect(20 + 14 * t, y, 40 - 28 * t, 3, shade(p.woodDark, 80));
        }
        c.ellipse(40, 74, 4, 4, shade(p.windowLight, 60));  // a lamp far inside
    }
    c.rect(36, 2, 8, 8, kIronDark);
    c.ellipse(40, 9, 7, 7, locked ? kLampRed : kLampGreen);
    c.ellipse(38, 7, 2, 2, {255, 255, 255});
}

void paintPlatform(Canvas& c, const Palette& p) {
    // The deck of a cage: planks in an iron frame, chains at its corners.
    const double w = c.width();
    const double h = c.height();
    c.rect(0, 0, w, h, kIronDark);
    c.rect(2, 3, w - 4, h - 7, p.wood);
    for (double x = 2; x < w - 2; x += 14) {
        c.rect(x, 3, 1, h - 7, p.woodDark);
    }
    c.rect(0, 0, w, 3, kIronLight);
    c.rect(0, h - 4, w, 4, kIron);
    for (double x : {4.0, w - 8}) {
        c.rect(x, 0, 4, h, kIron);
        c.ellipse(x + 2, h / 2, 1.5, 1.5, kIronLight);
    }
    for (double x = 30; x < w - 20; x += 30) {
        c.ellipse(x, h - 2, 1.5, 1.5, kIronLight);
    }
}

// ---- Decor ---------------------------------------------------------------------

void paintCart(Canvas& c, const Palette& p, double x, double y, double w, double h, bool tipped) {
    // An ore cart: a tapering iron tub on two wheels.
    const Rgb tub = kRust;
    if (tipped) {
        c.polygon({{x + 10, y}, {x + w, y + 14}, {x + w - 14, y + h - 16}, {x, y + h - 30}}, tub);
        c.polygon({{x + 14, y + 6}, {x + w - 6, y + 18}, {x + w - 10, y + 24}, {x + 10, y + 12}},
                  shade(tub, 65));
        c.capsule(x + 10, y, x + w, y + 14, 2, shade(tub, 130));
        c.ring(x + 30, y + h - 18, 11, 11, 4, kIronDark);
        c.ring(x + w - 20, y + h - 12, 11, 11, 4, kIronDark);
        // Spilled ore.
        for (int i = 0; i < 9; ++i) {
            c.ellipse(x + w + 4 + (i % 3) * 9, y + h - 6 - (i / 3) * 6, 5, 4,
                      shade(p.stone, 90 + (i * 13) % 30));
        }
        c.set(static_cast<int>(x + w + 12), static_cast<int>(y + h - 12), kOre);
        return;
    }
    c.polygon({{x, y}, {x + w, y}, {x + w - 10, y + h - 14}, {x + 10, y + h - 14}}, tub);
    c.rect(x, y, w, 4, shade(tub, 130));
    c.rect(x + 4, y + 14, w - 8, 3, shade(tub, 70));
    for (double rx = x + 12; rx < x + w - 8; rx += 14) {
        c.ellipse(rx, y + 8, 1.5, 1.5, kIronLight);
    }
    c.ellipse(x + 24, y + h - 10, 10, 10, kIronDark);
    c.ellipse(x + w - 24, y + h - 10, 10, 10, kIronDark);
    c.ellipse(x + 24, y + h - 10, 3, 3, kIronLight);
    c.ellipse(x + w - 24, y + h - 10, 3, 3, kIronLight);
}

void paintPowderKeg(Canvas& c, const Palette& p, double x, double y, double w, double h) {
    c.roundedRect(x, y, w, h, 6, p.wood);
    c.rect(x + 3, y + 2, 4, h - 4, shade(p.wood, 125));
    for (double by : {y + 6, y + h - 10}) {
        c.rect(x, by, w, 4, kIronDark);
    }
    c.rect(x + 6, y + h / 2 - 6, w - 12, 12, {196, 40, 34});
    c.centredText(x + w / 2, y + h / 2 - 3, "X", 1, {250, 236, 200}, {120, 20, 20});
}

}  // namespace

bool paintMinesRole(Canvas& c, const std::string& role, const Palette& p) {
    if (const int set = groundSheetSet("mines", role); set >= 0) {
        paintGroundSheetWith(c, p, &paintGroundTile, &paintBackWall, &paintMineRooms, set);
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
        return false;  // crate, hammer and hazard as every look has them
    }
    return true;
}

bool paintMinesDecor(Canvas& c, const std::string& piece, const Palette& p) {
    const double w = c.width();
    const double h = c.height();
    if (piece == "lamp") {
        // A miner's lantern hung on a post.
        c.rect(w / 2 - 3, 14, 6, h - 14, p.woodDark);
        c.rect(w / 2 - 1, 14, 2, h - 14, p.wood);
        c.rect(w / 2 - 10, h - 8, 20, 8, p.woodDark);
        c.rect(w / 2, 14, 14, 3, kIronDark);
        c.rect(w - 9, 17, 2, 6, kIronDark);
        c.polygon({{w - 16, 30}, {w - 2, 30}, {w - 9, 22}}, kIronDark);
        c.rect(w - 15, 30, 12, 16, p.windowLight);
        c.rect(w - 12, 32, 4, 11, {255, 244, 200});
        c.rect(w - 16, 46, 14, 3, kIronDark);
    } else if (piece == "prop") {
        // A timber set: two posts under a cap, wedged against the roof; a
        // shade darker than the boards the player stands on, so that it
        // reads as the gallery's wall and not as a ledge.
        const Rgb t = shade(p.wood, 68);
        const Rgb d = shade(p.woodDark, 70);
        for (double x : {8.0, w - 24}) {
            c.rect(x, 14, 16, h - 14, d);
            c.rect(x + 2, 14, 5, h - 14, t);
            c.rect(x + 11, 30, 1, 24, shade(d, 70));
        }
        c.rect(0, 0, w, 16, d);
        c.rect(0, 2, w, 5, t);
        c.polygon({{24, 16}, {50, 16}, {24, 42}}, d);
        c.polygon({{w - 24, 16}, {w - 50, 16}, {w - 24, 42}}, d);
        for (double x = 28; x < w - 30; x += 22) {  // wedges on top
            c.rect(x, 0, 10, 3, shade(t, 120));
        }
    } else if (piece == "cart") {
        // An ore cart off the rails on its side, its load spilled.
        paintCart(c, p, 4, 14, w - 44, h - 14, true);
    } else if (piece == "powder") {
        // Kegs of blasting powder, stacked, with a warning board.
        paintPowderKeg(c, p, 2, h - 40, 34, 40);
        paintPowderKeg(c, p, 38, h - 40, 34, 40);
        paintPowderKeg(c, p, 20, h - 78, 34, 38);
        c.rect(w - 26, 8, 4, h - 8, p.woodDark);
        c.roundedRect(w - 40, 4, 36, 22, 3, {230, 190, 40});
        c.centredText(w - 22, 12, "DANGER", 1, {40, 30, 20}, {200, 160, 30});
    } else if (piece == "sign") {
        // A shaft board on a post.
        c.rect(w / 2 - 3, 40, 6, h - 40, p.woodDark);
        c.roundedRect(2, 4, w - 4, 40, 4, p.woodDark);
        c.roundedRect(5, 7, w - 10, 34, 3, p.wood);
        c.centredText(w / 2, 16, "SHAFT", 2, kTextLight, p.woodDark);
        c.centredText(w / 2, 32, "NO. 3", 2, kTextLight, p.woodDark);
    } else if (piece == "adit") {
        // The timbered mouth of a level that leads out: two props and a cap
        // framing the dark way on, the rails running in, a lamp over it.
        c.rect(10, 16, w - 20, h - 16, {12, 12, 16});
        c.verticalGradient(22, 24, w - 44, h - 30, {24, 24, 30}, {8, 8, 12});
        c.rect(4, 12, 16, h - 12, p.woodDark);
        c.rect(8, 12, 6, h - 12, p.wood);
        c.rect(w - 20, 12, 16, h - 12, p.woodDark);
        c.rect(w - 14, 12, 6, h - 12, p.wood);
        c.rect(0, 4, w, 16, p.woodDark);
        c.rect(2, 7, w - 4, 6, p.wood);
        c.rect(30, h - 6, w - 60, 6, kIronDark);
        c.rect(36, h - 10, 6, 10, kIronLight);
        c.rect(w - 42, h - 10, 6, 10, kIronLight);
        for (double y = 40; y < h - 10; y += 28) {
            const double inset = 22 + (y - 40) * 0.02;
            c.rect(inset, y, w - 2 * inset, 2, {30, 30, 36});
        }
        c.ellipse(w / 2, 24, 5, 4, kLampGreen);
    } else if (piece == "cage") {
        // The shaft's lift cage at the bottom landing: a steel frame with
        // mesh sides, its gate slid open, the winding rope on its crown.
        c.rect(w / 2 - 2, 0, 4, 14, {120, 124, 130});
        c.rect(w / 2 - 14, 12, 28, 6, kIronDark);
        c.rect(6, 18, w - 12, h - 18, kIronDark);
        c.rect(12, 24, w - 24, h - 30, {18, 18, 22});
        for (double x = 14; x < 40; x += 6) {
            c.rect(x, 24, 2, h - 30, kIron);
        }
        for (double y = 26; y < h - 8; y += 8) {
            c.rect(12, y, 28, 1, kIron);
        }
        c.rect(40, 24, 2, h - 30, kIronLight);
        c.rect(6, 18, w - 12, 4, kIronLight);
        c.rect(6, h - 8, w - 12, 8, kIron);
        c.rect(w - 22, 24, 8, h - 32, shade(kIron, 90));  // the gate, slid aside
        c.ellipse(w - 18, 34, 4, 3, kLampGreen);
    } else if (piece == "ladder") {
        // The smugglers' ladder: two rails and rungs up out of the gallery.
        c.rect(14, 0, 8, h, p.woodDark);
        c.rect(w - 22, 0, 8, h, p.woodDark);
        c.rect(16, 0, 3, h, p.wood);
        c.rect(w - 20, 0, 3, h, p.wood);
        for (double y = 10; y < h - 4; y += 24) {
            c.rect(20, y, w - 40, 6, p.wood);
            c.rect(20, y + 4, w - 40, 2, p.woodDark);
        }
    } else if (piece == "cable") {
        // One cell of a winding rope down a shaft: twisted steel strands, so
        // that cells hung one under another make one rope.
        const Rgb steel = {120, 124, 130};
        c.rect(w / 2 - 2, 0, 4, h, shade(steel, 60));
        c.rect(w / 2 - 1, 0, 1, h, steel);
        for (int y = 0; y < h; y += 5) {
            c.rect(w / 2 - 2, y, 4, 1, shade(steel, 130));
        }
    } else if (piece == "board") {
        // A warning board on a post, down in the galleries.
        c.rect(w / 2 - 3, 40, 6, h - 40, p.woodDark);
        c.roundedRect(2, 4, w - 4, 40, 4, p.woodDark);
        c.roundedRect(5, 7, w - 10, 34, 3, {214, 190, 96});
        c.centredText(w / 2, 16, "NO NAKED", 1, {120, 30, 24}, {214, 190, 96});
        c.centredText(w / 2, 31, "LIGHTS", 2, {120, 30, 24}, {170, 150, 76});
    } else if (piece == "buffer") {
        // The end of the line: a timber beam across the rails, braced.
        c.rect(0, h - 6, w, 6, kIron);
        c.rect(0, h - 6, w, 1, kIronLight);
        c.polygon({{w - 10, h - 6}, {w - 18, h - 6}, {36, 16}, {44, 16}}, p.woodDark);
        c.rect(4, 12, 50, 16, p.wood);
        c.rect(4, 12, 50, 3, shade(p.wood, 125));
        for (double x = 4; x < 54; x += 12) {
            c.polygon({{x, 15}, {x + 6, 15}, {x + 12, 27}, {x + 6, 27}}, {230, 190, 40});
        }
        c.rect(12, 28, 8, h - 34, p.woodDark);
        c.rect(40, 28, 8, h - 34, p.woodDark);
    } else if (piece == "exit") {
        // A lit board on a post: the way out.
        c.rect(w / 2 - 3, 40, 6, h - 40, p.woodDark);
        c.roundedRect(2, 2, w - 4, 40, 5, {24, 70, 40});
        c.roundedRect(5, 5, w - 10, 34, 4, kLampGreen);
        c.centredText(w / 2 - 8, 22, "EXIT", 2, {250, 255, 250}, {24, 90, 44});
        c.polygon({{w - 20, 14}, {w - 10, 22}, {w - 20, 30}}, {250, 255, 250});
    } else if (piece == "ore") {
        // A heap of ore with a pick stuck in it.
        c.polygon({{0, h}, {w * 0.3, h * 0.35}, {w * 0.55, h * 0.2}, {w * 0.8, h * 0.45}, {w, h}},
                  shade(p.stone, 85));
        for (int i = 0; i < 14; ++i) {
            const double x = 10 + hashNoise(i, 1, 91) * (w - 20) / 256;
            const double y = h * 0.45 + hashNoise(i, 2, 91) * (h * 0.5) / 256;
            c.ellipse(x, y, 5, 3.5, shade(p.stone, 100 + hashNoise(i, 3, 91) % 30));
            if (i % 4 == 0) {
                c.rect(x - 1, y - 1, 3, 2, kOre);
            }
        }
        c.capsule(w * 0.55, h * 0.3, w * 0.75, 4, 2, p.wood);
        c.capsule(w * 0.62, 6, w * 0.9, 14, 2.5, kIronLight);
    } else if (piece == "post" || piece == "posthead") {
        // One cell of a squared timber post, the same shade as the timber
        // sets, so that cells stacked from the floor up make one post under
        // a slab of rock; the head cell, in the cell of a ledge, ends in a
        // head block right under its plank, which shows over it.
        const Rgb t = shade(p.wood, 68);
        const Rgb d = shade(p.woodDark, 70);
        const double top = piece == "posthead" ? 10 : 0;
        c.rect(w / 2 - 7, top, 14, h - top, d);
        c.rect(w / 2 - 5, top, 5, h - top, t);
        c.rect(w / 2 + 4, top, 1, h - top, shade(d, 70));
        c.rect(w / 2 - 2, 18, 1, 12, shade(d, 80));  // a check in the grain
        if (piece == "posthead") {
            c.rect(w / 2 - 12, top, 24, 5, d);
            c.rect(w / 2 - 12, top, 24, 1, t);
        }
    } else if (piece == "stand") {
        // The stub of timber a lever box is bolted to: a sole on the floor,
        // the stub, an iron plate right under the box.
        const Rgb t = shade(p.wood, 68);
        const Rgb d = shade(p.woodDark, 70);
        c.rect(6, h - 4, w - 12, 4, d);
        c.rect(w / 2 - 6, 2, 12, h - 4, d);
        c.rect(w / 2 - 4, 2, 4, h - 4, t);
        c.rect(8, 0, w - 16, 3, kIronDark);
    } else {
        return false;
    }
    return true;
}

}  // namespace pictures
