// The castle look: dressed grey ashlar under flagstone caps, polished marble
// for the slippery floors, inner walls of dark stone hung with tapestries and
// lit by narrow windows; a storm over the keep and its towers, a curtain wall
// with torches close by; an oak gate under a pointed arch; and the decor of a
// castle's halls and wards.
#include "tools/datagen/pictures/LookCastle.h"

#include <algorithm>
#include <cmath>

#include "tools/datagen/pictures/LevelPictures.h"
#include "tools/datagen/pictures/Painters.h"

namespace pictures {

namespace {

using namespace level_pictures;

const Rgb kIron = {58, 60, 68};
const Rgb kIronLight = {120, 124, 136};
const Rgb kSteel = {168, 174, 186};
const Rgb kSteelDark = {96, 102, 114};
const Rgb kSteelLight = {222, 228, 236};
const Rgb kTapestry = {128, 30, 40};
const Rgb kTapestryDark = {84, 18, 28};
const Rgb kFlame = {255, 178, 60};
const Rgb kFlameCore = {255, 240, 170};
const Rgb kFlameEdge = {220, 90, 30};
const Rgb kRed = {220, 50, 44};
const Rgb kGreen = {60, 210, 90};

void paintFlame(Canvas& c, double x, double y, double size);

// ---- Tiles ---------------------------------------------------------------------

// Dressed ashlar: courses of 20 px, blocks 40 px long, every other course
// shifted by 20, each block with a lit upper edge and a shadowed lower one.
void paintAshlar(Canvas& c, int ox, int oy, Rgb stone, Rgb mortar, int salt) {
    for (int course = 0; course < 2; ++course) {
        const int y0 = oy + course * 20;
        const int shift = course == 0 ? 0 : 20;
        // The blocks of this course within the tile: [start, end) in x.
        for (int b = -1; b < 2; ++b) {
            const int start = std::max(0, shift + b * 40);
            const int end = std::min(kTile, shift + (b + 1) * 40);
            if (start >= end) {
                continue;
            }
            const int tone = 92 + (course * 7 + b * 5 + salt) % 3 * 6;
            const Rgb face = shade(stone, tone);
            c.rect(ox + start, y0, end - start, 20, face);
            for (int y = 0; y < 20; ++y) {
                for (int x = start; x < end; ++x) {
                    const int n = hashNoise(x, y + course * 20, salt);
                    if (n < 34) {
                        c.set(ox + x, y0 + y, shade(face, 88));
                    } else if (n > 240) {
                        c.set(ox + x, y0 + y, shade(face, 112));
                    }
                }
            }
            c.rect(ox + start, y0, end - start, 1, shade(face, 122));
            c.rect(ox + start, y0 + 17, end - start, 1, shade(face, 78));
            if (start == shift + b * 40) {  // the block's own left end
                c.rect(ox + start, y0, 2, 18, mortar);
                c.rect(ox + start + 2, y0 + 1, 1, 16, shade(face, 116));
            }
            if (end == shift + (b + 1) * 40 && end < kTile) {
                c.rect(ox + end - 1, y0 + 1, 1, 16, shade(face, 80));
            }
        }
        c.rect(ox, y0 + 18, kTile, 2, mortar);
    }
}

void paintGroundTile(Canvas& c, int ox, int oy, int mask, bool slippery, const Palette& p) {
    if (!slippery) {
        paintAshlar(c, ox, oy, p.stone, p.mortar, 5);
    } else {
        // Polished marble: pale slabs with dark veins and a sheen.
        c.rect(ox, oy, kTile, kTile, p.ice);
        for (int y = 0; y < kTile; ++y) {
            const int vein = static_cast<int>(std::lround(8 * std::sin((y + 5) * 0.21) + y * 0.6));
            c.set(ox + (12 + vein) % kTile, oy + y, shade(p.ice, 70));
            c.set(ox + (31 - vein / 2 + kTile) % kTile, oy + y, shade(p.ice, 82));
        }
        c.rect(ox, oy + 19, kTile, 1, shade(p.ice, 75));
        c.rect(ox + 20, oy, 1, kTile, shade(p.ice, 80));
        c.rect(ox + 3, oy + 23, 10, 1, p.frost);
        c.rect(ox + 25, oy + 4, 8, 1, p.frost);
    }
    const Rgb base = slippery ? p.ice : p.stone;
    const Rgb edge = shade(base, 62);
    if (mask & kOpenLeft) {
        c.rect(ox, oy, 3, kTile, edge);
        c.rect(ox, oy, 1, kTile, shade(base, 38));
    }
    if (mask & kOpenRight) {
        c.rect(ox + kTile - 3, oy, 3, kTile, edge);
        c.rect(ox + kTile - 1, oy, 1, kTile, shade(base, 38));
    }
    if (mask & kOpenBelow) {
        c.rect(ox, oy + kTile - 4, kTile, 4, shade(base, 50));
    }
    if (mask & kOpenAbove) {
        // The walking surface: flagstones (or a marble sill), a shadow under them.
        const Rgb cap = slippery ? p.frost : p.cap;
        const Rgb light = slippery ? Rgb{255, 255, 255} : p.capLight;
        c.rect(ox, oy, kTile, 10, cap);
        c.rect(ox, oy, kTile, 2, light);
        c.rect(ox, oy + 10, kTile, 2, shade(base, 45));
        c.rect(ox, oy + 9, kTile, 1, shade(cap, 58));
        if (!slippery) {
            c.rect(ox + 26, oy + 2, 1, 7, shade(cap, 66));
            c.rect(ox + 27, oy + 2, 1, 7, shade(cap, 112));
            for (int x = 0; x < kTile; ++x) {
                if (hashNoise(x, 3, 17) < 40) {
                    c.set(ox + x, oy + 3 + hashNoise(x, 4, 17) % 5, shade(cap, 88));
                }
            }
        } else {
            c.rect(ox + 6, oy + 4, 12, 1, {255, 255, 255});
        }
        if (mask & kOpenLeft) {
            c.rect(ox, oy, 2, 10, shade(cap, 62));
        }
        if (mask & kOpenRight) {
            c.rect(ox + kTile - 2, oy, 2, 10, shade(cap, 62));
        }
    }
}

// Inner walls: dark coursed stone (0), a weathered, cracked block (1), a
// narrow lit window (2), and tapestries running down whole columns (3).
void paintBackWall(Canvas& c, int ox, int oy, int variant, const Palette& p) {
    c.rect(ox, oy, kTile, kTile, p.brick);
    for (int row = 0; row < 2; ++row) {
        const int y = oy + row * 20;
        c.rect(ox, y + 19, kTile, 1, p.brickLine);
        c.rect(ox + (row == 0 ? 0 : 20), y, 1, 19, p.brickLine);
        c.rect(ox, y, kTile, 1, shade(p.brick, 112));
    }
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
            if (hashNoise(x, y, 23 + variant) < 26) {
                c.set(ox + x, oy + y, shade(p.brick, 84));
            }
        }
    }
    if (variant == 1) {  // a weathered block with a crack across it
        c.rect(ox + 1, oy + 1, 19, 18, shade(p.brick, 88));
        c.capsule(ox + 4, oy + 6, ox + 10, oy + 10, 0.6, p.brickLine);
        c.capsule(ox + 10, oy + 10, ox + 16, oy + 8, 0.6, p.brickLine);
        c.capsule(ox + 10, oy + 10, ox + 12, oy + 16, 0.6, p.brickLine);
    } else if (variant == 2) {  // an arrow slit with moonlight in it
        c.rect(ox + 14, oy + 4, 12, 34, p.brickLine);
        c.ellipse(ox + 20, oy + 9, 5, 5, shade(p.skyBottom, 150));
        c.rect(ox + 15, oy + 9, 11, 27, shade(p.skyBottom, 150));
        c.rect(ox + 18, oy + 9, 4, 27, shade(p.skyBottom, 200));
        c.rect(ox + 12, oy + 36, 16, 3, shade(p.brick, 125));
    } else if (variant == 3) {  // a tapestry hanging down the wall
        c.rect(ox + 3, oy, 34, kTile, kTapestry);
        c.rect(ox + 3, oy, 3, kTile, p.windowLight);
        c.rect(ox + 34, oy, 3, kTile, p.windowLight);
        c.rect(ox + 6, oy, 2, kTile, kTapestryDark);
        c.polygon({{double(ox + 20), double(oy + 6)},
                   {double(ox + 30), double(oy + 20)},
                   {double(ox + 20), double(oy + 34)},
                   {double(ox + 10), double(oy + 20)}},
                  shade(p.windowLight, 85));
        c.polygon({{double(ox + 20), double(oy + 11)},
                   {double(ox + 26), double(oy + 20)},
                   {double(ox + 20), double(oy + 29)},
                   {double(ox + 14), double(oy + 20)}},
                  kTapestryDark);
        c.ellipse(ox + 20, oy + 20, 2, 2, p.windowLight);
        c.rect(ox + 37, oy, 2, kTile, shade(p.brick, 60));  // its shadow on the wall
    }
}

// A book's spine on a shelf: its colour and width from the hash, a band near
// the top and the bottom.
void paintBooks(Canvas& c, int ox, int y, int width, int height, int salt, const Palette& p,
                int light = 100) {
    static const Rgb kSpines[] = {{120, 34, 38}, {40, 70, 110},  {50, 90, 56}, {126, 96, 46},
                                  {86, 44, 86},  {150, 130, 96}, {70, 40, 30}};
    int x = 0;
    int k = 0;
    while (x < width) {
        const int w = std::min(width - x, 3 + hashNoise(k, salt, 91) % 4);
        const int h = height - hashNoise(k, salt, 93) % 5;
        const Rgb spine = shade(kSpines[hashNoise(k, salt, 95) % 7], light);
        c.rect(ox + x, y + height - h, w, h, spine);
        c.rect(ox + x, y + height - h, 1, h, shade(spine, 130));
        if (w > 3) {
            c.rect(ox + x + 1, y + height - h + 2, w - 2, 1, shade(p.windowLight, light));
            c.rect(ox + x + 1, y + height - 3, w - 2, 1, shade(p.windowLight, light * 8 / 10));
        }
        x += w;
        ++k;
    }
}

// The keep's rooms (kWallSets): the dungeons' wet rough stone, the kitchens'
// whitewash, the library's shelves of books, the chapel's painted stone.
bool paintCastleRooms(Canvas& c, int ox, int oy, int variant, int set, const Palette& p) {
    if (set == 1) {
        // Rough blocks of uneven size, damp and green near their joints.
        const Rgb stone = {56, 60, 58};
        const Rgb joint = {28, 30, 30};
        c.rect(ox, oy, kTile, kTile, stone);
        const int courses[] = {0, 13, 27, 40};
        for (int course = 0; course < 3; ++course) {
            const int y0 = oy + courses[course];
            const int h = courses[course + 1] - courses[course];
            const int split = 8 + course * 11;
            for (int b = 0; b < 2; ++b) {
                const int x0 = b == 0 ? 0 : split;
                const int x1 = b == 0 ? split : kTile;
                const Rgb face = shade(stone, 88 + hashNoise(course, b, 97) % 24);
                c.rect(ox + x0, y0, x1 - x0, h, face);
                c.rect(ox + x0, y0, x1 - x0, 1, shade(face, 118));
                for (int y = 0; y < h; ++y) {
                    for (int x = x0; x < x1; ++x) {
                        const int n = hashNoise(x, y + courses[course], 99);
                        if (n < 40) {
                            c.set(ox + x, y0 + y, shade(face, 82));
                        } else if (n > 246) {
                            c.set(ox + x, y0 + y, {64, 84, 56});  // moss
                        }
                    }
                }
            }
            c.rect(ox + split, y0, 2, h, joint);
            c.rect(ox, y0 + h - 2, kTile, 2, joint);
        }
        if (variant == 1) {  // a wet streak with moss along it
            for (int y = 0; y < kTile; ++y) {
                const int x = 14 + static_cast<int>(std::lround(2 * std::sin(y * 0.3)));
                c.rect(ox + x, oy + y, 5, 1, shade(stone, 70));
                c.set(ox + x + 1, oy + y, {86, 96, 92});
                if (hashNoise(x, y, 101) < 90) {
                    c.set(ox + x - 1, oy + y, {66, 92, 54});
                }
            }
        } else if (variant == 2) {  // an iron ring with a length of chain
            c.rect(ox + 17, oy + 6, 6, 6, kIron);
            c.ring(ox + 20, oy + 15, 6, 6, 2, kIronLight);
            for (int k = 0; k < 4; ++k) {
                c.ring(ox + 20 + (k % 2), oy + 23 + k * 4, 2, 3, 1, kIronLight);
            }
            c.rect(ox + 15, oy + 38, 12, 2, kIron);
        } else if (variant == 3) {  // a drain runnel, dark with water
            c.rect(ox + 15, oy, 10, kTile, joint);
            c.rect(ox + 17, oy, 6, kTile, {34, 44, 52});
            for (int y = 3; y < kTile; y += 9) {
                c.rect(ox + 18, oy + y, 2, 3, {110, 130, 150});
            }
        }
        return true;
    }
    if (set == 2) {
        // Whitewashed brick going grey with smoke.
        const Rgb wash = {112, 106, 94};
        const Rgb line = {82, 76, 68};
        c.rect(ox, oy, kTile, kTile, wash);
        paintBrickJoints(c, ox, oy, 10, 20, 0, line);
        for (int y = 0; y < kTile; ++y) {
            for (int x = 0; x < kTile; ++x) {
                if (hashNoise(x, y, 103) < 34) {
                    c.set(ox + x, oy + y, shade(wash, 88));
                }
            }
        }
        if (variant == 1) {  // soot where the smoke has licked the wall
            for (int y = 0; y < kTile; ++y) {
                for (int x = 0; x < kTile; ++x) {
                    const double d = std::hypot((x - 20) / 20.0, (y - 8) / 24.0);
                    if (d < 1) {
                        c.set(ox + x, oy + y,
                              mix(c.get(ox + x, oy + y), {40, 36, 34}, static_cast<int>(35 * (1 - d))));
                    }
                }
            }
        } else if (variant == 2) {  // a copper pan and a ladle on hooks
            c.rect(ox + 10, oy + 3, 2, 6, kIron);
            c.rect(ox + 9, oy + 8, 4, 8, {150, 86, 50});
            c.ellipse(ox + 11, oy + 25, 9, 9, {176, 100, 56});
            c.ellipse(ox + 11, oy + 25, 6, 6, {132, 72, 40});
            c.ellipse(ox + 8, oy + 22, 2, 2, {226, 160, 110});
            c.rect(ox + 29, oy + 3, 2, 6, kIron);
            c.rect(ox + 29, oy + 8, 2, 20, kIronLight);
            c.ellipse(ox + 30, oy + 31, 4, 4, kIronLight);
        } else if (variant == 3) {  // the blackened breast of a flue
            c.rect(ox + 8, oy, 24, kTile, {54, 48, 46});
            c.rect(ox + 8, oy, 2, kTile, shade(wash, 70));
            c.rect(ox + 30, oy, 2, kTile, {30, 28, 28});
            for (int row = 0; row < 4; ++row) {
                c.rect(ox + 10, oy + row * 10 + 9, 20, 1, {38, 34, 32});
            }
        }
        return true;
    }
    if (set == 3) {
        // Oak cases from floor to vault: two shelves of books in each tile.
        // Dim, so that the ledges, the pick-ups and the bookcase in
        // front read against them.
        const Rgb oak = {58, 38, 24};
        c.rect(ox, oy, kTile, kTile, shade(oak, 60));
        for (int shelf = 0; shelf < 2; ++shelf) {
            const int y = oy + shelf * 20;
            paintBooks(c, ox, y + 2, kTile, 14, variant * 2 + shelf, p, 52);
            c.rect(ox, y + 16, kTile, 4, oak);
            c.rect(ox, y + 16, kTile, 1, shade(oak, 140));
        }
        if (variant == 1) {  // a gap, one book leaning into it
            c.rect(ox + 12, oy + 2, 16, 14, shade(oak, 60));
            c.polygon({{double(ox + 12), double(oy + 16)},
                       {double(ox + 16), double(oy + 16)},
                       {double(ox + 26), double(oy + 4)},
                       {double(ox + 22), double(oy + 3)}},
                      {26, 44, 66});
        } else if (variant == 2) {  // a candle burning on the shelf
            c.rect(ox + 14, oy + 22, 14, 14, shade(oak, 60));
            for (int r = 12; r > 3; r -= 3) {
                c.ellipse(ox + 21, oy + 27, r, r, mix(shade(oak, 60), p.windowLight, 28 - r * 2));
            }
            c.rect(ox + 19, oy + 28, 4, 8, {200, 192, 170});
            paintFlame(c, ox + 21, oy + 26, 2);
        } else if (variant == 3) {  // the upright between two cases
            c.rect(ox + 14, oy, 12, kTile, oak);
            c.rect(ox + 15, oy, 2, kTile, shade(oak, 140));
            c.rect(ox + 24, oy, 2, kTile, shade(oak, 60));
        }
        return true;
    }
    if (set == 4) {
        // Warm sandstone, painted with a red border and gold stars.
        const Rgb stone = {96, 86, 80};
        c.rect(ox, oy, kTile, kTile, stone);
        for (int course = 0; course < 2; ++course) {
            const int y = oy + course * 20;
            c.rect(ox, y + 19, kTile, 1, shade(stone, 70));
            c.rect(ox + (course == 0 ? 10 : 30), y, 1, 19, shade(stone, 70));
            c.rect(ox, y, kTile, 1, shade(stone, 115));
        }
        for (int y = 0; y < kTile; ++y) {
            for (int x = 0; x < kTile; ++x) {
                if (hashNoise(x, y, 105) < 24) {
                    c.set(ox + x, oy + y, shade(stone, 86));
                }
            }
        }
        c.ellipse(ox + 20, oy + 10, 1.5, 1.5, shade(p.windowLight, 80));
        c.ellipse(ox + 0, oy + 30, 1.5, 1.5, shade(p.windowLight, 80));
        if (variant == 1) {  // a block of the old painting, faded
            c.rect(ox + 11, oy + 1, 19, 18, shade(stone, 92));
            c.frame(ox + 13, oy + 3, 15, 14, 1, {110, 50, 50});
            c.ellipse(ox + 20, oy + 10, 3, 3, shade(p.windowLight, 60));
        } else if (variant == 2) {  // a lancet of coloured glass
            const Rgb glass[] = {{170, 40, 44}, {50, 80, 170}, {220, 170, 60}, {60, 130, 80}};
            c.rect(ox + 10, oy + 8, 20, 30, shade(stone, 60));
            c.ellipse(ox + 20, oy + 9, 10, 7, shade(stone, 60));
            for (int y = 0; y < 27; ++y) {
                for (int x = 0; x < 16; ++x) {
                    c.set(ox + 12 + x, oy + 10 + y, glass[((x / 4) + (y / 5)) % 4]);
                }
            }
            for (int y = oy + 14; y < oy + 37; y += 5) {
                c.rect(ox + 12, y, 16, 1, {30, 28, 34});
            }
            c.rect(ox + 19, oy + 8, 2, 29, {30, 28, 34});
            c.rect(ox + 8, oy + 36, 24, 3, shade(stone, 125));
        } else if (variant == 3) {  // a column painted deep red with gold bands
            c.rect(ox + 10, oy, 20, kTile, {110, 30, 38});
            c.rect(ox + 12, oy, 4, kTile, {150, 50, 56});
            c.rect(ox + 27, oy, 3, kTile, {70, 18, 26});
            c.rect(ox + 10, oy + 18, 20, 3, p.windowLight);
        }
        return true;
    }
    return false;
}

// ---- Scenery -------------------------------------------------------------------

// A cloud bank: overlapping ellipses, lit on top by the moon.
void paintCloud(Canvas& c, double x, double y, double w, Rgb body, Rgb rim) {
    for (double dx : {-800.0, 0.0, 800.0}) {
        const double cx = x + dx;
        c.ellipse(cx - w / 4, y - 8, w / 4, 18, rim);
        c.ellipse(cx + w / 8, y - 16, w / 4, 22, rim);
        c.ellipse(cx, y + 4, w / 2, 20, body);
        c.ellipse(cx - w / 4, y - 6, w / 4, 17, body);
        c.ellipse(cx + w / 8, y - 13, w / 4, 21, body);
        c.ellipse(cx + w / 3, y + 2, w / 5, 14, body);
    }
}

void paintSky(Canvas& c, const Palette& p) {
    c.verticalGradient(0, 0, c.width(), c.height(), p.skyTop, p.skyBottom);
    for (int i = 0; i < 70; ++i) {  // a few stars between the clouds
        const int x = hashNoise(i, 1, 61) * c.width() / 256;
        const int y = hashNoise(i, 2, 61) * 200 / 256;
        const uint8_t v = static_cast<uint8_t>(130 + hashNoise(i, 3, 61) % 90);
        c.set(x, y, {v, v, static_cast<uint8_t>(std::min(255, v + 20))});
    }
    // The moon and its halo.
    const double mx = 590;
    const double my = 130;
    c.ellipse(mx, my, 86, 86, mix(p.skyTop, p.skyBottom, 70));
    c.ellipse(mx, my, 66, 66, mix(p.skyBottom, {120, 120, 150}, 30));
    c.ellipse(mx, my, 46, 46, {232, 230, 214});
    c.ellipse(mx - 14, my - 10, 9, 7, {208, 206, 190});
    c.ellipse(mx + 12, my + 14, 12, 8, {214, 212, 196});
    c.ellipse(mx + 18, my - 18, 5, 4, {212, 210, 194});
    // Storm clouds racing past, one of them across the moon; they wrap round
    // the edges so that the backdrop joins.
    const Rgb body = mix(p.skyTop, p.skyBottom, 55);
    const Rgb rim = mix(body, {170, 168, 190}, 30);
    paintCloud(c, 160, 90, 300, body, rim);
    paintCloud(c, 640, 190, 240, body, mix(body, {220, 220, 230}, 45));
    paintCloud(c, 380, 250, 340, shade(body, 90), rim);
    paintCloud(c, 60, 330, 280, shade(body, 80), shade(rim, 85));
    paintCloud(c, 720, 360, 260, shade(body, 78), shade(rim, 82));
    // Rain, slanting across the lower sky.
    const Rgb rain = mix(p.skyBottom, {170, 180, 210}, 30);
    for (int i = 0; i < 260; ++i) {
        const int x = hashNoise(i, 7, 67) * c.width() / 256 + hashNoise(i, 8, 67) % 4;
        const int y = 120 + hashNoise(i, 9, 67) * (c.height() - 130) / 256;
        for (int k = 0; k < 9; ++k) {
            c.set((x - k / 3 + c.width()) % c.width(), y + k, rain);
        }
    }
}

// A tower of the far skyline: a shaft with battlements or a pointed roof,
// lit windows, sometimes a flag.
void paintFarTower(Canvas& c, double x, double w, double top, bool roof, const Palette& p, int salt) {
    const double ground = c.height();
    const Rgb shape = p.farShape;
    c.rect(x, top, w, ground - top, shape);
    if (roof) {
        c.polygon({{x - 6, top}, {x + w + 6, top}, {x + w / 2, top - w * 1.3}}, shade(shape, 88));
        c.rect(x + w / 2 - 1, top - w * 1.3 - 18, 2, 18, shade(shape, 88));
        c.polygon({{x + w / 2 + 1, top - w * 1.3 - 18},
                   {x + w / 2 + 16, top - w * 1.3 - 13},
                   {x + w / 2 + 1, top - w * 1.3 - 8}},
                  {112, 36, 44});
    } else {
        c.rect(x - 4, top - 4, w + 8, 8, shape);
        for (double mx = x - 4; mx < x + w + 4; mx += 12) {
            c.rect(mx, top - 14, 7, 10, shape);
        }
    }
    for (double wy = top + 18; wy < ground - 20; wy += 34) {
        if (hashNoise(static_cast<int>(wy), salt, 71) < 150) {
            const double wx = x + w / 2 - 3;
            c.rect(wx, wy, 6, 11, shade(p.windowLight, 78));
            c.ellipse(wx + 3, wy, 3, 3, shade(p.windowLight, 78));
        }
    }
}

// The castle on its crag: the keep, towers with roofs and battlements, the
// walls between them; a hill line that joins left to right.
void paintFar(Canvas& c, const Palette& p) {
    const double ground = c.height();
    const Rgb shape = p.farShape;
    // The crag.
    for (int x = 0; x < c.width(); ++x) {
        const double hill = 52 + 16 * std::sin(x * 2 * kPi / 800) + 8 * std::sin(x * 6 * kPi / 800 + 1);
        c.rect(x, ground - hill, 1, hill, shade(shape, 82));
    }
    // Walls between the towers.
    c.rect(70, ground - 120, 260, 120, shape);
    c.rect(440, ground - 110, 300, 110, shape);
    for (double mx = 70; mx < 330; mx += 14) {
        c.rect(mx, ground - 130, 8, 10, shape);
    }
    for (double mx = 440; mx < 740; mx += 14) {
        c.rect(mx, ground - 120, 8, 10, shape);
    }
    // The keep.
    c.rect(300, ground - 230, 150, 230, shape);
    c.rect(296, ground - 236, 158, 8, shape);
    for (double mx = 296; mx < 454; mx += 14) {
        c.rect(mx, ground - 248, 8, 12, shape);
    }
    for (double wy = ground - 200; wy < ground - 60; wy += 44) {
        for (double wx = 322; wx < 440; wx += 36) {
            if (hashNoise(static_cast<int>(wx), static_cast<int>(wy), 73) < 170) {
                c.rect(wx, wy, 8, 14, shade(p.windowLight, 82));
                c.ellipse(wx + 4, wy, 4, 4, shade(p.windowLight, 82));
            }
        }
    }
    paintFarTower(c, 50, 44, ground - 190, true, p, 1);
    paintFarTower(c, 230, 36, ground - 170, false, p, 2);
    paintFarTower(c, 430, 40, ground - 280 + 24, true, p, 3);
    paintFarTower(c, 560, 48, ground - 160, false, p, 4);
    paintFarTower(c, 700, 40, ground - 200, true, p, 5);
}

// The curtain wall close by: battlements all along, arrow slits, two round
// towers with banners, torches burning on the wall-walk.
void paintNear(Canvas& c, const Palette& p) {
    const double h = c.height();
    const Rgb wall = p.nearShape;
    const Rgb lit = shade(wall, 140);
    const double walk = 96;  // top of the wall
    c.rect(0, walk, c.width(), h - walk, wall);
    for (double mx = 0; mx < c.width(); mx += 40) {  // merlons every 40 px: the strip joins
        c.rect(mx + 8, walk - 20, 24, 20, wall);
        c.rect(mx + 8, walk - 20, 24, 2, lit);
    }
    c.rect(0, walk, c.width(), 2, lit);
    for (double x = 60; x < c.width(); x += 160) {
        c.rect(x, walk + 34, 5, 22, shade(wall, 55));
    }
    for (double ty : {h - 10.0}) {  // a course line near the foot
        c.rect(0, ty, c.width(), 2, shade(wall, 80));
    }
    for (double tx : {170.0, 560.0}) {
        const double tw = 78;
        c.rect(tx, 24, tw, h - 24, wall);
        c.rect(tx - 6, 16, tw + 12, 10, wall);
        for (double mx = tx - 6; mx < tx + tw + 6; mx += 18) {
            c.rect(mx, 2, 11, 14, wall);
        }
        c.rect(tx + 6, 24, 4, h - 24, lit);
        c.rect(tx + tw / 2 - 3, 52, 6, 20, shade(p.windowLight, 70));
        c.rect(tx + tw / 2 - 1, 52, 2, 20, shade(p.windowLight, 95));
        // A banner hanging down the tower's face.
        c.polygon({{tx + 14, 90}, {tx + 34, 90}, {tx + 34, 150}, {tx + 24, 140}, {tx + 14, 150}},
                  {104, 26, 36});
        c.rect(tx + 14, 90, 20, 3, shade(p.windowLight, 80));
    }
    // Torches on the wall-walk, with their glow.
    for (double x : {90.0, 330.0, 450.0, 730.0}) {
        c.ellipse(x, walk - 34, 14, 14, mix(wall, kFlame, 25));
        c.rect(x - 1, walk - 30, 3, 30, shade(wall, 60));
        c.ellipse(x, walk - 34, 5, 8, kFlame);
        c.ellipse(x, walk - 32, 2, 4, kFlameCore);
    }
}

// ---- Objects -------------------------------------------------------------------

// An oak gate under a pointed stone arch, iron-banded; the lamp above shows
// red while it is locked, green once open.
void paintDoor(Canvas& c, const Palette& p, bool locked) {
    const double w = c.width();
    const double h = c.height();
    const double springY = 60;  // where the arch begins
    c.rect(2, springY, w - 4, h - springY, p.mortar);
    c.polygon({{2, springY}, {w - 2, springY}, {w / 2, 14}}, p.mortar);
    c.rect(6, springY, w - 12, h - springY, shade(p.stone, 90));
    c.polygon({{6, springY}, {w - 6, springY}, {w / 2, 20}}, shade(p.stone, 90));
    for (double y = springY + 10; y < h; y += 22) {  // voussoir joints
        c.rect(6, y, 8, 1, p.mortar);
        c.rect(w - 14, y, 8, 1, p.mortar);
    }
    // The opening.
    const Rgb dark = {22, 18, 20};
    c.rect(14, springY, w - 28, h - springY, dark);
    c.polygon({{14, springY}, {w - 14, springY}, {w / 2, 30}}, dark);
    if (locked) {
        c.rect(16, springY, w - 32, h - springY, p.wood);
        c.polygon({{16, springY}, {w - 16, springY}, {w / 2, 34}}, p.wood);
        for (double x = 16; x < w - 16; x += 12) {
            c.rect(x, 40, 1, h - 40, p.woodDark);
        }
        for (double y : {springY + 16, h - 30}) {
            c.rect(16, y, w - 32, 6, kIron);
            for (double x = 20; x < w - 18; x += 10) {
                c.ellipse(x, y + 3, 1.5, 1.5, kIronLight);
            }
        }
        c.ring(w - 26, springY + 52, 5, 5, 2, kIronLight);  // the ring handle
        c.rect(22, springY + 36, 16, 5, kIron);  // the hasp
        paintPadlock(c, 30, springY + 42);
    } else {
        // Open: the leaf swung in against the left jamb, a lit hall beyond.
        c.verticalGradient(22, springY + 20, w - 36, h - springY - 20, shade(p.windowLight, 30),
                           shade(p.windowLight, 55));
        c.rect(14, springY - 4, 10, h - springY + 4, p.woodDark);
        c.rect(16, springY + 16, 8, 6, kIron);
        c.rect(16, h - 30, 8, 6, kIron);
    }
    c.rect(0, h - 4, w, 4, shade(p.stone, 70));  // the threshold
    c.ellipse(w / 2, 8, 7, 7, locked ? kRed : kGreen);
    c.ellipse(w / 2 - 2, 6, 2, 2, {255, 255, 255});
}

// A stone slab hung on iron brackets.
void paintPlatform(Canvas& c, const Palette& p) {
    const double w = c.width();
    const double h = c.height();
    c.rect(0, 0, w, h, shade(p.stone, 70));
    c.rect(0, 0, w, 4, p.capLight);
    c.rect(0, 4, w, h - 8, p.cap);
    for (double x = 30; x < w; x += 30) {
        c.rect(x, 4, 1, h - 8, shade(p.cap, 65));
    }
    for (double x : {0.0, w - 10}) {
        c.rect(x, 0, 10, h, kIron);
        c.ellipse(x + 5, h / 2, 2, 2, kIronLight);
    }
}

// A block of stone bound in iron, spikes on its striking face; the sheet
// hangs it on its chain.
void paintHammer(Canvas& c, const Palette& p) {
    const double w = c.width();
    c.rect(w / 2 - 8, 12, 16, 6, kIron);  // its chain's shackle plate
    c.rect(6, 18, w - 12, 44, shade(p.stone, 85));
    c.rect(6, 18, w - 12, 3, p.capLight);
    c.rect(6, 30, w - 12, 6, kIron);
    c.rect(6, 50, w - 12, 6, kIron);
    c.rect(6, 18, 3, 44, shade(p.stone, 110));
    c.rect(w - 9, 18, 3, 44, shade(p.stone, 60));
    for (double x = 6; x < w - 8; x += 12) {
        c.polygon({{x, 62}, {x + 12, 62}, {x + 6, 79}}, {238, 240, 244});
        c.polygon({{x + 6, 62}, {x + 12, 62}, {x + 6, 79}}, kSteel);
    }
}

// A spiked iron wheel to spin.
void paintHazard(Canvas& c) {
    const double r = c.width() / 2.0;
    for (int i = 0; i < 12; ++i) {
        const double a = i * 2 * kPi / 12;
        const double d = 0.16;
        c.polygon({{r + std::cos(a - d) * (r - 16), r + std::sin(a - d) * (r - 16)},
                   {r + std::cos(a) * (r - 1), r + std::sin(a) * (r - 1)},
                   {r + std::cos(a + d) * (r - 16), r + std::sin(a + d) * (r - 16)}},
                  {238, 240, 244});
    }
    c.ellipse(r, r, r - 14, r - 14, kSteelDark);
    c.ring(r, r, r - 14, r - 14, 3, kSteelLight);
    for (int i = 0; i < 6; ++i) {
        const double a = i * 2 * kPi / 6;
        c.capsule(r, r, r + std::cos(a) * (r - 16), r + std::sin(a) * (r - 16), 2.5, kSteel);
    }
    c.ellipse(r, r, 7, 7, kIron);
    c.ellipse(r, r, 3, 3, kSteelLight);
}

// ---- Decor ---------------------------------------------------------------------

void paintFlame(Canvas& c, double x, double y, double size) {
    c.ellipse(x, y, size * 2.2, size * 2.2, shade(kFlameEdge, 45));
    c.polygon({{x - size, y}, {x + size, y}, {x + size * 0.3, y - size * 2.6}}, kFlameEdge);
    c.ellipse(x, y, size, size * 1.1, kFlame);
    c.polygon({{x - size * 0.6, y}, {x + size * 0.6, y}, {x - size * 0.1, y - size * 1.8}}, kFlame);
    c.ellipse(x, y + size * 0.2, size * 0.45, size * 0.6, kFlameCore);
}

void paintTorch(Canvas& c) {
    // A wall torch in its iron bracket, burning some 60 px above the floor.
    const double w = c.width();
    c.rect(w / 2 - 2, 34, 4, 16, kIron);        // the wall plate
    c.capsule(w / 2, 44, w / 2, 30, 2, kIron);  // the arm
    c.polygon({{w / 2 - 7, 26}, {w / 2 + 7, 26}, {w / 2 + 3, 36}, {w / 2 - 3, 36}}, kIron);
    c.rect(w / 2 - 3, 20, 6, 8, {96, 60, 34});
    paintFlame(c, w / 2, 18, 6);
}

void paintBanner(Canvas& c, const Palette& p) {
    // A long banner on its pole, the lord's rampant beast in gold, a
    // swallowtail end 40 px above the floor.
    const double w = c.width();
    const double bottom = c.height() - 40;
    c.rect(2, 6, w - 4, 4, p.woodDark);
    c.ellipse(3, 8, 3, 3, p.windowLight);
    c.ellipse(w - 3, 8, 3, 3, p.windowLight);
    c.polygon({{6, 10}, {w - 6, 10}, {w - 6, bottom}, {w / 2, bottom - 18}, {6, bottom}}, kTapestry);
    c.polygon({{9, 10}, {w - 9, 10}, {w - 9, bottom - 5}, {w / 2, bottom - 22}, {9, bottom - 5}},
              shade(kTapestry, 115));
    c.rect(6, 10, 3, bottom - 10, p.windowLight);
    c.rect(w - 9, 10, 3, bottom - 10, p.windowLight);
    // A crowned lion, roughly: body, head, tail, crown.
    const Rgb gold = p.windowLight;
    const double cx = w / 2;
    c.ellipse(cx, 58, 9, 14, gold);
    c.ellipse(cx + 3, 40, 7, 7, gold);
    c.capsule(cx - 6, 66, cx - 10, 82, 2.5, gold);
    c.capsule(cx + 6, 66, cx + 9, 82, 2.5, gold);
    c.capsule(cx + 8, 50, cx + 14, 42, 2, gold);
    c.capsule(cx - 8, 62, cx - 14, 48, 1.5, gold);
    c.polygon({{cx - 3, 32}, {cx + 9, 32}, {cx + 9, 26}, {cx + 6, 29}, {cx + 3, 25}, {cx, 29}, {cx - 3, 26}},
              gold);
    c.ellipse(cx + 5, 39, 1.2, 1.2, kTapestryDark);
}

void paintFlag(Canvas& c, const Palette& p) {
    // The lord's flag on a pole set in the battlements, blowing in the storm.
    const double w = c.width();
    const double h = c.height();
    const Rgb gold = p.windowLight;
    c.rect(4, 6, 4, h - 12, p.woodDark);
    c.rect(5, 6, 1, h - 12, shade(p.woodDark, 150));
    c.ellipse(6, 5, 3, 3, gold);
    c.rect(0, h - 8, 14, 8, shade(p.stone, 80));
    c.polygon({{8, 12}, {w - 1, 18}, {w - 9, 38}, {w - 1, 62}, {8, 58}}, kTapestry);
    c.polygon({{8, 16}, {w - 6, 21}, {w - 13, 38}, {w - 6, 58}, {8, 54}}, shade(kTapestry, 115));
    c.ellipse(19, 36, 6, 8, gold);
    c.polygon({{14, 26}, {24, 26}, {24, 22}, {22, 24}, {19, 21}, {16, 24}, {14, 22}}, gold);
}

void paintArmour(Canvas& c) {
    // A suit of plate on its plinth, a halberd in its gauntlet.
    const double w = c.width();
    const double h = c.height();
    const double cx = w / 2 - 4;
    const Rgb plinth = {86, 84, 92};
    c.rect(cx - 20, h - 12, 40, 12, plinth);
    c.rect(cx - 20, h - 12, 40, 2, {124, 122, 130});
    // The halberd.
    c.rect(w - 12, 6, 3, h - 18, {92, 62, 38});
    c.polygon({{w - 11, 4}, {w - 8, 14}, {w - 14, 14}}, kSteelLight);
    c.polygon({{w - 9, 16}, {w - 1, 12}, {w - 1, 30}, {w - 9, 26}}, kSteel);
    c.polygon({{w - 12, 18}, {w - 20, 22}, {w - 12, 26}}, kSteel);
    // Legs, body, arms, helmet.
    c.rect(cx - 11, h - 46, 9, 34, kSteelDark);
    c.rect(cx + 2, h - 46, 9, 34, kSteelDark);
    c.rect(cx - 10, h - 46, 3, 34, kSteel);
    c.rect(cx + 3, h - 46, 3, 34, kSteel);
    c.rect(cx - 13, h - 16, 12, 5, kSteel);
    c.rect(cx + 1, h - 16, 12, 5, kSteel);
    c.ellipse(cx - 6, h - 32, 5, 4, kSteelLight);
    c.ellipse(cx + 6, h - 32, 5, 4, kSteelLight);
    c.polygon({{cx - 14, h - 50}, {cx + 14, h - 50}, {cx + 9, h - 42}, {cx - 9, h - 42}}, kSteel);
    c.roundedRect(cx - 13, h - 84, 26, 36, 7, kSteel);
    c.rect(cx - 9, h - 80, 5, 28, kSteelLight);
    c.rect(cx - 1, h - 84, 2, 34, kSteelDark);
    c.ellipse(cx - 16, h - 80, 7, 6, kSteelLight);
    c.ellipse(cx + 16, h - 80, 7, 6, kSteelLight);
    c.rect(cx - 21, h - 78, 7, 26, kSteelDark);
    c.rect(cx + 14, h - 78, 7, 20, kSteelDark);
    c.capsule(cx + 17, h - 58, w - 12, h - 62, 3.5, kSteelDark);
    c.ellipse(w - 11, h - 62, 4, 4, kSteel);
    c.roundedRect(cx - 10, h - 106, 20, 22, 6, kSteel);
    c.rect(cx - 8, h - 98, 16, 3, {24, 24, 30});  // the visor slit
    c.rect(cx - 1, h - 95, 2, 9, kSteelDark);
    c.capsule(cx, h - 106, cx - 4, h - 114, 2, {176, 40, 44});  // a plume
    c.capsule(cx - 4, h - 114, cx - 12, h - 110, 2, {176, 40, 44});
    c.outline({30, 30, 38});
}

void paintPlinth(Canvas& c) {
    // The low stone base a statue stands on, its top edge lit.
    const double w = c.width();
    const double h = c.height();
    c.rect(4, 4, w - 8, h - 4, {86, 84, 92});
    c.rect(0, 0, w, 6, {104, 102, 110});
    c.rect(0, 0, w, 2, {140, 138, 146});
    c.rect(8, 9, w - 16, 1, {70, 68, 76});
    c.outline({30, 30, 38});
}

void paintWindow(Canvas& c, const Palette& p) {
    // A tall pointed window on the storm: leaded panes, rain running down
    // them (the moon is the sky's own), a stone sill 40 px above the floor.
    const double w = c.width();
    const double sill = c.height() - 40;
    const double spring = 44;
    const Rgb frame = shade(p.stone, 88);
    c.rect(4, spring, w - 8, sill - spring, frame);
    c.polygon({{4, spring}, {w - 4, spring}, {w / 2, 2}}, frame);
    c.verticalGradient(12, spring, w - 24, sill - spring - 4, shade(p.skyBottom, 170), p.skyTop);
    c.polygon({{12, spring}, {w - 12, spring}, {w / 2, 14}}, shade(p.skyBottom, 170));
    for (int i = 0; i < 14; ++i) {
        const double x = 14 + hashNoise(i, 1, 157) % static_cast<int>(w - 28);
        const double y = spring + hashNoise(i, 2, 157) % static_cast<int>(sill - spring - 24);
        c.rect(x, y, 1, 6 + hashNoise(i, 3, 157) % 10, shade(p.skyBottom, 210));
    }
    const Rgb lead = {30, 30, 40};
    c.rect(w / 2 - 2, 14, 4, sill - 14, frame);
    for (double y = spring + 14; y < sill - 4; y += 18) {
        c.rect(12, y, w - 24, 1, lead);
    }
    for (double x = 22; x < w - 12; x += 12) {
        c.rect(x, spring, 1, sill - spring - 4, lead);
    }
    c.rect(0, sill - 4, w, 8, p.capLight);
    c.rect(0, sill + 2, w, 2, shade(p.stone, 60));
}

void paintPortrait(Canvas& c, const Palette& p) {
    // A lord in oils in a gilt frame, hung 30 px above the floor.
    const double w = c.width();
    const double h = c.height() - 30;
    c.rect(0, 0, w, h, kGoldDark);
    c.rect(3, 3, w - 6, h - 6, kGold);
    c.rect(8, 8, w - 16, h - 16, kGoldDark);
    c.verticalGradient(10, 10, w - 20, h - 20, {46, 40, 30}, {22, 20, 18});
    const double cx = w / 2;
    c.ellipse(cx, h - 10, 24, 22, kTapestry);         // the robe
    c.rect(cx - 6, h - 34, 12, 18, {230, 222, 200});  // the ruff
    c.ellipse(cx, h - 48, 12, 15, {214, 170, 130});   // the face
    c.rect(cx - 12, h - 66, 24, 8, {40, 30, 24});     // the hat
    c.ellipse(cx, h - 62, 14, 5, {40, 30, 24});
    c.ellipse(cx - 5, h - 51, 1.5, 1.5, {40, 30, 24});
    c.ellipse(cx + 5, h - 51, 1.5, 1.5, {40, 30, 24});
    c.rect(cx - 7, h - 42, 14, 3, {96, 64, 40});  // the moustache
    c.polygon({{cx - 3, h - 39}, {cx + 3, h - 39}, {cx, h - 32}}, {96, 64, 40});
    c.rect(10, h - 12, w - 20, 2, kGoldDark);
    c.ellipse(cx, 2, 3, 3, kGoldLight);  // the nail
    (void)p;
}

void paintBarrel(Canvas& c, const Palette& p) {
    const double w = c.width();
    const double h = c.height();
    c.roundedRect(2, 2, w - 4, h - 4, 9, p.wood);
    for (double x = 8; x < w - 4; x += 7) {
        c.rect(x, 4, 1, h - 8, p.woodDark);
    }
    c.rect(6, 4, 3, h - 8, shade(p.wood, 125));
    for (double y : {10.0, h / 2 - 2, h - 14}) {
        c.rect(2, y, w - 4, 4, kIron);
        c.rect(2, y, w - 4, 1, kIronLight);
    }
    c.ellipse(w / 2, h / 2 + 8, 3, 3, p.woodDark);  // the bung
}

void paintExit(Canvas& c, const Palette& p) {
    // A lit sign on an iron post pointing the way out.
    const double w = c.width();
    const double h = c.height();
    // The post is lighter than the castle's iron, with a lit edge, so that
    // it shows against the dark stone of a hall as well as against the sky.
    const Rgb post = {104, 108, 120};
    c.rect(w / 2 - 3, 40, 6, h - 40, post);
    c.rect(w / 2 - 3, 40, 2, h - 40, {150, 154, 166});
    c.rect(w / 2 - 8, h - 6, 16, 6, post);
    c.roundedRect(2, 2, w - 4, 40, 5, {24, 70, 40});
    c.roundedRect(5, 5, w - 10, 34, 4, kGreen);
    c.centredText(w / 2 - 8, 22, "EXIT", 2, {250, 255, 250}, {24, 90, 44});
    c.polygon({{w - 20, 14}, {w - 10, 22}, {w - 20, 30}}, {250, 255, 250});
    (void)p;
}

// A bookcase standing on the floor: an oak case, four shelves of books; one
// red book sits out of line and tilted (the lever that opens the way up).
void paintShelf(Canvas& c, const Palette& p) {
    const double w = c.width();
    const double h = c.height();
    const Rgb oak = {96, 62, 36};
    c.rect(0, 0, w, h, shade(oak, 70));
    c.rect(0, 0, w, 8, oak);
    c.rect(0, 0, w, 2, shade(oak, 140));
    c.rect(0, 0, 8, h, oak);
    c.rect(w - 8, 0, 8, h, oak);
    c.rect(2, 0, 2, h, shade(oak, 130));
    const double shelfStep = (h - 16) / 4;
    for (int shelf = 0; shelf < 4; ++shelf) {
        const int top = static_cast<int>(8 + shelf * shelfStep);
        const int bookHeight = static_cast<int>(shelfStep) - 10;
        c.rect(8, top, w - 16, shelfStep - 5, shade(oak, 45));
        paintBooks(c, 8, top + 3, static_cast<int>(w) - 16, bookHeight, 11 + shelf, p);
        c.rect(4, top + shelfStep - 6, w - 8, 6, oak);
        c.rect(4, top + shelfStep - 6, w - 8, 1, shade(oak, 140));
    }
    c.rect(0, h - 8, w, 8, shade(oak, 80));  // the plinth
    // The lever: a red book drawn half out, leaning, on the second shelf from the floor.
    const double top = 8 + 2 * shelfStep;
    const double x = w / 2 - 4;
    c.rect(x - 2, top + 2, 14, shelfStep - 8, shade(oak, 45));
    c.polygon({{x, top + shelfStep - 6}, {x + 8, top + shelfStep - 6}, {x + 13, top + 6}, {x + 5, top + 4}},
              {168, 36, 40});
    c.capsule(x + 1, top + shelfStep - 10, x + 6, top + 7, 0.8, p.windowLight);
    c.rect(x + 9, top + shelfStep - 6, 4, 2, {40, 24, 16});  // its shadow on the shelf
}

// Wall shackles: an iron plate, two chains and their cuffs.
void paintShackles(Canvas& c) {
    const double w = c.width();
    c.rect(w / 2 - 12, 4, 24, 10, kIron);
    c.rect(w / 2 - 12, 4, 24, 2, kIronLight);
    for (double side : {-1.0, 1.0}) {
        const double x0 = w / 2 + side * 7;
        const double x1 = w / 2 + side * 13;
        for (int k = 0; k < 9; ++k) {
            const double t = k / 8.0;
            c.ring(x0 + (x1 - x0) * t, 16 + k * 6 + 4 * std::sin(t * kPi), 2, 3, 1, kIronLight);
        }
        c.ring(x1, 72, 5, 4, 2, kIronLight);
    }
}

// A fireplace in the kitchen wall: a stone hood, the fire, a pot over it.
void paintHearth(Canvas& c, const Palette& p) {
    const double w = c.width();
    const double h = c.height();
    // Smoke-darkened brick, so that it reads as part of the wall and its
    // hood as no ledge to stand on.
    const Rgb stone = {78, 62, 54};
    c.rect(6, 0, w - 12, 30, shade(stone, 80));
    c.polygon({{0, 30}, {w, 30}, {w - 8, 44}, {8, 44}}, stone);
    c.rect(0, 30, w, 2, shade(stone, 115));
    c.rect(8, 44, 22, h - 44, stone);
    c.rect(w - 30, 44, 22, h - 44, stone);
    for (double y = 0; y < h; y += 10) {
        c.rect(6, y, w - 12, 1, shade(stone, 65));
    }
    (void)p;
    c.rect(30, 44, w - 60, h - 44, {30, 22, 20});  // the fire's mouth, black with soot
    c.verticalGradient(32, 46, w - 64, 30, {24, 18, 16}, {60, 30, 20});
    // The fire on its logs.
    c.capsule(46, h - 8, w - 46, h - 12, 5, {92, 58, 34});
    c.capsule(50, h - 12, w - 50, h - 6, 4, {70, 44, 26});
    for (double x : {60.0, w / 2, w - 60}) {
        paintFlame(c, x, h - 14, 7);
    }
    // The pot on its chain.
    c.rect(w / 2 - 1, 46, 2, 14, kIron);
    c.ellipse(w / 2, h - 50, 18, 12, {40, 40, 46});
    c.rect(w / 2 - 20, h - 62, 40, 5, {60, 60, 68});
    c.ellipse(w / 2 - 8, h - 54, 4, 3, {90, 90, 100});
}

// A rack of copper pans and a ladle on hooks, hung on the wall.
void paintPans(Canvas& c, const Palette& p) {
    const double w = c.width();
    c.rect(0, 4, w, 6, p.woodDark);
    c.rect(0, 4, w, 2, p.wood);
    const Rgb copper = {178, 100, 56};
    const double xs[] = {18, 52, 86, 108};
    const double sizes[] = {12, 16, 11, 0};
    for (int k = 0; k < 4; ++k) {
        const double x = xs[k];
        c.rect(x - 1, 10, 2, 6, kIron);
        if (sizes[k] == 0) {  // the ladle
            c.rect(x - 1, 16, 2, 28, kIronLight);
            c.ellipse(x, 48, 5, 5, kIronLight);
            continue;
        }
        const double r = sizes[k];
        c.rect(x - 2, 16, 4, 18 - r / 2, shade(copper, 80));
        c.ellipse(x, 34 + r / 2, r, r, copper);
        c.ellipse(x, 34 + r / 2, r - 3, r - 3, shade(copper, 78));
        c.ellipse(x - r / 3, 30 + r / 2, 2, 2, {236, 170, 120});
    }
}

// A barred grate high in a cell wall, dark behind its bars.
void paintGrate(Canvas& c, const Palette& p) {
    const double w = c.width();
    const double h = c.height();
    c.rect(2, 2, w - 4, h - 4, shade(p.stone, 80));
    c.rect(6, 6, w - 12, h - 12, {20, 20, 26});
    c.verticalGradient(6, 6, w - 12, 10, {34, 36, 50}, {20, 20, 26});
    for (double x = 10; x < w - 8; x += 7) {
        c.rect(x, 6, 3, h - 12, kIron);
        c.rect(x, 6, 1, h - 12, kIronLight);
    }
    c.rect(6, h / 2 - 1, w - 12, 3, kIron);
    c.rect(0, h - 5, w, 3, p.capLight);
}

// A chapel window of coloured glass under a pointed arch, its sill 40 px
// above the floor.
void paintGlass(Canvas& c, const Palette& p) {
    const double w = c.width();
    const double sill = c.height() - 40;
    const double spring = 44;
    const Rgb frame = shade(p.stone, 88);
    c.rect(4, spring, w - 8, sill - spring, frame);
    c.polygon({{4, spring}, {w - 4, spring}, {w / 2, 2}}, frame);
    const Rgb glass[] = {{170, 40, 44}, {50, 80, 170}, {220, 170, 60}, {60, 130, 80}, {120, 60, 140}};
    for (int y = 14; y < sill - 4; ++y) {
        for (int x = 12; x < w - 12; ++x) {
            // Inside the arch only.
            const double half = y < spring ? (y - 14) * (w / 2 - 12) / (spring - 14) : w / 2 - 12;
            if (std::fabs(x - w / 2) > half) {
                continue;
            }
            const int cell = (x / 9 + y / 11) % 5;
            c.set(x, y, glass[cell]);
        }
    }
    const Rgb lead = {30, 30, 40};
    for (double y = 25; y < sill - 4; y += 11) {
        c.rect(12, y, w - 24, 1, lead);
    }
    for (double x = 18; x < w - 12; x += 9) {
        c.rect(x, spring, 1, sill - spring - 4, lead);
    }
    c.rect(w / 2 - 2, 14, 4, sill - 14, frame);
    c.ellipse(w / 2, spring + 30, 10, 10, {240, 220, 150});  // a rose of gold glass
    c.ring(w / 2, spring + 30, 10, 10, 2, lead);
    c.rect(0, sill - 4, w, 8, p.capLight);
    c.rect(0, sill + 2, w, 2, shade(p.stone, 60));
}

}  // namespace

bool paintCastleRole(Canvas& c, const std::string& role, const Palette& p) {
    if (const int set = groundSheetSet("castle", role); set >= 0) {
        paintGroundSheetWith(c, p, &paintGroundTile, &paintBackWall, &paintCastleRooms, set);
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
    } else if (role == "hammer") {
        paintHammerSheet(c, &paintHammer, p);
    } else if (role == "hazard") {
        paintHazard(c);
    } else {
        return false;  // the edges sheet and the crate come from the shared painters
    }
    return true;
}

bool paintCastleDecor(Canvas& c, const std::string& piece, const Palette& p) {
    if (piece == "torch") {
        paintTorch(c);
    } else if (piece == "banner") {
        paintBanner(c, p);
    } else if (piece == "flag") {
        paintFlag(c, p);
    } else if (piece == "armour") {
        paintArmour(c);
    } else if (piece == "plinth") {
        paintPlinth(c);
    } else if (piece == "window") {
        paintWindow(c, p);
    } else if (piece == "portrait") {
        paintPortrait(c, p);
    } else if (piece == "barrel") {
        paintBarrel(c, p);
    } else if (piece == "exit") {
        paintExit(c, p);
    } else if (piece == "shelf") {
        paintShelf(c, p);
    } else if (piece == "shackles") {
        paintShackles(c);
    } else if (piece == "hearth") {
        paintHearth(c, p);
    } else if (piece == "pans") {
        paintPans(c, p);
    } else if (piece == "grate") {
        paintGrate(c, p);
    } else if (piece == "pew") {
        // A chapel pew seen from the front: its carved ends and the rail
        // under the seat, which is the ledge drawn over its top.
        const double w = c.width();
        const double h = c.height();
        const Rgb oak = {104, 70, 42};
        for (double x : {0.0, w - 10}) {
            c.rect(x, 4, 10, h - 4, shade(oak, 80));
            c.rect(x + 2, 6, 3, h - 8, oak);
            c.ellipse(x + 5, 6, 5, 5, shade(oak, 80));
            c.rect(x + 3, 22, 4, 8, shade(oak, 60));  // the carving
        }
        c.rect(10, 10, w - 20, 5, shade(oak, 70));
        c.rect(10, h - 12, w - 20, 4, shade(oak, 70));
        c.rect(10, h - 12, w - 20, 1, oak);
    } else if (piece == "column") {
        // A stone column, drum on drum, from its base on the floor up to the
        // capital its gallery rests on.
        const double w = c.width();
        const double h = c.height();
        c.rect(w / 2 - 11, 12, 22, h - 24, shade(p.stone, 92));
        c.rect(w / 2 - 7, 12, 5, h - 24, shade(p.stone, 116));
        c.rect(w / 2 + 7, 12, 4, h - 24, shade(p.stone, 72));
        for (double y = 52; y < h - 14; y += 40) {
            c.rect(w / 2 - 11, y, 22, 2, p.mortar);  // the joints between its drums
        }
        c.rect(1, 0, w - 2, 6, shade(p.stone, 100));  // the capital's slab and bell
        c.rect(5, 6, w - 10, 6, shade(p.stone, 84));
        c.rect(5, h - 12, w - 10, 6, shade(p.stone, 84));  // the base
        c.rect(1, h - 6, w - 2, 6, shade(p.stone, 100));
    } else if (piece == "pole") {
        // One cell of a scaffold pole, lashed where the cells join, so that
        // cells stacked from the ground up make one pole.
        const Rgb wood = {128, 96, 62};
        c.rect(14, 0, 12, 40, shade(wood, 70));
        c.rect(16, 0, 4, 40, wood);
        c.rect(12, 34, 16, 4, {176, 156, 110});
        c.rect(12, 36, 16, 1, {120, 104, 70});
    } else if (piece == "glass") {
        paintGlass(c, p);
    } else if (piece == "arch") {
        // A gateway standing open: a stone arch over the dark passage, the
        // portcullis drawn up into it with its teeth showing.
        const double w = c.width();
        const double h = c.height();
        c.rect(0, 20, w, h - 20, shade(p.stone, 80));
        c.ellipse(w / 2, 40, w / 2, 40, shade(p.stone, 80));
        c.rect(16, 40, w - 32, h - 40, {10, 10, 14});
        c.ellipse(w / 2, 44, w / 2 - 16, 30, {10, 10, 14});
        c.verticalGradient(22, 60, w - 44, h - 64, {22, 22, 28}, {6, 6, 10});
        for (double y = 26; y < h; y += 22) {
            c.rect(0, y, 16, 2, p.mortar);
            c.rect(w - 16, y, 16, 2, p.mortar);
        }
        c.rect(20, 46, w - 40, 4, kIron);
        for (double x = 24; x < w - 20; x += 12) {
            c.rect(x, 24, 3, 30, kIron);
            c.polygon({{x - 1, 54}, {x + 4, 54}, {x + 1.5, 60}}, kIronLight);
        }
        c.rect(0, h - 6, w, 6, shade(p.stone, 110));
    } else {
        return false;
    }
    return true;
}

}  // namespace pictures
