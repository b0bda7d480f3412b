// The laboratory look: riveted steel plates with safety-yellow edges, walls of
// pale tiles, a vast dim hall under ceiling lamps as the backdrop, tanks and
// catwalks far off, pipe runs and control cabinets near, and the lab's decor.
#include "tools/datagen/pictures/LookLab.h"

#include <cmath>

#include "tools/datagen/pictures/LevelPictures.h"
#include "tools/datagen/pictures/Painters.h"

namespace pictures {

namespace {

using namespace level_pictures;

const Rgb kYellow = {236, 196, 48};
const Rgb kStripeDark = {34, 32, 30};
const Rgb kRedLamp = {226, 54, 44};
const Rgb kGreenLamp = {70, 220, 100};
const Rgb kMetal = {150, 158, 172};
const Rgb kMetalDark = {84, 90, 104};
const Rgb kMetalLight = {208, 214, 224};
const Rgb kScreen = {20, 44, 52};
const Rgb kLiquid = {90, 220, 120};

// Diagonal yellow and black stripes over a box; the stripes run on a 20 px
// period counted from the canvas's left edge, so neighbouring tiles join.
void hazardStripes(Canvas& c, int x, int y, int w, int h) {
    for (int yy = y; yy < y + h; ++yy) {
        for (int xx = x; xx < x + w; ++xx) {
            c.set(xx, yy, ((xx + yy) % 20 + 20) % 20 < 10 ? kYellow : kStripeDark);
        }
    }
}

void rivet(Canvas& c, double x, double y, Rgb plate) {
    c.ellipse(x, y, 2, 2, shade(plate, 60));
    c.set(static_cast<int>(x) - 1, static_cast<int>(y) - 1, shade(plate, 150));
}

// ---- Tiles ---------------------------------------------------------------------

void paintPlate(Canvas& c, int ox, int oy, int mask, bool slippery, const Palette& p) {
    const Rgb plate = slippery ? p.ice : p.stone;
    c.rect(ox, oy, kTile, kTile, plate);
    // Brushed steel: short horizontal streaks.
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
            const int n = hashNoise(x / 3, y, slippery ? 17 : 13);
            if (n < 36) {
                c.set(ox + x, oy + y, shade(plate, 93));
            } else if (n > 230) {
                c.set(ox + x, oy + y, shade(plate, 108));
            }
        }
    }
    // The plate's bevel and seams.
    c.rect(ox, oy, kTile, 1, shade(plate, 120));
    c.rect(ox, oy, 1, kTile, shade(plate, 115));
    c.rect(ox, oy + kTile - 1, kTile, 1, p.mortar);
    c.rect(ox + kTile - 1, oy, 1, kTile, p.mortar);
    c.rect(ox + 8, oy + 19, 24, 1, shade(plate, 85));  // a stiffening rib
    c.rect(ox + 8, oy + 20, 24, 1, shade(plate, 112));
    for (int rx : {5, kTile - 6}) {
        for (int ry : {5, kTile - 6}) {
            rivet(c, ox + rx, oy + ry, plate);
        }
    }
    if (slippery) {  // a sheen of coolant running off the plate
        for (int x = 4; x < kTile; x += 11) {
            c.rect(ox + x, oy + 12, 2, 10 + x % 9, p.frost);
        }
    }
    const Rgb edge = shade(plate, 55);
    if (mask & kOpenLeft) {
        c.rect(ox, oy, 4, kTile, edge);
        c.rect(ox, oy, 1, kTile, shade(plate, 35));
    }
    if (mask & kOpenRight) {
        c.rect(ox + kTile - 4, oy, 4, kTile, edge);
        c.rect(ox + kTile - 1, oy, 1, kTile, shade(plate, 35));
    }
    if (mask & kOpenBelow) {
        c.rect(ox, oy + kTile - 5, kTile, 5, shade(plate, 50));
    }
    if (mask & kOpenAbove) {
        if (slippery) {
            // Wet steel: a pale glossy top with drips.
            c.rect(ox, oy, kTile, 9, p.frost);
            c.rect(ox, oy, kTile, 2, {255, 255, 255});
            c.rect(ox, oy + 9, kTile, 1, shade(p.ice, 60));
        } else {
            // Tread plate with a safety-yellow lip; black and yellow stripes
            // where the floor ends.
            c.rect(ox, oy, kTile, 9, p.cap);
            for (int x = 2; x < kTile; x += 6) {
                c.rect(ox + x, oy + 4 + (x / 6) % 2 * 2, 3, 1, shade(p.cap, 150));
            }
            c.rect(ox, oy, kTile, 2, p.capLight);
            c.rect(ox, oy + 9, kTile, 1, shade(p.cap, 50));
            if (mask & kOpenLeft) {
                hazardStripes(c, ox, oy, 20, 9);
                c.rect(ox, oy, 20, 2, p.capLight);
            }
            if (mask & kOpenRight) {
                hazardStripes(c, ox + 20, oy, 20, 9);
                c.rect(ox + 20, oy, 20, 2, p.capLight);
            }
        }
    }
}

// Back walls: pale square tiles, 20 px, with a vent, a lit panel or a pipe.
void paintTiles(Canvas& c, int ox, int oy, int variant, const Palette& p) {
    c.rect(ox, oy, kTile, kTile, p.brick);
    for (int ty = 0; ty < 2; ++ty) {
        for (int tx = 0; tx < 2; ++tx) {
            const int x = ox + tx * 20;
            const int y = oy + ty * 20;
            c.rect(x + 1, y + 1, 18, 1, shade(p.brick, 112));
            c.rect(x + 1, y + 1, 1, 18, shade(p.brick, 108));
            if (hashNoise(tx + variant * 2, ty, 23) < 70) {
                c.rect(x + 2, y + 2, 17, 17, shade(p.brick, 95));
            }
        }
    }
    c.rect(ox, oy + 19, kTile, 2, p.brickLine);
    c.rect(ox, oy + 39, kTile, 1, p.brickLine);
    c.rect(ox + 19, oy, 2, kTile, p.brickLine);
    c.rect(ox, oy, 1, kTile, p.brickLine);
    if (variant == 1) {  // an air vent
        c.rect(ox + 9, oy + 11, 22, 18, shade(p.brick, 80));
        for (int y = oy + 13; y < oy + 28; y += 4) {
            c.rect(ox + 11, y, 18, 2, shade(p.brick, 62));
        }
    } else if (variant == 2) {  // a lit wall panel with a read-out
        c.rect(ox + 6, oy + 8, 28, 22, shade(p.brickLine, 80));
        c.rect(ox + 8, oy + 10, 24, 18, kScreen);
        for (int x = 0; x < 22; ++x) {
            const int wave = static_cast<int>(std::lround(4 * std::sin(x * 2 * kPi / 11)));
            c.set(ox + 9 + x, oy + 19 + wave, p.windowLight);
        }
        c.rect(ox + 10, oy + 32, 4, 3, kGreenLamp);
        c.rect(ox + 17, oy + 32, 4, 3, kRedLamp);
    } else if (variant == 3) {  // a pipe held by a bracket
        c.rect(ox + 24, oy, 9, kTile, shade(kMetalDark, 85));
        c.rect(ox + 25, oy, 3, kTile, shade(kMetal, 80));
        c.rect(ox + 22, oy + 18, 13, 4, shade(kMetalDark, 70));
    }
}

// The lab's rooms (kWallSets): the reactor hall's lead-lined blocks, the
// hangar's ribbed steel, the control room's panels of lights.
bool paintLabRooms(Canvas& c, int ox, int oy, int variant, int set, const Palette& p) {
    if (set == 1) {
        // Heavy blocks of lead-grey shielding, bolted, a yellow band at their joint.
        const Rgb lead = {74, 80, 84};
        c.rect(ox, oy, kTile, kTile, lead);
        for (int course = 0; course < 2; ++course) {
            const int y = oy + course * 20;
            c.rect(ox, y, kTile, 1, shade(lead, 125));
            c.rect(ox, y + 18, kTile, 2, shade(lead, 55));
            c.rect(ox + (course == 0 ? 0 : 20), y, 2, 18, shade(lead, 55));
            rivet(c, ox + (course == 0 ? 8 : 28), y + 9, lead);
        }
        for (int y = 0; y < kTile; ++y) {
            for (int x = 0; x < kTile; ++x) {
                if (hashNoise(x / 2, y, 131) < 30) {
                    c.set(ox + x, oy + y, shade(lead, 92));
                }
            }
        }
        if (variant == 1) {  // a scorched block
            for (int y = 0; y < 18; ++y) {
                for (int x = 22; x < 40; ++x) {
                    if (hashNoise(x, y, 133) < 170) {
                        c.set(ox + x, oy + y, shade(lead, 60));
                    }
                }
            }
        } else if (variant == 2) {  // a radiation warning sign
            c.ellipse(ox + 20, oy + 20, 14, 14, kStripeDark);
            c.ellipse(ox + 20, oy + 20, 12, 12, kYellow);
            for (int i = 0; i < 3; ++i) {
                const double a = -kPi / 2 + i * 2 * kPi / 3;
                c.polygon({{ox + 20.0, oy + 20.0},
                           {ox + 20 + std::cos(a - 0.5) * 11, oy + 20 + std::sin(a - 0.5) * 11},
                           {ox + 20 + std::cos(a + 0.5) * 11, oy + 20 + std::sin(a + 0.5) * 11}},
                          kStripeDark);
            }
            c.ellipse(ox + 20, oy + 20, 3, 3, kYellow);
            c.ellipse(ox + 20, oy + 20, 2, 2, kStripeDark);
        } else if (variant == 3) {  // a coolant pipe, its sight glass glowing
            c.rect(ox + 12, oy, 16, kTile, shade(kMetalDark, 90));
            c.rect(ox + 14, oy, 4, kTile, kMetal);
            c.rect(ox + 16, oy + 12, 8, 16, shade(kLiquid, 60));
            c.rect(ox + 17, oy + 13, 3, 14, kLiquid);
            c.rect(ox + 10, oy + 10, 20, 2, kMetalDark);
            c.rect(ox + 10, oy + 28, 20, 2, kMetalDark);
        }
        return true;
    }
    if (set == 2) {
        // Ribbed steel sheeting, a rib every 8 px.
        const Rgb sheet = {70, 78, 90};
        c.rect(ox, oy, kTile, kTile, sheet);
        for (int x = 0; x < kTile; x += 8) {
            c.rect(ox + x, oy, 2, kTile, shade(sheet, 130));
            c.rect(ox + x + 2, oy, 1, kTile, shade(sheet, 110));
            c.rect(ox + x + 6, oy, 2, kTile, shade(sheet, 70));
        }
        c.rect(ox, oy + 38, kTile, 2, shade(sheet, 55));
        if (variant == 1) {  // a streak of oil
            for (int y = 0; y < kTile; ++y) {
                c.rect(ox + 20 + (y / 9) % 2, oy + y, 4 - y / 14, 1, {36, 34, 34});
            }
        } else if (variant == 2) {  // a floodlight on a bracket
            for (int r = 18; r > 6; r -= 4) {
                c.ellipse(ox + 20, oy + 22, r, r, mix(sheet, {240, 236, 200}, 30 - r));
            }
            c.rect(ox + 18, oy + 4, 4, 8, kMetalDark);
            c.rect(ox + 10, oy + 12, 20, 10, kMetalDark);
            c.rect(ox + 12, oy + 14, 16, 6, {250, 246, 214});
        } else if (variant == 3) {  // a girder with its yellow edge
            c.rect(ox + 10, oy, 20, kTile, kMetalDark);
            c.rect(ox + 10, oy, 3, kTile, kYellow);
            c.rect(ox + 27, oy, 3, kTile, kYellow);
            c.rect(ox + 14, oy, 12, kTile, shade(kMetalDark, 80));
            rivet(c, ox + 20, oy + 10, kMetalDark);
            rivet(c, ox + 20, oy + 30, kMetalDark);
        }
        return true;
    }
    if (set == 3) {
        // Dark instrument panels, a few small lamps on each.
        const Rgb panel = {40, 46, 56};
        c.rect(ox, oy, kTile, kTile, panel);
        c.rect(ox, oy, kTile, 1, shade(panel, 130));
        c.rect(ox, oy + 19, kTile, 2, shade(panel, 65));
        c.rect(ox + 39, oy, 1, kTile, shade(panel, 65));
        for (int k = 0; k < 3; ++k) {
            const int n = hashNoise(k, variant, 137) % 3;
            const Rgb lamp = n == 0 ? kRedLamp : n == 1 ? kGreenLamp : kYellow;
            c.rect(ox + 6 + k * 6, oy + 6, 3, 2, shade(lamp, 70));
        }
        c.rect(ox + 6, oy + 26, 20, 3, shade(panel, 80));
        if (variant == 1) {  // a ventilation grille
            c.rect(ox + 6, oy + 22, 28, 14, shade(panel, 70));
            for (int y = oy + 24; y < oy + 35; y += 3) {
                c.rect(ox + 8, y, 24, 1, shade(panel, 40));
            }
        } else if (variant == 2) {  // a screen with a trace running across it
            c.rect(ox + 3, oy + 4, 34, 30, shade(panel, 60));
            c.rect(ox + 5, oy + 6, 30, 26, kScreen);
            for (int x = 0; x < 28; ++x) {
                const int wave = static_cast<int>(std::lround(6 * std::sin(x * 2 * kPi / 14)));
                c.set(ox + 6 + x, oy + 19 + wave, kLiquid);
            }
            c.rect(ox + 6, oy + 8, 12, 1, shade(p.windowLight, 80));
        } else if (variant == 3) {  // a bundle of cables down the wall
            const Rgb cables[] = {{170, 50, 44}, {60, 90, 170}, {200, 170, 50}, {40, 40, 44}};
            for (int k = 0; k < 4; ++k) {
                c.rect(ox + 12 + k * 4, oy, 4, kTile, cables[k]);
                c.rect(ox + 12 + k * 4, oy, 1, kTile, shade(cables[k], 140));
            }
            c.rect(ox + 10, oy + 16, 20, 4, kMetalDark);
        }
        return true;
    }
    return false;
}

// ---- Scenery -------------------------------------------------------------------

// The great hall inside the mountain: concrete panels between giant columns,
// rows of lamps under the roof girders, and the glowing round window of the
// reactor far off. Everything repeats every 200 or 800 px, so it joins.
void paintLabSky(Canvas& c, const Palette& p) {
    const int w = c.width();
    const int h = c.height();
    c.verticalGradient(0, 0, w, h, p.skyTop, p.skyBottom);
    const Rgb panel = mix(p.skyTop, p.skyBottom, 70);
    const Rgb panelLine = shade(p.skyTop, 80);
    // Wall panels below the roof.
    for (int y = 150; y < h; y += 70) {
        c.rect(0, y, w, 2, panelLine);
        for (int x = (y / 70) % 2 * 50; x < w; x += 100) {
            c.rect(x, y, 2, 70, panelLine);
        }
    }
    for (int y = 150; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (hashNoise(x / 4, y / 4, 61) < 14) {
                c.set(x, y, panel);
            }
        }
    }
    // The roof: a dark band crossed by trusses.
    const Rgb roof = shade(p.skyTop, 70);
    const Rgb truss = mix(p.skyTop, p.farShape, 60);
    c.rect(0, 0, w, 110, roof);
    c.rect(0, 104, w, 8, truss);
    c.rect(0, 20, w, 5, truss);
    for (int x = 0; x < w; x += 40) {
        c.capsule(x, 24, x + 40, 106, 1.5, truss);
        c.capsule(x + 40, 24, x, 106, 1.5, truss);
    }
    // Columns every 200 px, with a band of light on one face.
    const Rgb column = mix(p.skyTop, p.farShape, 80);
    for (int x = 60; x < w; x += 200) {
        c.rect(x, 110, 36, h - 110, column);
        c.rect(x + 28, 110, 8, h - 110, shade(column, 125));
        c.rect(x - 6, 110, 48, 14, shade(column, 110));
        for (int y = 150; y < h; y += 90) {
            c.rect(x + 4, y, 20, 3, shade(column, 80));
        }
    }
    // Lamps under the roof, each throwing a soft cone of light down the wall.
    for (int x = 160; x < w + 160; x += 200) {
        const int lx = x % w;
        for (int y = 116; y < h; ++y) {
            const int half = 12 + (y - 116) / 4;
            const int strength = 22 - (y - 116) * 22 / (h - 116);
            if (strength <= 0) {
                continue;
            }
            for (int dx = -half; dx <= half; ++dx) {
                const int px = ((lx + dx) % w + w) % w;
                c.set(px, y, mix(c.get(px, y), p.windowLight, strength * (half - std::abs(dx)) / half / 2));
            }
        }
        c.rect(lx - 14, 108, 28, 6, truss);
        c.rect(lx - 10, 114, 20, 3, mix(p.windowLight, {255, 255, 255}, 50));
    }
    // The reactor's round window, far off in the middle of the hall.
    const double rx = 378;
    const double ry = 300;
    c.ellipse(rx, ry, 78, 78, shade(p.skyTop, 85));
    c.ring(rx, ry, 78, 78, 6, column);
    c.ellipse(rx, ry, 64, 64, mix(p.skyBottom, kLiquid, 25));
    c.ellipse(rx, ry, 44, 44, mix(p.skyBottom, kLiquid, 45));
    c.ellipse(rx, ry, 22, 22, mix(p.skyBottom, kLiquid, 70));
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4;
        c.capsule(rx + 22 * std::cos(a), ry + 22 * std::sin(a), rx + 72 * std::cos(a), ry + 72 * std::sin(a),
                  2, column);
    }
    // Warning lamps high on the columns.
    for (int x = 78; x < w; x += 400) {
        c.ellipse(x, 140, 4, 4, shade(kRedLamp, 70));
    }
}

// Far off: tall tanks, a catwalk on stilts across the hall, big screens.
void paintLabFar(Canvas& c, const Palette& p) {
    const double ground = c.height();
    const Rgb shape = p.farShape;
    const Rgb light = shade(p.farShape, 140);
    const Rgb dark = shade(p.farShape, 80);
    // The catwalk: a deck with railings, on legs every 100 px; joins at the edges.
    const double deck = 150;
    c.rect(0, deck, c.width(), 8, light);
    c.rect(0, deck - 26, c.width(), 3, light);
    for (int x = 0; x < c.width(); x += 20) {
        c.rect(x, deck - 26, 2, 26, shape);
    }
    for (int x = 30; x < c.width(); x += 100) {
        c.rect(x, deck + 8, 6, ground - deck - 8, dark);
    }
    // Tanks standing in front of the catwalk.
    const struct {
        double x, w, h;
    } tanks[] = {{40, 90, 230}, {150, 60, 170}, {420, 110, 260}, {700, 70, 190}};
    for (const auto& t : tanks) {
        const double top = ground - t.h;
        c.rect(t.x, top + t.w / 4, t.w, t.h - t.w / 4, shape);
        c.ellipse(t.x + t.w / 2, top + t.w / 4, t.w / 2, t.w / 4, shape);
        c.rect(t.x + 6, top + t.w / 4, 6, t.h - t.w / 4, light);
        for (double y = top + t.w / 2; y < ground - 10; y += 46) {
            c.rect(t.x, y, t.w, 4, dark);
        }
        // A gauge window with the liquid inside.
        c.rect(t.x + t.w / 2 - 5, top + t.w / 2 + 10, 10, t.h / 2, dark);
        c.rect(t.x + t.w / 2 - 3, top + t.w / 2 + 10 + t.h / 5, 6, t.h / 2 - t.h / 5 - 2, shade(kLiquid, 60));
    }
    // Pipes from tank to tank over the catwalk.
    c.rect(85, 60, 400, 10, dark);
    c.rect(85, 60, 8, 80, dark);
    c.rect(470, 40, 8, 30, dark);
    c.rect(470, 40, 265, 8, dark);
    c.rect(727, 40, 8, 80, dark);
    // Big wall screens showing the villain's charts.
    for (double sx : {230.0, 570.0}) {
        c.rect(sx, 20, 140, 90, shape);
        c.rect(sx + 6, 26, 128, 78, kScreen);
        for (int x = 0; x < 120; ++x) {
            const int y = static_cast<int>(64 - x * 0.3 - 10 * std::sin(x * 0.18 + sx));
            c.rect(sx + 10 + x, 26 + y, 1, 2, shade(p.windowLight, 80));
        }
        for (double gx = sx + 10; gx < sx + 130; gx += 24) {
            c.rect(gx, 30, 1, 70, shade(kScreen, 150));
        }
        c.rect(sx + 64, 110, 12, deck - 110, dark);
    }
    // Little lights along the catwalk.
    for (int x = 10; x < c.width(); x += 80) {
        c.rect(x, deck + 2, 4, 3, shade(kRedLamp, 80));
    }
}

// Near: a run of big pipes with flanges and valve wheels, control cabinets,
// a railing, and vertical pipes rising out of sight.
void paintLabNear(Canvas& c, const Palette& p) {
    const double ground = c.height();
    const Rgb shape = p.nearShape;
    const Rgb light = shade(p.nearShape, 150);
    const Rgb dark = shade(p.nearShape, 80);
    // Two long pipes along the bottom; they join at the edges.
    for (const double y : {ground - 54.0, ground - 30.0}) {
        c.rect(0, y, c.width(), 18, shape);
        c.rect(0, y + 3, c.width(), 3, light);
        for (int x = 40; x < c.width(); x += 160) {
            c.rect(x, y - 3, 10, 24, light);
            c.rect(x + 2, y - 3, 6, 24, shape);
        }
    }
    // Vertical pipes leaving the run upwards, with valve wheels.
    for (double x : {120.0, 440.0, 700.0}) {
        c.rect(x, 0, 16, ground - 54, shape);
        c.rect(x + 3, 0, 3, ground - 54, light);
        c.ring(x + 8, ground - 100, 13, 13, 3, light);
        c.rect(x + 6, ground - 113, 4, 26, light);
        c.rect(x - 5, ground - 113, 26, 4, light);
    }
    // Control cabinets with lit buttons.
    for (double x : {220.0, 540.0}) {
        c.rect(x, ground - 140, 90, 90, shape);
        c.rect(x + 4, ground - 136, 82, 3, light);
        c.rect(x + 10, ground - 124, 40, 26, kScreen);
        for (int k = 0; k < 4; ++k) {
            c.rect(x + 14, ground - 120 + k * 6, 10 + hashNoise(k, static_cast<int>(x), 71) % 28, 2,
                   shade(p.windowLight, 75));
        }
        for (int k = 0; k < 3; ++k) {
            c.ellipse(x + 62 + k * 0, ground - 118 + k * 12, 4, 4,
                      k == 0   ? kRedLamp
                      : k == 1 ? kYellow
                               : kGreenLamp);
        }
        c.rect(x + 10, ground - 88, 70, 3, dark);
    }
    // A railing in front of everything else.
    c.rect(0, ground - 80, c.width(), 3, light);
    for (int x = 0; x < c.width(); x += 50) {
        c.rect(x, ground - 80, 3, 26, light);
    }
}

// ---- Objects -------------------------------------------------------------------

// A sliding blast door under a hazard-striped lintel; red lamp locked, green open.
void paintLabDoor(Canvas& c, const Palette& p, bool locked) {
    c.rect(2, 16, 76, 144, kMetalDark);
    hazardStripes(c, 2, 16, 76, 12);
    c.rect(2, 16, 76, 2, kMetalLight);
    c.rect(2, 28, 6, 132, shade(kMetalDark, 80));
    c.rect(72, 28, 6, 132, shade(kMetalDark, 80));
    c.rect(8, 28, 64, 132, {20, 24, 30});
    if (locked) {
        for (int half = 0; half < 2; ++half) {
            const double x = 8 + half * 32;
            c.rect(x, 28, 32, 132, p.stone);
            c.rect(x, 28, 32, 2, shade(p.stone, 125));
            c.rect(x + (half == 0 ? 30 : 0), 28, 2, 132, shade(p.stone, 55));
            for (double y = 44; y < 156; y += 28) {
                c.rect(x + 4, y, 24, 2, shade(p.stone, 80));
            }
            rivet(c, x + 6, 34, p.stone);
            rivet(c, x + 26, 34, p.stone);
            rivet(c, x + 6, 152, p.stone);
            rivet(c, x + 26, 152, p.stone);
        }
        c.rect(34, 70, 12, 16, {40, 44, 52});  // the card reader
        c.rect(36, 72, 8, 4, kRedLamp);
        c.rect(30, 98, 20, 4, kMetalDark);  // the hasp across the seam
        paintPadlock(c, 40, 104);
    } else {
        // Slid into the walls: a strip of each half at the sides, the inside lit faintly.
        c.rect(8, 28, 6, 132, p.stone);
        c.rect(66, 28, 6, 132, p.stone);
        c.verticalGradient(14, 28, 52, 132, {24, 30, 38}, shade(p.windowLight, 30));
    }
    c.ellipse(40, 8, 7, 7, locked ? kRedLamp : kGreenLamp);
    c.ellipse(38, 6, 2, 2, {255, 255, 255});
}

// A steel crate with corner guards and a stencilled mark.
void paintLabCrate(Canvas& c, const Palette& p) {
    const double s = c.width();
    c.rect(0, 0, s, s, p.woodDark);
    c.rect(4, 4, s - 8, s - 8, p.wood);
    c.rect(4, 4, s - 8, 2, shade(p.wood, 125));
    for (double y = s / 4; y < s - 4; y += s / 4) {
        c.rect(4, y, s - 8, 2, shade(p.wood, 75));
    }
    c.rect(s / 2 - 12, s / 2 - 8, 24, 16, shade(p.wood, 80));
    c.rect(s / 2 - 10, s / 2 - 6, 20, 12, kYellow);
    c.polygon({{s / 2, s / 2 - 5}, {s / 2 + 6, s / 2 + 5}, {s / 2 - 6, s / 2 + 5}}, kStripeDark);
    for (double cx : {0.0, s - 12}) {
        for (double cy : {0.0, s - 12}) {
            c.rect(cx, cy, 12, 12, kMetalDark);
            rivet(c, cx + 6, cy + 6, kMetalDark);
        }
    }
}

}  // namespace

bool paintLabRole(Canvas& c, const std::string& role, const Palette& p) {
    if (const int set = groundSheetSet("lab", role); set >= 0) {
        paintGroundSheetWith(c, p, &paintPlate, &paintTiles, &paintLabRooms, set);
    } else if (role == "sky") {
        paintLabSky(c, p);
    } else if (role == "far") {
        paintLabFar(c, p);
    } else if (role == "near") {
        paintLabNear(c, p);
    } else if (role == "door_locked" || role == "door_open") {
        paintLabDoor(c, p, role == "door_locked");
    } else if (role == "crate") {
        paintLabCrate(c, p);
    } else {
        return false;  // ledges, spikes, acid, platform, hammer and saw: the shared ones
    }
    return true;
}

bool paintLabDecor(Canvas& c, const std::string& piece, const Palette& p) {
    const double w = c.width();
    const double h = c.height();
    if (piece == "console") {
        // A computer console: a sloped desk of buttons under two screens.
        c.rect(10, 0, 46, 34, kMetalDark);
        c.rect(64, 0, 46, 34, kMetalDark);
        c.rect(14, 4, 38, 26, kScreen);
        c.rect(68, 4, 38, 26, kScreen);
        for (int x = 0; x < 34; ++x) {
            c.set(16 + x, 17 + static_cast<int>(std::lround(6 * std::sin(x * 0.45))), p.windowLight);
        }
        for (int k = 0; k < 4; ++k) {
            c.rect(71, 8 + k * 5, 8 + hashNoise(k, 0, 81) % 24, 2, kGreenLamp);
        }
        c.polygon({{0, 50}, {w, 50}, {w - 8, 36}, {8, 36}}, kMetal);
        c.rect(8, 36, w - 16, 2, kMetalLight);
        for (int k = 0; k < 10; ++k) {
            const Rgb lamp = k % 3 == 0 ? kRedLamp : k % 3 == 1 ? kYellow : kGreenLamp;
            c.rect(14 + k * 10, 41, 6, 4, lamp);
        }
        c.rect(4, 50, w - 8, h - 50, kMetalDark);
        c.rect(4, 50, w - 8, 2, kMetalLight);
        c.rect(16, 58, 36, h - 66, shade(kMetalDark, 80));
        c.rect(68, 58, 36, h - 66, shade(kMetalDark, 80));
    } else if (piece == "tank") {
        // A glass tank of bubbling green liquid between steel caps.
        c.rect(6, 26, w - 12, h - 52, {30, 52, 46});
        c.verticalGradient(10, 40, w - 20, h - 70, shade(kLiquid, 90), shade(kLiquid, 50));
        for (int i = 0; i < 14; ++i) {
            const double bx = 16 + hashNoise(i, 1, 83) % static_cast<int>(w - 32);
            const double by = 46 + hashNoise(i, 2, 83) % static_cast<int>(h - 84);
            c.ring(bx, by, 2 + i % 3, 2 + i % 3, 1, {200, 255, 210});
        }
        c.rect(14, 28, 5, h - 58, {190, 230, 210});  // the glass's shine
        c.rect(4, 10, w - 8, 18, kMetal);
        c.rect(4, 10, w - 8, 3, kMetalLight);
        c.rect(w / 2 - 6, 0, 12, 12, kMetalDark);
        c.rect(0, h - 28, w, 28, kMetal);
        c.rect(0, h - 28, w, 3, kMetalLight);
        hazardStripes(c, 4, static_cast<int>(h) - 18, static_cast<int>(w) - 8, 8);
        for (double x : {10.0, w - 10}) {
            rivet(c, x, 19, kMetal);
        }
    } else if (piece == "pipes") {
        // Three pipes rising from the floor and bending over into a pump
        // housing that stands on the floor beside them: no pipe ends in the
        // air. A valve wheel on the first, a gauge on the housing.
        const Rgb colours[] = {kMetal, {170, 80, 60}, {80, 130, 170}};
        const double housing = w - 30;
        for (int k = 0; k < 3; ++k) {
            const double x = 6 + k * 24;
            const double top = 18 + k * 22;
            c.rect(x, top, 16, h - top, colours[k]);
            c.rect(x + 3, top, 4, h - top, shade(colours[k], 130));
            c.rect(x, top, housing - x, 16, colours[k]);
            c.rect(x, top + 3, housing - x, 4, shade(colours[k], 130));
            c.rect(x - 3, h - 12, 22, 12, shade(colours[k], 70));
            c.rect(x - 3, top + 40, 22, 6, shade(colours[k], 70));
            c.rect(housing - 6, top - 3, 6, 22, shade(colours[k], 70));  // its flange on the housing
        }
        c.rect(housing, 10, w - housing, h - 10, kMetalDark);
        c.rect(housing + 2, 12, w - housing - 4, h - 14, kMetal);
        c.rect(housing + 2, 12, 3, h - 14, kMetalLight);
        for (double y = 20; y < h - 8; y += 24) {
            c.ellipse(housing + 6, y, 1.5, 1.5, kMetalDark);
            c.ellipse(w - 6, y, 1.5, 1.5, kMetalDark);
        }
        c.rect(housing - 4, h - 8, w - housing + 4, 8, kMetalDark);  // its foot on the floor
        c.ring(36, 86, 12, 12, 3, kRedLamp);
        c.rect(34, 74, 4, 24, kRedLamp);
        c.rect(24, 84, 24, 4, kRedLamp);
        c.ellipse(housing + 15, 40, 10, 10, kMetalDark);
        c.ellipse(housing + 15, 40, 7, 7, {232, 232, 220});
        c.capsule(housing + 15, 40, housing + 19, 35, 1, kRedLamp);
    } else if (piece == "doorway") {
        // A bulkhead with its door slid open: a steel frame on the floor,
        // the dark passage behind, the door leaf pushed into the wall.
        c.rect(0, 0, w, h, kMetalDark);
        c.rect(4, 4, w - 8, h - 4, kMetal);
        c.rect(4, 4, w - 8, 3, kMetalLight);
        const double gap = 26;
        c.rect(gap, 26, w - 2 * gap, h - 26, {16, 18, 24});
        c.rect(gap, 26, w - 2 * gap, 3, {40, 44, 54});
        c.rect(gap - 4, 22, 4, h - 22, kMetalDark);
        c.rect(w - gap, 22, 4, h - 22, kMetalDark);
        c.rect(w - gap + 4, 40, 14, h - 44, shade(kMetal, 90));  // the door leaf, pushed aside
        hazardStripes(c, static_cast<int>(gap), 12, static_cast<int>(w - 2 * gap), 8);
        c.ellipse(w / 2, 6, 4, 3, {60, 220, 90});  // the lamp over it: open
    } else if (piece == "blockhouse") {
        // A steel blockhouse over a stair down: riveted plates between two
        // buttresses under a thick roof slab, and a hole in its front where
        // the level's own door stands (door pictures are 80 x 160; the hole
        // is cut to the door's frame and lamp, so plate shows round them).
        const double doorLeft = w / 2 - 40;
        const double doorTop = h - 160;
        c.rect(8, 24, w - 16, h - 24, kMetalDark);
        c.rect(12, 28, w - 24, h - 32, shade(kMetal, 80));
        for (double y = 28; y < h - 8; y += 34) {
            c.rect(12, y, w - 24, 2, shade(kMetal, 95));
            c.rect(12, y + 32, w - 24, 2, shade(kMetalDark, 80));
            for (double x = 22; x < w - 16; x += 26) {
                rivet(c, x, y + 8, shade(kMetal, 80));
            }
        }
        for (double x : {0.0, w - 22}) {  // the buttresses
            c.rect(x, 18, 22, h - 18, kMetalDark);
            c.rect(x + 3, 22, 16, h - 22, kMetal);
            c.rect(x + 3, 22, 4, h - 22, kMetalLight);
        }
        c.rect(0, 0, w, 22, kMetalDark);  // the roof slab, striped along its front
        c.rect(2, 2, w - 4, 18, kMetal);
        c.rect(2, 2, w - 4, 3, kMetalLight);
        hazardStripes(c, 6, 9, static_cast<int>(w) - 12, 8);
        for (double x : {30.0, w - 58}) {  // air vents either side of the door
            c.rect(x, 40, 28, 18, kStripeDark);
            for (double y = 43; y < 56; y += 4) {
                c.rect(x + 2, y, 24, 2, kMetalDark);
            }
        }
        c.rect(0, h - 8, w, 8, shade(kMetalDark, 80));  // its footing on the floor
        // The door's hole: its frame, and its lamp over it.
        for (int y = static_cast<int>(doorTop) + 16; y < static_cast<int>(h); ++y) {
            for (int x = static_cast<int>(doorLeft) + 2; x < static_cast<int>(doorLeft) + 78; ++x) {
                c.clear(x, y);
            }
        }
        c.ellipse(doorLeft + 40, doorTop + 8, 9, 9, kMetalDark);  // the lamp's rim
        for (int y = static_cast<int>(doorTop); y < static_cast<int>(doorTop) + 16; ++y) {
            for (int x = static_cast<int>(doorLeft) + 32; x < static_cast<int>(doorLeft) + 48; ++x) {
                if (std::hypot(x + 0.5 - (doorLeft + 40), y + 0.5 - (doorTop + 8)) <= 6) {
                    c.clear(x, y);
                }
            }
        }
    } else if (piece == "warning") {
        // A warning sign on a post: a yellow triangle and "DANGER".
        c.rect(w / 2 - 3, 50, 6, h - 50, kMetalDark);
        c.polygon({{w / 2, 2}, {w - 6, 50}, {6, 50}}, kStripeDark);
        c.polygon({{w / 2, 9}, {w - 13, 46}, {13, 46}}, kYellow);
        c.rect(w / 2 - 3, 20, 6, 15, kStripeDark);
        c.rect(w / 2 - 3, 38, 6, 5, kStripeDark);
        c.rect(8, 54, w - 16, 16, kRedLamp);
        c.centredText(w / 2, 62, "DANGER", 1, {255, 250, 240}, {120, 20, 20});
    } else if (piece == "parts") {
        // An open crate of spare robot parts: gears, an arm, a head.
        c.ring(24, 16, 14, 14, 5, kMetal);
        for (int i = 0; i < 8; ++i) {
            const double a = i * kPi / 4;
            c.rect(24 + 16 * std::cos(a) - 3, 16 + 16 * std::sin(a) - 3, 6, 6, kMetal);
        }
        c.capsule(44, 22, 72, 4, 4, kMetalLight);
        c.ellipse(72, 4, 5, 5, kMetalDark);
        c.roundedRect(44, 8, 22, 16, 4, kMetalDark);
        c.rect(48, 13, 5, 4, kRedLamp);
        c.rect(57, 13, 5, 4, kRedLamp);
        c.rect(0, 24, w, h - 24, p.woodDark);
        c.rect(4, 28, w - 8, h - 32, p.wood);
        c.rect(4, 28, w - 8, 2, shade(p.wood, 125));
        c.rect(w / 2 - 22, 36, 44, 12, kYellow);
        c.centredText(w / 2, 42, "PARTS", 1, kStripeDark, kYellow);
    } else if (piece == "exit") {
        // A lit exit sign on a post, with the running figure and the arrow.
        c.rect(w / 2 - 3, 40, 6, h - 40, kMetalDark);
        c.roundedRect(2, 2, w - 4, 40, 5, {24, 70, 40});
        c.roundedRect(5, 5, w - 10, 34, 4, kGreenLamp);
        c.centredText(w / 2 - 8, 22, "EXIT", 2, {250, 255, 250}, {24, 90, 44});
        c.polygon({{w - 20, 14}, {w - 10, 22}, {w - 20, 30}}, {250, 255, 250});
    } else if (piece == "reactor") {
        // The reactor: a steel vessel on a striped plinth, its core glowing
        // through a round port, a dome of shielding on top, coolant pipes
        // into its flanks and a row of rods lifted out of the dome.
        const double cx = w / 2;
        const Rgb shell = {96, 104, 116};
        const Rgb core = {120, 240, 220};
        c.rect(10, h - 30, w - 20, 30, kMetalDark);
        hazardStripes(c, 14, static_cast<int>(h) - 24, static_cast<int>(w) - 28, 12);
        c.rect(10, h - 30, w - 20, 3, kMetalLight);
        c.roundedRect(40, 70, w - 80, h - 100, 20, shell);
        c.rect(48, 78, 8, h - 120, shade(shell, 130));
        c.rect(w - 56, 78, 6, h - 120, shade(shell, 70));
        for (double y = 100; y < h - 40; y += 40) {
            c.rect(40, y, w - 80, 4, shade(shell, 75));
            for (double x = 52; x < w - 50; x += 20) {
                rivet(c, x, y + 2, shell);
            }
        }
        c.ellipse(cx, 76, w / 2 - 40, 40, shell);
        c.ellipse(cx - 20, 64, 30, 14, shade(shell, 125));
        for (double x = cx - 48; x <= cx + 48; x += 24) {  // the control rods
            c.rect(x - 4, 12, 8, 40, kMetalLight);
            c.rect(x - 4, 12, 3, 40, {240, 244, 250});
            c.rect(x - 6, 8, 12, 6, kMetalDark);
        }
        // The glowing port.
        const double py = h / 2 + 20;
        for (int r = 64; r > 40; r -= 6) {
            c.ellipse(cx, py, r, r, mix(shell, core, (64 - r) * 2));
        }
        c.ring(cx, py, 44, 44, 6, kMetalDark);
        c.ellipse(cx, py, 38, 38, shade(core, 70));
        c.ellipse(cx, py, 30, 30, core);
        c.ellipse(cx, py, 16, 16, {230, 255, 250});
        for (int i = 0; i < 8; ++i) {
            const double a = i * kPi / 4;
            rivet(c, cx + std::cos(a) * 44, py + std::sin(a) * 44, kMetalDark);
        }
        // Coolant pipes into its flanks, green with coolant at their glasses.
        for (double side : {0.0, 1.0}) {
            const double x = side == 0 ? 0 : w - 40;
            c.rect(x, h - 110, 40, 18, kMetal);
            c.rect(x, h - 110, 40, 4, kMetalLight);
            c.rect(x + 14, h - 108, 12, 14, kLiquid);
            c.rect(x, h - 80, 40, 14, shade(kMetal, 85));
        }
        c.rect(cx - 40, h - 60, 80, 18, kStripeDark);
        c.centredText(cx, h - 51, "REACTOR", 1, kYellow, kStripeDark);
    } else if (piece == "mast") {
        // One section of a steel lattice mast: two rails and a cross brace,
        // so that sections stacked one on another make one mast.
        for (double x : {6.0, w - 12}) {
            c.rect(x, 0, 6, h, kMetalDark);
            c.rect(x + 1, 0, 2, h, kMetalLight);
        }
        c.capsule(12, 2, w - 12, h / 2 - 2, 1.5, kMetal);
        c.capsule(w - 12, h / 2 + 2, 12, h - 2, 1.5, kMetal);
        c.rect(12, h / 2 - 2, w - 24, 4, kMetal);
    } else if (piece == "masthead") {
        // The top of a mast that carries a plank: the two rails and a brace
        // as in a section, up to a head plate as wide as the mast that the
        // plank's underside rests on (the piece stands in the plank's cell,
        // 10 px short of its top, where the plank is).
        for (double x : {6.0, w - 12}) {
            c.rect(x, 4, 6, h - 4, kMetalDark);
            c.rect(x + 1, 4, 2, h - 4, kMetalLight);
        }
        c.capsule(12, h - 2, w - 12, 8, 1.5, kMetal);
        c.rect(2, 0, w - 4, 5, kMetalDark);
        c.rect(3, 0, w - 6, 2, kMetalLight);
    } else if (piece == "stand") {
        // The steel pedestal a lever box is bolted to: a striped foot plate
        // on the floor, a square post, and a head plate right under the box.
        c.rect(2, h - 5, w - 4, 5, kMetalDark);
        hazardStripes(c, 4, static_cast<int>(h) - 4, static_cast<int>(w) - 8, 3);
        c.rect(w / 2 - 6, 3, 12, h - 8, kMetalDark);
        c.rect(w / 2 - 4, 3, 8, h - 8, kMetal);
        c.rect(w / 2 - 4, 3, 2, h - 8, kMetalLight);
        c.rect(4, 0, w - 8, 4, kMetalDark);
        c.rect(5, 0, w - 10, 1, kMetalLight);
    } else if (piece == "liftframe" || piece == "liftframetall") {
        // A lift's two steel guide rails, bolted to the floor and the
        // ceiling and braced to the wall, behind the ends of its car (a
        // platform as wide as the frame); the hoist motor on the left rail's
        // head, and under the car's rest two spring buffers, 20 px tall, that
        // it sits on. The middle is left clear: the wall shows between.
        for (double x : {4.0, w - 16}) {
            c.rect(x, 0, 12, h, kStripeDark);
            c.rect(x + 3, 0, 6, h, shade(kMetal, 90));  // the rail's face, worn bright by the car's shoes
            c.rect(x + 4, 0, 2, h, kMetalLight);
            for (double y = 60; y < h - 30; y += 80) {
                c.rect(x - 3, y, 18, 5, kStripeDark);  // the brackets to the wall
                rivet(c, x + 6, y + 2, kMetal);
            }
            c.rect(x - 4, 0, 20, 6, kMetalDark);  // the plates at the ceiling and the floor
            c.rect(x - 4, h - 6, 20, 6, kMetalDark);
            c.rect(x - 4, h - 6, 20, 1, kMetalLight);
        }
        c.rect(0, 6, 36, 28, kMetalDark);  // the hoist motor and its drum
        c.rect(2, 8, 32, 24, kMetal);
        c.rect(2, 8, 32, 3, kMetalLight);
        c.ellipse(18, 22, 7, 7, kMetalDark);
        c.ellipse(18, 22, 3, 3, kMetalLight);
        c.rect(4, 28, 10, 3, kYellow);
        c.ellipse(30, 12, 2, 2, kGreenLamp);
        for (double x : {22.0, w - 34}) {
            c.rect(x, h - 4, 12, 4, kMetalDark);
            for (int k = 0; k < 4; ++k) {  // the spring's coils
                c.rect(x + 1 + (k % 2) * 2, h - 7 - k * 3, 8, 2, kMetal);
            }
            c.rect(x - 1, h - 20, 14, 5, kMetalDark);
            hazardStripes(c, static_cast<int>(x), static_cast<int>(h) - 19, 12, 3);
        }
    } else if (piece == "screen") {
        // A big monitor on a stand: the mountain base's map with a blip.
        c.rect(w / 2 - 5, 70, 10, h - 76, kMetalDark);
        c.rect(w / 2 - 24, h - 8, 48, 8, kMetalDark);
        c.rect(0, 0, w, 72, kMetalDark);
        c.rect(0, 0, w, 2, kMetalLight);
        c.rect(6, 6, w - 12, 60, kScreen);
        const Rgb line = shade(p.windowLight, 85);
        c.polygon({{10, 60}, {40, 24}, {58, 40}, {76, 14}, {110, 60}}, shade(kScreen, 150));
        c.frame(30, 44, 54, 14, 1, line);
        c.rect(36, 50, 6, 4, line);
        c.rect(72, 50, 6, 4, line);
        c.ring(84, 20, 8, 8, 1, kRedLamp);
        c.ellipse(84, 20, 2, 2, kRedLamp);
        c.text(12, 8, "BASE", 1, line);
    } else {
        return false;
    }
    return true;
}

}  // namespace pictures
