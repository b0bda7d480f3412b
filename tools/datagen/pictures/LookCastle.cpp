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
    // A fork of lightning in the distance.
    const Rgb bolt = {226, 224, 255};
    const Point fork[] = {{250, 120}, {238, 170}, {262, 196}, {244, 250}, {270, 282}, {256, 340}};
    for (size_t i = 0; i + 1 < sizeof(fork) / sizeof(fork[0]); ++i) {
        c.capsule(fork[i].x, fork[i].y, fork[i + 1].x, fork[i + 1].y, 2.5, mix(bolt, p.skyBottom, 40));
        c.capsule(fork[i].x, fork[i].y, fork[i + 1].x, fork[i + 1].y, 1, bolt);
    }
    c.capsule(262, 196, 290, 222, 1, bolt);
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
        c.rect(24, springY + 44, 12, 12, kIron);                // the lock plate
        c.rect(28, springY + 48, 4, 6, dark);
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

// A block of stone bound in iron, spikes on its striking face, on a chain.
void paintHammer(Canvas& c, const Palette& p) {
    const double w = c.width();
    for (double y = 0; y < 14; y += 6) {
        c.ring(w / 2, y + 3, 3, 4, 1.5, kSteel);
    }
    c.rect(w / 2 - 8, 12, 16, 6, kIron);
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
    c.rect(w / 2 - 2, 34, 4, 16, kIron);         // the wall plate
    c.capsule(w / 2, 44, w / 2, 30, 2, kIron);   // the arm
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
    // A tall pointed window on the storm: leaded panes, moonlight, a stone
    // sill 40 px above the floor.
    const double w = c.width();
    const double sill = c.height() - 40;
    const double spring = 44;
    const Rgb frame = shade(p.stone, 88);
    c.rect(4, spring, w - 8, sill - spring, frame);
    c.polygon({{4, spring}, {w - 4, spring}, {w / 2, 2}}, frame);
    c.verticalGradient(12, spring, w - 24, sill - spring - 4, shade(p.skyBottom, 170), p.skyTop);
    c.polygon({{12, spring}, {w - 12, spring}, {w / 2, 14}}, shade(p.skyBottom, 170));
    c.ellipse(w / 2 + 10, spring + 4, 10, 10, {232, 230, 214});
    c.capsule(18, spring + 40, 34, spring + 60, 1, {226, 224, 255});
    c.capsule(34, spring + 60, 28, spring + 74, 1, {226, 224, 255});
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
    c.ellipse(cx, h - 10, 24, 22, kTapestry);          // the robe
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
    c.rect(w / 2 - 3, 40, 6, h - 40, kIron);
    c.rect(w / 2 - 8, h - 6, 16, 6, kIron);
    c.roundedRect(2, 2, w - 4, 40, 5, {24, 70, 40});
    c.roundedRect(5, 5, w - 10, 34, 4, kGreen);
    c.centredText(w / 2 - 8, 22, "EXIT", 2, {250, 255, 250}, {24, 90, 44});
    c.polygon({{w - 20, 14}, {w - 10, 22}, {w - 20, 30}}, {250, 255, 250});
    (void)p;
}

}  // namespace

bool paintCastleRole(Canvas& c, const std::string& role, const Palette& p) {
    if (role == "ground") {
        paintGroundSheetWith(c, p, &paintGroundTile, &paintBackWall);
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
        paintHammer(c, p);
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
    } else {
        return false;
    }
    return true;
}

}  // namespace pictures
