// The pictures level files name (LevelPictures.h): each look's tile sheets,
// backdrop and parallax strips, door, platform, crate, hammer and hazard, its
// decor pieces, and the hint and objective pictures with their words. A look
// is painted from its palette below; a new look is one more palette row.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/datagen/pictures/LevelPictures.h"
#include "tools/datagen/pictures/LookCastle.h"
#include "tools/datagen/pictures/LookForest.h"
#include "tools/datagen/pictures/LookLab.h"
#include "tools/datagen/pictures/LookMines.h"
#include "tools/datagen/pictures/LookPainters.h"
#include "tools/datagen/pictures/Painters.h"

namespace pictures {

namespace {

using namespace level_pictures;

// clang-format off
const Palette kPalettes[] = {
    {"docks",
     {84, 92, 112}, {50, 54, 70}, {124, 92, 60}, {168, 130, 86},
     {150, 196, 226}, {236, 248, 255},
     {112, 58, 46}, {72, 40, 34},
     {136, 96, 58}, {86, 58, 34},
     {26, 60, 96}, {90, 150, 200},
     {10, 14, 40}, {40, 58, 110},
     {28, 34, 70}, {20, 24, 48}, {240, 206, 110}},
    // Chapter 2 looks.
    {"mines",
     {92, 76, 64}, {44, 34, 30}, {118, 100, 74}, {158, 138, 102},
     {86, 108, 124}, {168, 204, 220},
     {52, 42, 38}, {30, 24, 22},
     {138, 98, 56}, {84, 58, 32},
     {36, 58, 62}, {90, 130, 120},
     {12, 9, 10}, {46, 34, 28},
     {34, 27, 24}, {24, 18, 16}, {250, 196, 96}},
    // End of chapter 2.
    // Chapter 3 looks.
    {"forest",
     {96, 74, 54}, {60, 46, 36}, {66, 106, 52}, {120, 164, 82},
     {150, 190, 222}, {236, 246, 255},
     {104, 70, 44}, {58, 38, 26},
     {134, 94, 56}, {76, 50, 30},
     {22, 52, 66}, {92, 150, 168},
     {6, 10, 28}, {40, 58, 96},
     {28, 42, 64}, {12, 26, 24}, {244, 196, 104}},
    // End of chapter 3.
    // Chapter 4 looks.
    {"castle",
     {118, 118, 126}, {44, 42, 52}, {150, 138, 116}, {198, 186, 158},
     {176, 190, 208}, {232, 240, 250},
     {62, 58, 70}, {38, 36, 46},
     {124, 82, 46}, {72, 46, 28},
     {20, 40, 48}, {70, 118, 112},
     {8, 8, 22}, {46, 44, 74},
     {40, 36, 62}, {24, 22, 38}, {246, 196, 96}},
    // End of chapter 4.
    // Chapter 5 looks.
    {"lab",
     {104, 112, 126}, {52, 58, 68}, {70, 76, 88}, {232, 192, 52},
     {150, 184, 196}, {214, 240, 250},
     {72, 86, 96}, {46, 56, 64},
     {118, 126, 140}, {66, 72, 84},
     {40, 130, 52}, {150, 240, 110},
     {8, 10, 16}, {32, 40, 54},
     {26, 32, 44}, {38, 44, 58}, {120, 226, 250}},
    // End of chapter 5.
};
// clang-format on

const Palette& paletteOf(const std::string& look) {
    for (const Palette& palette : kPalettes) {
        if (look == palette.look) {
            return palette;
        }
    }
    return kPalettes[0];
}

const Rgb kSteel = {156, 162, 174};
const Rgb kSteelDark = {92, 98, 110};
const Rgb kSteelLight = {214, 220, 228};
const Rgb kHazardWhite = {238, 240, 244};
const Rgb kRed = {220, 50, 44};
const Rgb kGreen = {60, 210, 90};

// ---- Tiles ---------------------------------------------------------------------

// Ground blocks that join across tiles: rows of 20 px, joints every 40 px,
// every other row shifted by 20.
void paintBlocks(Canvas& c, int ox, int oy, Rgb stone, Rgb mortar, int salt) {
    c.rect(ox, oy, kTile, kTile, stone);
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
            const int n = hashNoise(x, y, salt);
            if (n < 40) {
                c.set(ox + x, oy + y, shade(stone, 92));
            } else if (n > 236) {
                c.set(ox + x, oy + y, shade(stone, 110));
            }
        }
    }
    c.rect(ox, oy + 19, kTile, 2, mortar);
    c.rect(ox, oy + 39, kTile, 1, mortar);
    c.rect(ox, oy, 2, 19, mortar);
    c.rect(ox + 19, oy + 21, 2, 18, mortar);
}

void paintGroundTile(Canvas& c, int ox, int oy, int mask, bool slippery, const Palette& p) {
    const Rgb stone = slippery ? p.ice : p.stone;
    const Rgb line = slippery ? shade(p.ice, 70) : p.mortar;
    paintBlocks(c, ox, oy, stone, line, slippery ? 7 : 3);
    const Rgb edge = shade(stone, 60);
    if (mask & kOpenLeft) {
        c.rect(ox, oy, 4, kTile, edge);
        c.rect(ox, oy, 1, kTile, shade(stone, 40));
    }
    if (mask & kOpenRight) {
        c.rect(ox + kTile - 4, oy, 4, kTile, edge);
        c.rect(ox + kTile - 1, oy, 1, kTile, shade(stone, 40));
    }
    if (mask & kOpenBelow) {
        c.rect(ox, oy + kTile - 5, kTile, 5, shade(stone, 55));
    }
    if (mask & kOpenAbove) {
        // The walking surface: boards on the quay, frost on the ice.
        const Rgb cap = slippery ? p.frost : p.cap;
        const Rgb light = slippery ? Rgb{255, 255, 255} : p.capLight;
        c.rect(ox, oy, kTile, 9, cap);
        c.rect(ox, oy, kTile, 2, light);
        c.rect(ox, oy + 9, kTile, 1, shade(cap, 55));
        if (!slippery) {
            c.rect(ox + 20, oy + 2, 1, 7, shade(cap, 70));
            c.set(ox + 4, oy + 5, shade(cap, 50));
            c.set(ox + 35, oy + 5, shade(cap, 50));
        } else {
            for (int x = 3; x < kTile; x += 9) {
                c.rect(ox + x, oy + 9, 2, 3 + x % 4, p.frost);
            }
        }
        if (mask & kOpenLeft) {
            c.rect(ox, oy, 2, 10, shade(cap, 60));
        }
        if (mask & kOpenRight) {
            c.rect(ox + kTile - 2, oy, 2, 10, shade(cap, 60));
        }
    }
}

void paintBackWall(Canvas& c, int ox, int oy, int variant, const Palette& p) {
    c.rect(ox, oy, kTile, kTile, p.brick);
    paintBrickJoints(c, ox, oy, 10, 20, 0, p.brickLine);
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
            if (hashNoise(x, y, 11 + variant) < 30) {
                c.set(ox + x, oy + y, shade(p.brick, 85));
            }
        }
    }
    if (variant == 1) {  // a stain running down
        c.rect(ox + 14, oy, 8, kTile, shade(p.brick, 80));
    } else if (variant == 2) {  // a lit window
        c.rect(ox + 8, oy + 8, 24, 24, shade(p.brickLine, 80));
        c.rect(ox + 10, oy + 10, 20, 20, p.windowLight);
        c.rect(ox + 19, oy + 10, 2, 20, shade(p.brickLine, 80));
        c.rect(ox + 10, oy + 19, 20, 2, shade(p.brickLine, 80));
    } else if (variant == 3) {  // a pipe
        c.rect(ox + 26, oy, 7, kTile, kSteelDark);
        c.rect(ox + 27, oy, 2, kTile, kSteel);
        c.rect(ox + 24, oy + 16, 11, 4, kSteelDark);
    }
}

// The harbour's rooms (kWallSets): the cold store's insulated panels, the
// shipping office's papered wall, the tarred planks of a shed.
bool paintHarbourRooms(Canvas& c, int ox, int oy, int variant, int set, const Palette& p) {
    if (set == 1) {
        // Insulated panels 20 px wide, each with a pressed rib; frost in the joints.
        const Rgb panel = {84, 98, 112};
        const Rgb seam = {54, 64, 78};
        const Rgb frost = {142, 164, 180};
        c.rect(ox, oy, kTile, kTile, panel);
        for (int x = 0; x < kTile; x += 20) {
            c.rect(ox + x, oy, 2, kTile, seam);
            c.rect(ox + x + 2, oy, 1, kTile, shade(panel, 114));
            c.rect(ox + x + 10, oy, 1, kTile, shade(panel, 90));
            c.rect(ox + x + 11, oy, 1, kTile, shade(panel, 108));
            for (int y = 0; y < kTile; ++y) {
                for (int dx = -1; dx < 4; ++dx) {
                    if (hashNoise(x + dx, y, 41) < 50 - std::abs(dx - 1) * 20) {
                        c.set(ox + (x + dx + kTile) % kTile, oy + y, frost);
                    }
                }
            }
        }
        if (variant == 1) {  // frost creeping over a panel
            for (int y = 0; y < kTile; ++y) {
                for (int x = 4; x < 18; ++x) {
                    if (hashNoise(x, y, 43) < 150 - std::abs(y - 20) * 6) {
                        c.set(ox + x, oy + y, mix(panel, frost, 45));
                    }
                }
            }
        } else if (variant == 2) {  // a dial thermometer, well below freezing
            c.ellipse(ox + 20, oy + 20, 11, 11, {60, 66, 76});
            c.ellipse(ox + 20, oy + 20, 9, 9, {196, 204, 210});
            c.rect(ox + 12, oy + 20, 4, 1, {60, 66, 76});
            c.rect(ox + 24, oy + 20, 4, 1, {60, 66, 76});
            c.rect(ox + 20, oy + 12, 1, 3, {60, 66, 76});
            c.capsule(ox + 20, oy + 20, ox + 14, oy + 15, 0.8, kRed);
            c.ellipse(ox + 20, oy + 20, 1.5, 1.5, {40, 44, 52});
            c.rect(ox + 14, oy + 33, 12, 3, {70, 150, 210});  // the blue band of the cold scale
        } else if (variant == 3) {                            // a refrigerant pipe, thick with frost
            c.rect(ox + 24, oy, 10, kTile, {118, 132, 146});
            c.rect(ox + 26, oy, 3, kTile, {168, 182, 194});
            for (int y = 0; y < kTile; y += 5) {
                const int bulge = hashNoise(y, 0, 47) % 3;
                c.rect(ox + 22 - bulge, oy + y, 14 + bulge * 2, 3, frost);
            }
            c.rect(ox + 21, oy + 16, 16, 5, {96, 110, 124});  // its clamp
        }
        return true;
    }
    if (set == 2) {
        // Dark green striped paper with a small figure.
        const Rgb paper = {46, 70, 58};
        c.rect(ox, oy, kTile, kTile, paper);
        for (int x = 0; x < kTile; x += 10) {
            c.rect(ox + x, oy, 1, kTile, shade(paper, 122));
            c.rect(ox + x + 5, oy, 1, kTile, shade(paper, 88));
        }
        for (int y = 4; y < kTile; y += 10) {
            for (int x = 2; x < kTile; x += 10) {
                c.set(ox + x + (y / 10 % 2) * 5, oy + y, shade(p.windowLight, 55));
            }
        }
        if (variant == 1) {  // a damp stain spreading from a leak
            for (int y = 0; y < kTile; ++y) {
                for (int x = 0; x < kTile; ++x) {
                    const double d = std::hypot((x - 22) / 14.0, (y - 14) / 18.0);
                    if (d < 1 && hashNoise(x, y, 49) < 200) {
                        c.set(ox + x, oy + y,
                              mix(c.get(ox + x, oy + y), {96, 84, 52}, static_cast<int>(40 * (1 - d))));
                    }
                }
            }
        } else if (variant == 2) {  // a framed chart of the harbour
            c.rect(ox + 5, oy + 6, 30, 26, p.woodDark);
            c.rect(ox + 7, oy + 8, 26, 22, {214, 204, 170});
            c.polygon({{double(ox + 7), double(oy + 20)},
                       {double(ox + 16), double(oy + 16)},
                       {double(ox + 22), double(oy + 22)},
                       {double(ox + 33), double(oy + 18)},
                       {double(ox + 33), double(oy + 30)},
                       {double(ox + 7), double(oy + 30)}},
                      {120, 160, 190});
            c.rect(ox + 12, oy + 11, 10, 1, {90, 80, 60});
            c.ellipse(ox + 25, oy + 24, 1.5, 1.5, kRed);
            c.rect(ox + 19, oy + 2, 2, 4, {60, 60, 60});
        } else if (variant == 3) {  // a varnished pilaster
            c.rect(ox + 10, oy, 20, kTile, p.woodDark);
            c.rect(ox + 12, oy, 4, kTile, p.wood);
            c.rect(ox + 26, oy, 2, kTile, shade(p.woodDark, 70));
            c.rect(ox + 8, oy + 18, 24, 4, shade(p.wood, 80));
        }
        return true;
    }
    if (set == 3) {
        // Tarred planks, 10 px each, nailed to rails; a chink of light here and there.
        const Rgb tar = {62, 52, 46};
        for (int board = 0; board < 4; ++board) {
            const int y = oy + board * 10;
            const Rgb tone = shade(tar, 92 + hashNoise(board, variant, 51) % 20);
            c.rect(ox, y, kTile, 10, tone);
            c.rect(ox, y, kTile, 1, shade(tone, 125));
            c.rect(ox, y + 9, kTile, 1, shade(tar, 55));
            for (int x = 0; x < kTile; ++x) {
                if (hashNoise(x, board, 53) < 40) {
                    c.set(ox + x, y + 3 + hashNoise(x, board, 55) % 5, shade(tone, 80));
                }
            }
            c.set(ox + 6, y + 5, {140, 140, 150});
            c.set(ox + 33, y + 5, {140, 140, 150});
        }
        if (variant == 1) {  // a split board, dark in the crack
            c.capsule(ox + 6, oy + 14, ox + 22, oy + 16, 0.8, shade(tar, 40));
            c.capsule(ox + 22, oy + 16, ox + 31, oy + 15, 0.6, shade(tar, 40));
            c.ellipse(ox + 30, oy + 25, 2.5, 2, shade(tar, 45));  // a knot
        } else if (variant == 2) {                                // a coil of rope on a nail
            c.rect(ox + 19, oy + 6, 2, 4, {150, 150, 160});
            c.ring(ox + 20, oy + 20, 10, 11, 3, {176, 150, 100});
            c.ring(ox + 20, oy + 21, 6, 7, 2, {150, 124, 80});
            c.capsule(ox + 26, oy + 30, ox + 28, oy + 38, 1.2, {176, 150, 100});
        } else if (variant == 3) {  // an upright post
            c.rect(ox + 13, oy, 14, kTile, p.woodDark);
            c.rect(ox + 15, oy, 3, kTile, shade(p.wood, 90));
            c.rect(ox + 25, oy, 2, kTile, shade(p.woodDark, 60));
        }
        return true;
    }
    if (set == 4) {
        // Whitewashed brick inside a warehouse, grimy towards the floor; no
        // windows on the street, only the bays' piers and their numbers.
        const Rgb wash = {150, 146, 136};
        const Rgb joint = {112, 108, 100};
        c.rect(ox, oy, kTile, kTile, wash);
        paintBrickJoints(c, ox, oy, 10, 20, 0, joint);
        for (int y = 0; y < kTile; ++y) {
            for (int x = 0; x < kTile; ++x) {
                if (hashNoise(x, y, 57 + variant) < 40) {
                    c.set(ox + x, oy + y, shade(wash, 88));
                }
            }
        }
        if (variant == 1) {  // a damp patch where the wash has flaked off the brick
            for (int y = 6; y < 34; ++y) {
                for (int x = 8; x < 32; ++x) {
                    const double d = std::hypot((x - 20) / 12.0, (y - 20) / 14.0);
                    if (d < 1 && hashNoise(x, y, 59) < 170) {
                        c.set(ox + x, oy + y, mix(p.brick, c.get(ox + x, oy + y), 30));
                    }
                }
            }
        } else if (variant == 2) {  // a stencilled bay number
            c.rect(ox + 8, oy + 10, 24, 18, shade(wash, 110));
            c.centredText(ox + 20, oy + 19, "B4", 1, {60, 62, 70}, shade(wash, 110));
        } else if (variant == 3) {  // a brick pier, darker, running the wall's height
            c.rect(ox + 10, oy, 20, kTile, p.brick);
            for (int y = 0; y < kTile; y += 10) {
                c.rect(ox + 10, oy + y + 9, 20, 1, p.brickLine);
                c.rect(ox + 20 - (y / 10 % 2) * 10 + 5, oy + y, 1, 9, p.brickLine);
            }
            c.rect(ox + 10, oy, 2, kTile, shade(p.brick, 120));
            c.rect(ox + 28, oy, 2, kTile, p.brickLine);
        }
        return true;
    }
    if (set == 5) {
        // A smugglers' tunnel: a vault of dark wet brick, water running down.
        const Rgb brick = {70, 52, 48};
        const Rgb joint = {38, 30, 30};
        c.rect(ox, oy, kTile, kTile, brick);
        paintBrickJoints(c, ox, oy, 10, 20, 5, joint);
        for (int y = 0; y < kTile; ++y) {
            for (int x = 0; x < kTile; ++x) {
                const int n = hashNoise(x, y, 61 + variant);
                if (n < 36) {
                    c.set(ox + x, oy + y, shade(brick, 80));
                } else if (n > 246) {
                    c.set(ox + x, oy + y, {96, 110, 104});  // a fleck of moss
                }
            }
        }
        if (variant == 1) {  // water running down the wall, glistening
            c.rect(ox + 17, oy, 5, kTile, shade(brick, 70));
            for (int y = 2; y < kTile; y += 9) {
                c.rect(ox + 18, oy + y, 2, 3, {120, 140, 150});
            }
        } else if (variant == 2) {  // an iron lamp bracket, the lamp long gone
            c.rect(ox + 16, oy + 10, 8, 4, kSteelDark);
            c.capsule(ox + 20, oy + 14, ox + 28, oy + 24, 1.2, kSteelDark);
            c.ring(ox + 28, oy + 26, 3, 3, 1, kSteelDark);
        } else if (variant == 3) {  // a rib of the vault, in darker courses
            c.rect(ox + 12, oy, 16, kTile, shade(brick, 76));
            for (int y = 0; y < kTile; y += 10) {
                c.rect(ox + 12, oy + y + 9, 16, 1, joint);
            }
            c.rect(ox + 12, oy, 1, kTile, shade(brick, 110));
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
            Canvas blocks(kTile, kTile);
            paintBlocks(blocks, 0, 0, p.stone, p.mortar, 3);
            for (int y = 0; y < kTile; ++y) {
                for (int x = 0; x < kTile; ++x) {
                    // Below the diagonal (rising to the right).
                    const int along = tile == kSlopeUp ? x : kTile - 1 - x;
                    const int depth = y - (kTile - 1 - along);
                    if (depth < 0) {
                        continue;
                    }
                    Rgb colour = blocks.get(x, y);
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
            // A plank along the top, posts under its ends.
            c.rect(ox, oy, kTile, 10, p.wood);
            c.rect(ox, oy, kTile, 2, shade(p.wood, 125));
            c.rect(ox, oy + 9, kTile, 1, p.woodDark);
            c.rect(ox + 20, oy + 2, 1, 7, p.woodDark);
            const bool leftEnd = tile == kLedgeLeft || tile == kLedgeSingle;
            const bool rightEnd = tile == kLedgeRight || tile == kLedgeSingle;
            if (leftEnd) {
                c.rect(ox, oy, 2, 10, p.woodDark);
                c.polygon({{double(ox + 4), double(oy + 10)},
                           {double(ox + 10), double(oy + 10)},
                           {double(ox + 4), double(oy + 22)}},
                          p.woodDark);
            }
            if (rightEnd) {
                c.rect(ox + kTile - 2, oy, 2, 10, p.woodDark);
                c.polygon({{double(ox + kTile - 10), double(oy + 10)},
                           {double(ox + kTile - 4), double(oy + 10)},
                           {double(ox + kTile - 4), double(oy + 22)}},
                          p.woodDark);
            }
            break;
        }
        case kSpikes: {
            // White steel spikes, 20 px tall, on a dark base.
            c.rect(ox + 2, oy + kTile - 4, kTile - 4, 4, kSteelDark);
            for (int i = 0; i < 4; ++i) {
                const double left = ox + 3 + i * 9;
                c.polygon({{left, double(oy + kTile - 4)},
                           {left + 8, double(oy + kTile - 4)},
                           {left + 4, double(oy + kTile - 21)}},
                          kHazardWhite);
                c.polygon({{left + 4, double(oy + kTile - 4)},
                           {left + 8, double(oy + kTile - 4)},
                           {left + 4, double(oy + kTile - 21)}},
                          kSteel);
            }
            break;
        }
        case kWaterTop:
        case kWater: {
            const int top = tile == kWaterTop ? 10 : 0;
            c.verticalGradient(ox, oy + top, kTile, kTile - top, tile == kWaterTop ? p.waterLight : p.water,
                               shade(p.water, 80));
            if (tile == kWaterTop) {
                c.rect(ox, oy + top, kTile, kTile - top, p.water);
                for (int x = 0; x < kTile; ++x) {
                    const int wave = static_cast<int>(std::lround(2 * std::sin(x * 2 * kPi / kTile)));
                    c.rect(ox + x, oy + top + 1 + wave, 1, 2, p.waterLight);
                }
            }
            for (int y = top + 4; y < kTile; y += 7) {
                for (int x = (y * 7) % 11; x < kTile; x += 13) {
                    c.rect(ox + x, oy + y, 5, 1, shade(p.waterLight, 70));
                }
            }
            break;
        }
        default:
            break;
    }
}

// ---- Scenery -------------------------------------------------------------------

void paintSky(Canvas& c, const Palette& p) {
    c.verticalGradient(0, 0, c.width(), c.height(), p.skyTop, p.skyBottom);
    for (int i = 0; i < 140; ++i) {
        const int x = hashNoise(i, 1, 31) * c.width() / 256 + hashNoise(i, 2, 31) % 3;
        const int y = hashNoise(i, 3, 31) * (c.height() * 2 / 3) / 256;
        const int bright = 150 + hashNoise(i, 4, 31) % 100;
        c.set(x, y,
              {static_cast<uint8_t>(bright), static_cast<uint8_t>(bright), static_cast<uint8_t>(bright)});
    }
    // The town's glow low over the water.
    for (int y = c.height() * 2 / 3; y < c.height(); ++y) {
        const int glow = (y - c.height() * 2 / 3) * 30 / (c.height() / 3);
        for (int x = 0; x < c.width(); ++x) {
            c.set(x, y, mix(c.get(x, y), p.windowLight, glow / 3));
        }
    }
    // The moon, with a halo.
    c.ellipse(640, 110, 58, 58, mix(p.skyTop, p.skyBottom, 45));
    c.ellipse(640, 110, 48, 48, mix(p.skyTop, p.skyBottom, 70));
    c.ellipse(640, 110, 38, 38, {236, 232, 208});
    c.ellipse(628, 100, 6, 5, {214, 210, 186});
    c.ellipse(650, 124, 8, 6, {220, 216, 192});
    c.ellipse(654, 100, 32, 32, mix(p.skyTop, p.skyBottom, 20));
    // Long thin clouds drifting past, lit from below; the last wraps round
    // the edge so that the backdrop joins.
    const Rgb cloud = mix(p.skyBottom, p.skyTop, 30);
    const Rgb cloudLight = mix(cloud, {200, 200, 220}, 18);
    const struct {
        double x, y, w;
    } clouds[] = {{90, 150, 220}, {420, 90, 180}, {560, 175, 260}, {250, 260, 200}, {760, 230, 170}};
    for (const auto& k : clouds) {
        for (double dx : {-800.0, 0.0}) {
            const double x = k.x + dx;
            c.ellipse(x, k.y, k.w / 2, 9, cloud);
            c.ellipse(x - k.w / 5, k.y - 6, k.w / 4, 8, cloud);
            c.ellipse(x + k.w / 6, k.y - 4, k.w / 5, 7, cloud);
            c.rect(x - k.w / 2 + 12, k.y + 6, k.w - 24, 2, cloudLight);
        }
    }
}

// A skyline that joins left to right: warehouses with roofs, cranes with arms.
void paintFar(Canvas& c, const Palette& p) {
    const double ground = c.height();
    double x = 0;
    int k = 0;
    while (x < c.width() - 60) {
        const double w = 60 + hashNoise(k, 1, 41) % 70;
        const double h = 70 + hashNoise(k, 2, 41) % 90;
        const double right = std::min(x + w, c.width() - 4.0);
        c.rect(x, ground - h, right - x, h, p.farShape);
        c.polygon({{x, ground - h}, {(x + right) / 2, ground - h - 22}, {right, ground - h}}, p.farShape);
        for (double wy = ground - h + 14; wy < ground - 14; wy += 18) {
            for (double wx = x + 8; wx < right - 10; wx += 16) {
                if (hashNoise(static_cast<int>(wx), static_cast<int>(wy), 43) < 60) {
                    c.rect(wx, wy, 6, 8, shade(p.windowLight, 80));
                }
            }
        }
        x = right + 8 + hashNoise(k, 3, 41) % 30;
        ++k;
    }
    // Two cranes: lattice towers and jibs a shade lighter than the sky,
    // below the tallest roofs: a high walkway's edge that cuts the strip
    // shows the skyline's gables, not a jib lying on it.
    const Rgb crane = shade(p.farShape, 150);
    const Rgb craneDark = shade(p.farShape, 115);
    for (double cx : {220.0, 590.0}) {
        c.rect(cx - 7, ground - 150, 3, 150, crane);
        c.rect(cx + 4, ground - 150, 3, 150, crane);
        for (double y = ground - 144; y < ground - 8; y += 16) {
            c.capsule(cx - 5, y, cx + 5, y + 16, 1, craneDark);
            c.capsule(cx + 5, y, cx - 5, y + 16, 1, craneDark);
        }
        c.rect(cx - 48, ground - 162, 160, 5, crane);
        c.rect(cx - 48, ground - 150, 160, 2, craneDark);
        for (double x = cx - 44; x < cx + 108; x += 12) {
            c.capsule(x, ground - 157, x + 12, ground - 150, 0.8, craneDark);
        }
        c.rect(cx - 46, ground - 148, 26, 14, crane);  // the counterweight
        c.rect(cx - 14, ground - 176, 20, 16, crane);  // the cab
        c.rect(cx - 10, ground - 172, 12, 6, shade(p.windowLight, 80));
        c.rect(cx + 96, ground - 150, 1, 70, craneDark);
        c.rect(cx + 90, ground - 80, 14, 10, crane);
        c.ellipse(cx + 110, ground - 162, 3, 3, kRed);
        c.ellipse(cx - 4, ground - 180, 2, 2, kRed);
    }
    // The lighthouse on the far mole.
    const double lx = 420;
    c.polygon(
        {{lx - 12, ground - 60}, {lx + 12, ground - 60}, {lx + 7, ground - 170}, {lx - 7, ground - 170}},
        {104, 104, 114});
    for (double y = ground - 150; y < ground - 60; y += 30) {
        c.rect(lx - 11, y, 22, 12, {100, 46, 48});
    }
    c.rect(lx - 10, ground - 182, 20, 12, p.windowLight);
    c.polygon({{lx - 10, ground - 182}, {lx + 10, ground - 182}, {lx, ground - 194}}, {100, 46, 48});
}

void paintNear(Canvas& c, const Palette& p) {
    const double ground = c.height() - 24;  // the waterline; the water below it
    const Rgb hull = p.nearShape;
    const Rgb cabin = shade(p.nearShape, 135);
    const Rgb lit = shade(p.windowLight, 75);
    // A fishing boat: a low cabin, a mast with its stays.
    {
        const double bx = 40;
        const double w = 170;
        c.polygon(
            {{bx, ground - 40}, {bx + w, ground - 46}, {bx + w - 18, ground + 6}, {bx + 14, ground + 6}},
            hull);
        c.rect(bx + 30, ground - 72, 70, 30, cabin);
        c.rect(bx + 40, ground - 66, 12, 10, lit);
        c.rect(bx + 62, ground - 66, 12, 10, lit);
        c.rect(bx + 124, ground - 160, 4, 116, hull);
        c.capsule(bx + 126, ground - 160, bx + w - 4, ground - 46, 1, hull);
        c.capsule(bx + 126, ground - 160, bx + 8, ground - 42, 1, hull);
        c.ellipse(bx + 126, ground - 162, 2, 2, kGreen);
    }
    // A harbour tug: high wheelhouse, a funnel with a band, tyres on its side.
    {
        const double bx = 300;
        const double w = 190;
        c.polygon(
            {{bx, ground - 50}, {bx + w, ground - 36}, {bx + w - 14, ground + 6}, {bx + 22, ground + 6}},
            hull);
        c.rect(bx + 40, ground - 92, 80, 44, cabin);
        c.rect(bx + 56, ground - 118, 50, 28, cabin);
        for (double x = bx + 60; x < bx + 100; x += 14) {
            c.rect(x, ground - 112, 9, 9, lit);
        }
        c.rect(bx + 50, ground - 80, 10, 10, lit);
        c.rect(bx + 130, ground - 104, 20, 60, hull);
        c.rect(bx + 130, ground - 94, 20, 7, {150, 44, 40});
        for (double x = bx + 30; x < bx + w - 20; x += 36) {
            c.ring(x, ground - 30, 7, 7, 3, {30, 30, 36});
        }
    }
    // A sailing yacht with its sail furled along the boom.
    {
        const double bx = 580;
        const double w = 180;
        c.polygon(
            {{bx, ground - 30}, {bx + w, ground - 34}, {bx + w - 30, ground + 6}, {bx + 20, ground + 6}},
            hull);
        c.rect(bx + 60, ground - 48, 50, 16, cabin);
        c.rect(bx + 70, ground - 44, 8, 6, lit);
        c.rect(bx + 86, ground - 44, 8, 6, lit);
        c.rect(bx + 50, ground - 176, 3, 144, hull);
        c.rect(bx + 52, ground - 62, 100, 4, hull);
        c.roundedRect(bx + 54, ground - 70, 90, 9, 4, cabin);
        c.capsule(bx + 52, ground - 176, bx + w - 6, ground - 34, 0.8, hull);
        c.ellipse(bx + 51, ground - 178, 2, 2, kRed);
    }
    // The water, with the lights of the boats trembling on it.
    c.verticalGradient(0, ground, c.width(), c.height() - ground, shade(p.water, 70), shade(p.water, 45));
    for (int i = 0; i < 90; ++i) {
        const int x = hashNoise(i, 5, 51) * c.width() / 256;
        const int y = static_cast<int>(ground) + 3 + hashNoise(i, 6, 51) % 19;
        c.rect(x, y, 4 + hashNoise(i, 7, 51) % 10, 1, shade(p.waterLight, 60));
    }
    for (double x : {80.0, 102.0, 356.0, 370.0, 384.0, 650.0, 666.0}) {
        for (int k = 0; k < 4; ++k) {
            c.rect(x + (k % 2) * 3, ground + 4 + k * 5, 8 - k, 1, shade(p.windowLight, 70));
        }
    }
}

// ---- Objects -------------------------------------------------------------------

void paintDoor(Canvas& c, const Palette& p, bool locked) {
    // A warehouse door in its frame, with the lamp above: red locked, green open.
    c.rect(4, 16, 72, 144, shade(p.brickLine, 90));
    c.rect(8, 22, 64, 138, locked ? p.woodDark : Rgb{26, 22, 20});
    if (locked) {
        for (double y = 26; y < 156; y += 12) {
            c.rect(10, y, 60, 9, p.wood);
            c.rect(10, y, 60, 2, shade(p.wood, 120));
        }
        paintPadlock(c, 59, 84);
    } else {
        // Rolled up: the slats bunched at the top, the inside dark.
        c.rect(10, 24, 60, 16, p.wood);
        c.rect(10, 24, 60, 2, shade(p.wood, 120));
        c.rect(10, 36, 60, 2, p.woodDark);
        c.rect(12, 142, 56, 14, {44, 38, 34});
    }
    c.ellipse(40, 9, 7, 7, locked ? kRed : kGreen);
    c.ellipse(38, 7, 2, 2, {255, 255, 255});
}

void paintPlatform(Canvas& c) {
    // A steel girder with rivets and warning stripes at its ends.
    c.rect(0, 0, c.width(), c.height(), kSteelDark);
    c.rect(0, 0, c.width(), 4, kSteelLight);
    c.rect(0, 4, c.width(), c.height() - 8, kSteel);
    for (int x = 8; x < c.width() - 4; x += 16) {
        c.ellipse(x, c.height() / 2.0, 2, 2, kSteelDark);
    }
    for (int end : {0, c.width() - 16}) {
        for (int i = 0; i < 4; ++i) {
            c.polygon({{double(end + i * 4), 4.0},
                       {double(end + i * 4 + 2), 4.0},
                       {double(end + i * 4 + 6), double(c.height() - 4)},
                       {double(end + i * 4 + 4), double(c.height() - 4)}},
                      {230, 190, 40});
        }
    }
}

void paintCrate(Canvas& c, const Palette& p) {
    const double s = c.width();
    c.rect(0, 0, s, s, p.woodDark);
    c.rect(6, 6, s - 12, s - 12, p.wood);
    for (double y = 6; y < s - 6; y += 12) {
        c.rect(6, y + 10, s - 12, 2, shade(p.wood, 80));
    }
    c.capsule(10, 10, s - 10, s - 10, 4, p.woodDark);
    c.capsule(s - 10, 10, 10, s - 10, 4, p.woodDark);
    for (double cx : {5.0, s - 5}) {
        for (double cy : {5.0, s - 5}) {
            c.ellipse(cx, cy, 2, 2, kSteelLight);
        }
    }
}

void paintHammer(Canvas& c, const Palette& /*p*/) {
    // A pile-driver weight: a dark iron block with a lighter
    // top, bolts, and yellow and black warning bands on its striking face.
    const double w = c.width();
    const Rgb iron = {74, 80, 92};
    // Its chain comes down to the shackle plate (paintHammerSheet).
    c.rect(w / 2 - 8, 12, 16, 6, kSteelDark);
    c.rect(4, 16, w - 8, 46, iron);
    c.rect(4, 16, w - 8, 4, kSteel);
    c.rect(4, 16, 3, 46, shade(iron, 130));
    c.rect(w - 7, 16, 3, 46, shade(iron, 70));
    for (double x = 12; x < w - 8; x += 14) {
        c.ellipse(x, 26, 2, 2, kSteelLight);
    }
    c.rect(0, 60, w, 20, {30, 30, 34});
    for (double x = -20; x < w; x += 16) {
        c.polygon({{x, 80}, {x + 8, 80}, {x + 20, 60}, {x + 12, 60}}, {236, 190, 40});
    }
    c.rect(0, 60, w, 2, kSteelLight);
    c.rect(0, 78, w, 2, kSteelDark);
}

void paintHazard(Canvas& c) {
    // A circular saw blade, white with dark teeth gaps, to spin.
    const double r = c.width() / 2.0;
    for (int i = 0; i < 16; ++i) {
        const double a = i * 2 * kPi / 16;
        const double b = a + kPi / 16;
        c.polygon({{r + std::cos(a) * (r - 14), r + std::sin(a) * (r - 14)},
                   {r + std::cos(a) * (r - 1), r + std::sin(a) * (r - 1)},
                   {r + std::cos(b) * (r - 14), r + std::sin(b) * (r - 14)}},
                  kHazardWhite);
    }
    c.ellipse(r, r, r - 12, r - 12, kSteelLight);
    c.ring(r, r, r - 20, r - 20, 2, kSteel);
    c.ellipse(r, r, 8, 8, kSteelDark);
    c.ellipse(r, r, 3, 3, kSteelLight);
}

// ---- Decor ---------------------------------------------------------------------

void paintDecor(Canvas& c, const std::string& piece, const Palette& p) {
    const double w = c.width();
    const double h = c.height();
    if (piece == "lamp") {
        c.rect(w / 2 - 3, 20, 6, h - 28, {46, 52, 64});
        c.rect(w / 2 - 8, h - 10, 16, 10, {46, 52, 64});
        c.rect(4, 6, w - 8, 16, {46, 52, 64});
        c.rect(8, 10, w - 16, 10, p.windowLight);
        c.polygon({{2, 8}, {w - 2, 8}, {w / 2, 0}}, {46, 52, 64});
    } else if (piece == "crates") {
        Canvas crate(60, 60);
        paintCrate(crate, p);
        c.blit(crate, 0, 20);
        c.blit(crate, 60, 20);
        Canvas small(40, 40);
        paintCrate(small, p);
        c.blit(small, 40, 0);
    } else if (piece == "barrel") {
        c.roundedRect(2, 2, w - 4, h - 4, 8, {150, 60, 40});
        c.rect(2, 12, w - 4, 4, kSteelDark);
        c.rect(2, h - 16, w - 4, 4, kSteelDark);
        c.rect(8, 4, 4, h - 8, {186, 90, 62});
    } else if (piece == "bollard") {
        c.rect(8, 12, w - 16, h - 12, {46, 52, 64});
        c.roundedRect(4, 4, w - 8, 14, 6, {60, 66, 80});
        c.rect(10, 14, 4, h - 14, {80, 88, 104});
    } else if (piece == "anchor") {
        // It rests on the crown of its arc, on the bottom edge of the
        // picture, where the quay's surface is.
        const Rgb iron = {70, 76, 90};
        const double cx = w / 2;
        const double r = 30;
        const double cy = h - r - 4;
        c.ring(cx, cy - 28, 7, 7, 3, iron);
        c.rect(cx - 4, cy - 22, 8, r + 22, iron);
        c.rect(cx - 22, cy - 14, 44, 6, iron);
        // The lower arc, with a fluke at each end.
        for (int i = 0; i < 12; ++i) {
            const double a = i * kPi / 12;
            const double b = (i + 1) * kPi / 12;
            c.capsule(cx + r * std::cos(a), cy + r * std::sin(a), cx + r * std::cos(b), cy + r * std::sin(b),
                      3.5, iron);
        }
        c.polygon({{cx - r - 6, cy - 6}, {cx - r + 6, cy - 2}, {cx - r, cy + 8}}, iron);
        c.polygon({{cx + r + 6, cy - 6}, {cx + r - 6, cy - 2}, {cx + r, cy + 8}}, iron);
    } else if (piece == "sign") {
        c.rect(w / 2 - 3, 40, 6, h - 40, p.woodDark);
        c.roundedRect(2, 4, w - 4, 40, 4, p.woodDark);
        c.roundedRect(5, 7, w - 10, 34, 3, p.wood);
        c.centredText(w / 2, 24, "DOCK 7", 2, kTextLight, p.woodDark);
    } else if (piece == "exit") {
        // A lit sign on a post, pointing the way out.
        c.rect(w / 2 - 3, 40, 6, h - 40, {46, 52, 64});
        c.roundedRect(2, 2, w - 4, 40, 5, {24, 70, 40});
        c.roundedRect(5, 5, w - 10, 34, 4, kGreen);
        c.centredText(w / 2 - 8, 22, "EXIT", 2, {250, 255, 250}, {24, 90, 44});
        c.polygon({{w - 20, 14}, {w - 10, 22}, {w - 20, 30}}, {250, 255, 250});
    } else if (piece == "fish") {
        // A fish box on the floor, heaped with ice and the night's catch.
        const Rgb silver = {150, 166, 180};
        for (int k = 0; k < 4; ++k) {
            const double x = 16 + (k % 2) * 22 + (k / 2) * 6;
            const double y = 16 + (k / 2) * 7 - (k % 2) * 3;
            const bool right = k % 2 == 0;
            const double tail = right ? x - 15 : x + 15;
            c.polygon({{tail, y}, {right ? tail - 7 : tail + 7, y - 5}, {right ? tail - 7 : tail + 7, y + 5}},
                      shade(silver, 75));
            c.ellipse(x, y, 16, 5, shade(silver, 95 + k * 6));
            c.ellipse(x, y - 2, 12, 1.5, shade(silver, 130));
            c.ellipse(right ? x + 11 : x - 11, y - 1, 1.5, 1.5, {30, 34, 40});
        }
        for (int i = 0; i < 30; ++i) {
            c.rect(4 + hashNoise(i, 1, 141) % 70, 22 + hashNoise(i, 2, 141) % 10, 4, 3, {226, 240, 250});
        }
        c.rect(0, 28, w, h - 28, p.woodDark);
        c.rect(4, 32, w - 8, h - 36, p.wood);
        c.rect(4, 32, w - 8, 2, shade(p.wood, 125));
        c.rect(4, 44, w - 8, 2, p.woodDark);
        c.centredText(w / 2, 50, "FISH", 1, kTextLight, p.woodDark);
    } else if (piece == "hooks") {
        // A steel rail under the ceiling with the catch hung on hooks below it.
        c.rect(0, 0, w, 8, kSteelDark);
        c.rect(0, 0, w, 2, kSteelLight);
        for (double x = 20; x < w; x += 40) {
            c.rect(x - 1, 8, 2, 10, kSteel);
            c.ring(x + 2, 20, 4, 4, 1.5, kSteel);
            // A big fish hanging by its tail, head down.
            const Rgb body = {128, 146, 160};
            c.polygon({{x - 6, 20}, {x + 6, 20}, {x, 30}}, shade(body, 80));
            c.ellipse(x, 50, 9, 22, body);
            c.ellipse(x - 3, 48, 3, 16, shade(body, 125));
            c.ellipse(x + 2, 66, 2, 2, {30, 34, 40});
            for (int i = 0; i < 4; ++i) {
                c.rect(x - 6, 40 + i * 6, 12, 1, shade(body, 85));
            }
        }
    } else if (piece == "chain") {
        // One cell of an iron chain hung from a ceiling: a link seen face on,
        // the links above and below it edge on, so that cells stacked one
        // under another make one chain.
        paintChainCell(c, w / 2, 0);
    } else if (piece == "stand") {
        // The iron post a lever box is bolted to: a foot plate, the post, a
        // head plate right under the box.
        const Rgb iron = {70, 76, 90};
        c.rect(4, h - 4, w - 8, 4, iron);
        c.rect(w / 2 - 4, 2, 8, h - 4, iron);
        c.rect(w / 2 - 3, 2, 2, h - 4, {120, 128, 146});
        c.rect(8, 0, w - 16, 3, iron);
    } else if (piece == "pile") {
        // One cell of a tarred timber pile with an iron band, so that cells
        // stacked from the ground or the water up make one pile under a plank.
        const Rgb tar = {58, 46, 38};
        c.rect(w / 2 - 7, 0, 14, h, tar);
        c.rect(w / 2 - 5, 0, 4, h, shade(tar, 150));
        c.rect(w / 2 + 5, 0, 2, h, shade(tar, 60));
        c.rect(w / 2 - 8, 30, 16, 3, {96, 100, 112});
        c.rect(w / 2 - 8, 30, 16, 1, {140, 146, 160});
    } else if (piece == "pipe") {
        // One cell of a cooling pipe run along the underside of a roof on a
        // bracket, frosted, so that cells side by side make one pipe.
        const Rgb pipe = {150, 170, 190};
        c.rect(0, 5, w, 12, shade(pipe, 70));
        c.rect(0, 7, w, 4, pipe);
        c.rect(0, 7, w, 1, {230, 240, 250});
        c.rect(w / 2 - 2, 0, 4, 5, {70, 76, 90});
        c.rect(w / 2 - 5, 4, 10, 14, {70, 76, 90});
        for (double x = 3; x < w; x += 7) {
            c.rect(x, 17, 2, 1 + hashNoise(static_cast<int>(x), 0, 171) % 3, {220, 232, 244});
        }
    } else if (piece == "gutter") {
        // An iron gutter under the eaves of a roof, closed at both ends; its
        // downpipe is gone, and water drips from the open spout 20 px from
        // the left end, where a level puts its drop.
        const Rgb iron = {70, 76, 90};
        const Rgb light = {120, 128, 146};
        const Rgb rust = {120, 72, 48};
        const double spout = 20;
        c.rect(0, 0, w, 10, iron);
        c.rect(0, 1, w, 2, light);  // the rolled lip
        c.rect(0, 8, w, 2, shade(iron, 70));
        c.rect(0, 0, 3, 12, iron);  // the stop ends
        c.rect(w - 3, 0, 3, 12, iron);
        for (double x : {40.0, 68.0}) {
            c.rect(x, 0, 3, 11, shade(iron, 60));  // the straps it hangs by
        }
        c.rect(spout - 5, 8, 10, 4, iron);  // the outlet and the stub of pipe left on it
        c.rect(spout - 4, 12, 8, 8, iron);
        c.rect(spout - 3, 12, 2, 8, light);
        c.polygon({{spout - 5, 20}, {spout + 5, 20}, {spout + 4, 23}, {spout + 1, 21}, {spout - 2, 24}}, iron);
        c.rect(spout - 4, 14, 8, 2, rust);
        c.rect(spout + 12, 3, 10, 2, rust);
    } else if (piece == "piledriver") {
        // A pile driver's frame: two steel leads on foot plates, the head
        // beam with its sheave and the chain down to the top of the weight
        // (which climbs 280 px above the ground, to 40 px below the top).
        const Rgb iron = {70, 76, 90};
        const Rgb light = {104, 112, 128};
        for (double x : {6.0, w - 18}) {
            c.rect(x, 20, 12, h - 26, iron);
            c.rect(x + 2, 20, 3, h - 26, light);
            for (double y = 40; y < h - 10; y += 40) {
                c.rect(x - 2, y, 16, 4, light);
            }
        }
        c.rect(0, h - 8, 26, 8, iron);
        c.rect(w - 26, h - 8, 26, 8, iron);
        c.rect(0, 6, w, 16, iron);
        c.rect(0, 6, w, 3, light);
        c.ring(w / 2, 14, 9, 9, 3, kSteelDark);
        c.ellipse(w / 2, 14, 3, 3, light);
        // The chain from the sheave, as thick as the hammer's own below it.
        c.capsule(w / 2, 22, w / 2, 42, 3, iron);
        c.capsule(w / 2 - 1, 24, w / 2 - 1, 40, 1, {120, 128, 146});
        c.ellipse(w - 6, 4, 3, 3, kRed);
    } else if (piece == "boat") {
        // The smugglers' motor boat at the quay's end, its cabin door open.
        const Rgb hull = {56, 40, 32};
        c.polygon({{0, 56}, {w, 50}, {w - 30, h}, {16, h}}, hull);
        c.rect(4, 56, w - 10, 4, shade(hull, 150));
        c.rect(10, 76, w - 46, 4, {150, 44, 40});
        c.rect(60, 16, 90, 40, {120, 112, 96});
        c.rect(60, 16, 90, 3, {170, 160, 140});
        c.rect(70, 24, 20, 14, p.windowLight);
        c.rect(100, 24, 20, 14, p.windowLight);
        c.rect(128, 24, 16, 32, {20, 18, 16});  // the open cabin door
        c.rect(176, 0, 3, 50, {70, 74, 84});
        c.ellipse(177, 2, 3, 3, kGreen);
    } else if (piece == "ferry") {
        // The night ferry at its berth: hull, decks, funnel and lit windows,
        // the open door of the gangway at its stern.
        const Rgb hull = {40, 48, 74};
        const Rgb deck = {146, 152, 166};
        const Rgb lit = p.windowLight;
        c.polygon({{0, 104}, {w, 96}, {w - 24, h}, {14, h}}, hull);
        c.rect(4, 104, w - 10, 5, deck);
        c.rect(12, 150, w - 36, 7, {150, 44, 40});
        for (double x = 70; x < w - 40; x += 26) {
            c.ellipse(x, 126, 5, 5, shade(lit, 85));
            c.ring(x, 126, 6, 6, 1.5, deck);
        }
        c.rect(14, 110, 34, 48, {30, 26, 24});  // the door at the stern
        c.rect(18, 114, 26, 40, shade(lit, 60));
        c.rect(40, 56, 230, 42, deck);
        c.rect(40, 56, 230, 3, {186, 190, 198});
        for (double x = 50; x < 262; x += 20) {
            c.rect(x, 68, 12, 14, lit);
        }
        c.rect(180, 26, 90, 30, deck);
        for (double x = 186; x < 264; x += 16) {
            c.rect(x, 34, 10, 10, lit);
        }
        c.rect(110, 6, 38, 50, {150, 44, 40});
        c.rect(110, 6, 38, 8, {30, 30, 34});
        c.rect(110, 22, 38, 6, deck);
        c.rect(236, 0, 3, 26, {70, 74, 84});
        c.ellipse(237, 2, 3, 3, kRed);
        c.ellipse(w - 8, 96, 3, 3, kGreen);
    } else if (piece == "seagate") {
        // The mouth of the smugglers' tunnel: a brick arch opening onto the
        // water, lit by the moon, with the far shore beyond, its iron gate
        // swung back against the jamb and their boat moored at its step.
        const Rgb brick = {96, 72, 64};
        const Rgb joint = {44, 34, 32};
        c.rect(0, 40, w, h - 40, brick);
        c.ellipse(w / 2, 44, w / 2, 44, brick);
        for (double y = 48; y < h - 6; y += 10) {
            c.rect(0, y, 16, 1, joint);
            c.rect(w - 16, y, 16, 1, joint);
            const double offset = static_cast<int>(y / 10) % 2 == 0 ? 0 : 8;
            c.rect(offset + 4, y - 9, 1, 9, joint);
            c.rect(w - 12 + offset / 2, y - 9, 1, 9, joint);
        }
        // The opening and the night through it.
        const double left = 16;
        const double right = w - 16;
        const double top = 48;
        c.verticalGradient(left, top, right - left, h - 6 - top, {16, 22, 52}, {40, 54, 96});
        c.ellipse(w / 2, top + 4, (right - left) / 2, 32, {16, 22, 52});
        for (int i = 0; i < 14; ++i) {
            const double sx = left + 4 + hashNoise(i, 1, 211) % static_cast<int>(right - left - 8);
            const double sy = 22 + hashNoise(i, 2, 211) % 60;
            c.rect(sx, sy, 1, 1, {220, 226, 240});
        }
        c.rect(left, h - 60, right - left, 8, {24, 30, 46});  // the far shore
        c.rect(left + 10, h - 66, 12, 6, {24, 30, 46});
        c.rect(left, h - 52, right - left, 46, {28, 52, 86});  // the sea
        for (double y = h - 48; y < h - 8; y += 8) {
            const double x = left + 8 + hashNoise(static_cast<int>(y), 0, 212) % 40;
            c.rect(x, y, 22, 2, {150, 170, 200});
        }
        // The voussoirs round the arch, the keystone at its crown.
        for (int i = 0; i <= 10; ++i) {
            const double a = kPi + i * kPi / 10;
            c.capsule(w / 2 + (w / 2 - 8) * std::cos(a), 48 + 36 * std::sin(a),
                      w / 2 + (w / 2 - 2) * std::cos(a), 48 + 44 * std::sin(a), 1, joint);
        }
        c.rect(w / 2 - 7, 0, 14, 14, shade(brick, 120));
        c.rect(w / 2 - 7, 13, 14, 1, joint);
        // The gate, swung open: a grille of bars folded back on its hinges.
        const Rgb iron = {52, 56, 66};
        c.rect(left, top + 4, 4, h - 10 - top - 4, iron);
        c.rect(left + 14, top + 10, 3, h - 10 - top - 10, iron);
        for (double y : {top + 10, (top + h) / 2, h - 16.0}) {
            c.rect(left, y, 17, 3, iron);
        }
        c.rect(left + 7, top + 8, 2, h - 10 - top - 8, iron);
        c.rect(left - 2, top + 14, 6, 6, {70, 76, 90});
        c.rect(left - 2, h - 26, 6, 6, {70, 76, 90});
        // The smugglers' rowing boat, moored at the step: the way on.
        const Rgb boat = {96, 64, 40};
        c.polygon({{left + 20, h - 26}, {right - 2, h - 28}, {right - 10, h - 8}, {left + 26, h - 8}}, boat);
        c.rect(left + 21, h - 27, right - left - 23, 3, shade(boat, 140));
        c.rect(left + 44, h - 24, 4, 8, shade(boat, 70));  // a thwart
        c.rect(left + 62, h - 24, 4, 8, shade(boat, 70));
        c.capsule(left + 30, h - 30, right - 14, h - 40, 1, {150, 120, 80});  // the oars shipped
        c.capsule(left + 6, h - 8, left + 21, h - 24, 1, {206, 188, 140});    // its painter to the step
        // The worn step out.
        c.rect(0, h - 6, w, 6, {96, 94, 100});
        c.rect(0, h - 6, w, 1, {130, 128, 134});
    }
}

// ---- Rooms and the world below ground --------------------------------------------

// What a room's ground is built of under its floor, and what its floor is.
enum class RoomBody { Timber, Masonry, Steel, Rock };
enum class FloorFace { Boards, Tiles, Flags, Plate, Checker, Cobbles, Gravel };

struct RoomFloor {
    const char* look;
    const char* room;
    RoomBody body;
    Rgb bodyColour;
    Rgb bodyLine;
    FloorFace face;
    Rgb faceColour;
    Rgb faceLine;
};

// clang-format off
const RoomFloor kRoomFloors[] = {
    {"docks", "coldstore", RoomBody::Masonry, {104, 112, 120}, {70, 78, 88}, FloorFace::Plate, {138, 150, 162}, {86, 96, 108}},
    {"docks", "office", RoomBody::Timber, {96, 66, 44}, {52, 36, 26}, FloorFace::Boards, {142, 96, 56}, {80, 52, 30}},
    {"docks", "shed", RoomBody::Timber, {84, 70, 58}, {44, 36, 30}, FloorFace::Boards, {118, 96, 72}, {62, 50, 38}},
    {"docks", "warehouse", RoomBody::Masonry, {112, 64, 52}, {64, 40, 34}, FloorFace::Flags, {128, 126, 118}, {84, 82, 78}},
    {"docks", "tunnel", RoomBody::Masonry, {70, 52, 48}, {38, 30, 30}, FloorFace::Cobbles, {96, 94, 100}, {50, 48, 54}},
    // Chapter 2 rooms.
    {"mines", "hideout", RoomBody::Timber, {98, 74, 48}, {52, 38, 26}, FloorFace::Boards, {132, 102, 66}, {70, 52, 32}},
    {"mines", "vault", RoomBody::Masonry, {112, 62, 46}, {60, 36, 28}, FloorFace::Tiles, {140, 78, 56}, {76, 44, 32}},
    // End of chapter 2 rooms.
    // Chapter 3 rooms.
    {"forest", "mill", RoomBody::Timber, {112, 84, 54}, {58, 42, 28}, FloorFace::Boards, {170, 134, 88}, {96, 72, 44}},
    {"forest", "lodge", RoomBody::Timber, {86, 50, 36}, {46, 26, 20}, FloorFace::Boards, {124, 70, 44}, {66, 36, 24}},
    {"forest", "cave", RoomBody::Rock, {92, 84, 76}, {56, 50, 46}, FloorFace::Gravel, {118, 112, 104}, {70, 66, 62}},
    // End of chapter 3 rooms.
    // Chapter 4 rooms.
    {"castle", "dungeon", RoomBody::Masonry, {78, 80, 84}, {44, 46, 50}, FloorFace::Flags, {98, 100, 102}, {52, 56, 58}},
    {"castle", "kitchen", RoomBody::Masonry, {124, 116, 104}, {76, 70, 62}, FloorFace::Tiles, {160, 78, 54}, {90, 44, 30}},
    {"castle", "library", RoomBody::Masonry, {110, 106, 100}, {62, 60, 58}, FloorFace::Boards, {140, 92, 50}, {78, 50, 26}},
    {"castle", "chapel", RoomBody::Masonry, {150, 146, 136}, {96, 92, 86}, FloorFace::Checker, {214, 210, 198}, {60, 58, 66}},
    // End of chapter 4 rooms.
    // Chapter 5 rooms.
    {"lab", "reactor", RoomBody::Steel, {84, 92, 100}, {50, 56, 64}, FloorFace::Plate, {112, 120, 128}, {66, 72, 80}},
    {"lab", "hangar", RoomBody::Masonry, {118, 120, 124}, {80, 82, 86}, FloorFace::Flags, {150, 152, 154}, {96, 98, 100}},
    {"lab", "control", RoomBody::Steel, {70, 76, 90}, {40, 44, 54}, FloorFace::Tiles, {60, 68, 86}, {34, 38, 50}},
    // End of chapter 5 rooms.
};
// clang-format on

const RoomFloor* roomFloorOf(const std::string& look, int set) {
    for (const RoomFloor& floor : kRoomFloors) {
        if (look == floor.look && wallSetOf(look, floor.room) == set) {
            return &floor;
        }
    }
    return nullptr;
}

// The structure under a room's floor: beams, courses of blocks or plates.
void paintRoomBody(Canvas& c, int ox, int oy, const RoomFloor& f) {
    switch (f.body) {
        case RoomBody::Timber:
            // Two squared beams a tile, their joints staggered.
            for (int beam = 0; beam < 2; ++beam) {
                const int y = oy + beam * 20;
                c.rect(ox, y, kTile, 20, f.bodyColour);
                c.rect(ox, y, kTile, 2, shade(f.bodyColour, 118));
                c.rect(ox, y + 18, kTile, 2, f.bodyLine);
                c.rect(ox + (beam == 0 ? 0 : 20), y, 1, 18, f.bodyLine);
                for (int x = 0; x < kTile; ++x) {
                    if (hashNoise(x, beam, 131) < 60) {
                        c.rect(ox + x, y + 5 + hashNoise(x, beam, 133) % 10, 3, 1, shade(f.bodyColour, 86));
                    }
                }
                c.set(ox + (beam == 0 ? 4 : 24), y + 9, shade(f.bodyLine, 140));
            }
            break;
        case RoomBody::Masonry:
            paintBlocks(c, ox, oy, f.bodyColour, f.bodyLine, 137);
            break;
        case RoomBody::Rock:
            // Rough rock, no courses: speckles and a crack or two.
            c.rect(ox, oy, kTile, kTile, f.bodyColour);
            for (int y = 0; y < kTile; ++y) {
                for (int x = 0; x < kTile; ++x) {
                    const int n = hashNoise(x / 2, y / 2, 147);
                    if (n < 50) {
                        c.set(ox + x, oy + y, shade(f.bodyColour, 84));
                    } else if (n > 225) {
                        c.set(ox + x, oy + y, shade(f.bodyColour, 116));
                    }
                }
            }
            c.capsule(ox + 6, oy + 22, ox + 20, oy + 27, 0.7, f.bodyLine);
            c.capsule(ox + 20, oy + 27, ox + 33, oy + 24, 0.7, f.bodyLine);
            break;
        case RoomBody::Steel:
            c.rect(ox, oy, kTile, kTile, f.bodyColour);
            c.rect(ox, oy, kTile, 1, shade(f.bodyColour, 120));
            c.rect(ox, oy + kTile - 1, kTile, 1, f.bodyLine);
            c.rect(ox + kTile - 1, oy, 1, kTile, f.bodyLine);
            c.rect(ox, oy + 19, kTile, 2, f.bodyLine);
            for (double x : {5.0, 34.0}) {
                for (double y : {5.0, 25.0}) {
                    c.ellipse(ox + x, oy + y, 1.5, 1.5, shade(f.bodyColour, 135));
                }
            }
            break;
    }
}

// The floor seen edge on along the top of the tile, 10 px deep.
void paintFloorFace(Canvas& c, int ox, int oy, const RoomFloor& f) {
    const Rgb face = f.faceColour;
    const Rgb line = f.faceLine;
    c.rect(ox, oy, kTile, 10, face);
    switch (f.face) {
        case FloorFace::Boards:
            c.rect(ox, oy, kTile, 2, shade(face, 124));
            c.rect(ox, oy + 5, kTile, 1, shade(face, 88));
            c.rect(ox + 13, oy + 1, 1, 8, line);
            c.rect(ox + 33, oy + 1, 1, 8, line);
            c.set(ox + 16, oy + 3, line);
            c.set(ox + 30, oy + 7, line);
            break;
        case FloorFace::Tiles:
            c.rect(ox, oy, kTile, 2, shade(face, 130));
            for (int x = 0; x < kTile; x += 10) {
                c.rect(ox + x, oy, 1, 10, line);
            }
            break;
        case FloorFace::Flags:
            for (int y = 0; y < 10; ++y) {
                for (int x = 0; x < kTile; ++x) {
                    if (hashNoise(x, y, 139) < 40) {
                        c.set(ox + x, oy + y, shade(face, 90));
                    }
                }
            }
            c.rect(ox, oy, kTile, 1, shade(face, 125));
            c.rect(ox + 6, oy, 1, 10, line);
            c.rect(ox + 27, oy, 1, 10, line);
            break;
        case FloorFace::Plate:
            c.rect(ox, oy, kTile, 2, shade(face, 128));
            for (int x = 2; x < kTile; x += 6) {
                c.rect(ox + x, oy + 3 + (x / 6) % 2 * 3, 3, 1, shade(face, 135));
            }
            break;
        case FloorFace::Checker:
            for (int x = 0; x < kTile; x += 10) {
                c.rect(ox + x, oy, 10, 10, (x / 10) % 2 == 0 ? face : line);
            }
            c.rect(ox, oy, kTile, 1, {240, 238, 230});
            break;
        case FloorFace::Gravel:
            for (int y = 0; y < 10; ++y) {
                for (int x = 0; x < kTile; ++x) {
                    const int n = hashNoise(x, y, 149);
                    if (n < 70) {
                        c.set(ox + x, oy + y, shade(face, 80));
                    } else if (n > 215) {
                        c.set(ox + x, oy + y, shade(face, 125));
                    }
                }
            }
            c.rect(ox, oy, kTile, 1, shade(face, 120));
            break;
        case FloorFace::Cobbles:
            c.rect(ox, oy, kTile, 10, line);
            for (int k = 0; k < 5; ++k) {
                const double x = ox + 4 + k * 8 + (k % 2);
                c.ellipse(x, oy + 5, 4, 3.5, shade(face, 90 + hashNoise(k, 0, 141) % 25));
                c.ellipse(x - 1, oy + 4, 2, 1.2, shade(face, 125));
            }
            break;
    }
    c.rect(ox, oy + 9, kTile, 1, line);
    c.rect(ox, oy + 10, kTile, 1, shade(f.bodyLine, 70));
}

// A room's ground tile: the building's structure, its floor on top where
// the tile is open above, its edges shaded like the look's own ground.
void paintRoomGround(Canvas& c, int ox, int oy, int mask, const RoomFloor& f) {
    paintRoomBody(c, ox, oy, f);
    if (mask & kOpenLeft) {
        c.rect(ox, oy, 3, kTile, shade(f.bodyColour, 62));
        c.rect(ox, oy, 1, kTile, shade(f.bodyColour, 40));
    }
    if (mask & kOpenRight) {
        c.rect(ox + kTile - 3, oy, 3, kTile, shade(f.bodyColour, 62));
        c.rect(ox + kTile - 1, oy, 1, kTile, shade(f.bodyColour, 40));
    }
    if (mask & kOpenBelow) {
        c.rect(ox, oy + kTile - 5, kTile, 5, shade(f.bodyColour, 55));
    }
    if (mask & kOpenAbove) {
        paintFloorFace(c, ox, oy, f);
        if (mask & kOpenLeft) {
            c.rect(ox, oy, 2, 10, shade(f.faceColour, 60));
        }
        if (mask & kOpenRight) {
            c.rect(ox + kTile - 2, oy, 2, 10, shade(f.faceColour, 60));
        }
    }
}

// A building's roof seen from outside, one for each look: what a "-" cell
// of a grid is built of. Its top is the roof's covering (shingles, slates,
// tarred boards, a steel deck), the beams or blocks that carry it below.
struct RoofStyle {
    const char* look;
    RoomBody body;
    Rgb bodyColour;
    Rgb bodyLine;
    Rgb covering;
    Rgb coveringLine;
};

// clang-format off
const RoofStyle kRoofs[] = {
    {"docks", RoomBody::Timber, {74, 60, 50}, {36, 30, 26}, {70, 74, 84}, {40, 42, 50}},      // slates on beams
    {"mines", RoomBody::Timber, {98, 74, 48}, {52, 38, 26}, {110, 84, 56}, {60, 44, 30}},     // boards on props
    {"forest", RoomBody::Timber, {92, 62, 40}, {48, 32, 22}, {128, 88, 54}, {70, 46, 28}},    // shingles on logs
    {"castle", RoomBody::Masonry, {96, 98, 104}, {56, 58, 64}, {84, 92, 104}, {48, 52, 60}},  // lead on stone
    {"lab", RoomBody::Steel, {84, 92, 100}, {50, 56, 64}, {112, 120, 128}, {66, 72, 80}},      // a steel deck
};
// clang-format on

// A roof tile: the carrying beams, the covering of overlapping shingles (or
// slates, boards, plates) along the top where the tile is open above, and
// the eave's dark edge where it ends in the air.
void paintRoofTile(Canvas& c, int ox, int oy, int mask, const std::string& look) {
    const RoofStyle* style = &kRoofs[0];
    for (const RoofStyle& roof : kRoofs) {
        if (look == roof.look) {
            style = &roof;
        }
    }
    RoomFloor body{style->look, "roof", style->body, style->bodyColour, style->bodyLine,
                   FloorFace::Boards, style->covering, style->coveringLine};
    paintRoomBody(c, ox, oy, body);
    if (mask & kOpenAbove) {
        // Two courses of shingles, each 7 px, the upper one's joints halfway
        // between the lower one's, a shadow under each course's edge.
        for (int course = 0; course < 2; ++course) {
            const int y = oy + course * 7;
            c.rect(ox, y, kTile, 7, shade(style->covering, course == 0 ? 112 : 96));
            c.rect(ox, y + 6, kTile, 1, style->coveringLine);
            for (int x = course * 5; x < kTile; x += 10) {
                c.rect(ox + x, y, 1, 6, style->coveringLine);
                c.rect(ox + x + 1, y + 1, 3, 1, shade(style->covering, 125));
            }
        }
        c.rect(ox, oy, kTile, 1, shade(style->covering, 140));
        c.rect(ox, oy + 14, kTile, 2, shade(style->bodyLine, 70));
    }
    if (mask & kOpenBelow) {
        c.rect(ox, oy + kTile - 4, kTile, 4, shade(style->bodyColour, 55));
    }
    if (mask & kOpenLeft) {
        c.rect(ox, oy, 3, kTile, shade(style->bodyColour, 62));
        c.rect(ox, oy, 1, kTile, shade(style->bodyColour, 40));
    }
    if (mask & kOpenRight) {
        c.rect(ox + kTile - 3, oy, 3, kTile, shade(style->bodyColour, 62));
        c.rect(ox + kTile - 1, oy, 1, kTile, shade(style->bodyColour, 40));
    }
}

// The backdrop below ground or inside a building, one for each look: the
// far side of a gallery, a cave or a hall in the dark, as even as a wall so
// that it reads the same wherever the view is (it stays with the view).
enum class InsideWall { Rock, Brick, Ashlar };

struct InsideSpec {
    const char* look;
    InsideWall wall;
    Rgb top;
    Rgb bottom;
    Rgb line;
};

// clang-format off
const InsideSpec kInsides[] = {
    {"docks", InsideWall::Brick, {30, 24, 24}, {52, 40, 36}, {20, 16, 16}},
    {"mines", InsideWall::Rock, {44, 36, 32}, {60, 48, 40}, {30, 24, 22}},
    {"forest", InsideWall::Rock, {40, 42, 48}, {56, 54, 56}, {26, 28, 32}},
    {"castle", InsideWall::Ashlar, {34, 34, 42}, {50, 48, 56}, {22, 22, 28}},
    {"lab", InsideWall::Rock, {34, 38, 44}, {48, 52, 58}, {22, 26, 30}},
};
// clang-format on

void paintInside(Canvas& c, const Palette& p) {
    const InsideSpec* spec = &kInsides[0];
    for (const InsideSpec& inside : kInsides) {
        if (std::string(inside.look) == p.look) {
            spec = &inside;
        }
    }
    const int w = c.width();
    const int h = c.height();
    c.verticalGradient(0, 0, w, h, spec->top, spec->bottom);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Rgb colour = c.get(x, y);
            bool joint = false;
            switch (spec->wall) {
                case InsideWall::Rock: {
                    // Strata, wavy bands a shade apart, and cracks.
                    const double band =
                        (y + 9 * std::sin(x * 2 * kPi / w * 3) + 5 * std::sin(x * 2 * kPi / w * 7)) / 34.0;
                    const int stripe = static_cast<int>(std::floor(band)) % 3;
                    colour = shade(colour, stripe == 1 ? 106 : stripe == 2 ? 95 : 100);
                    joint = hashNoise(x / 2, y / 2, 143) < 10;
                    break;
                }
                case InsideWall::Brick: {
                    const int row = y / 16;
                    joint = y % 16 == 15 || (x + (row % 2) * 20) % 40 == 0;
                    break;
                }
                case InsideWall::Ashlar: {
                    const int row = y / 40;
                    joint = y % 40 >= 38 || (x + (row % 2) * 40) % 80 < 2;
                    break;
                }
            }
            if (joint) {
                colour = mix(colour, spec->line, 70);
            } else if (hashNoise(x, y, 145) < 24) {
                colour = shade(colour, 88);
            }
            c.set(x, y, colour);
        }
    }
}

// ---- Words ---------------------------------------------------------------------

void paintWords(Canvas& c, const WordsSpec& words, bool hint) {
    const Rgb border = {60, 120, 90};
    const Rgb face = {24, 52, 42};
    const Rgb ink = {220, 250, 220};
    const Rgb title = {150, 240, 170};
    const Rgb shadow = {14, 30, 24};
    c.roundedRect(2, 2, c.width() - 4, c.height() - 4, hint ? 14 : 8, border);
    c.roundedRect(6, 6, c.width() - 12, c.height() - 12, hint ? 11 : 6, face);
    std::vector<WordsRow> rows;
    layoutWords(words, hint, rows);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const WordsRow& row = rows[i];
        c.centredText(c.width() / 2.0, row.top + Canvas::textHeight(row.scale) / 2.0, row.text, row.scale,
                      i == 0 ? title : ink, shadow);
    }
}

// The looks with painters of their own, each in a Look<Name>.cpp of this folder.
const LookPainter kOwnPainters[] = {
    // Chapter 2 looks.
    {"mines", &paintMinesRole, &paintMinesDecor},
    // End of chapter 2.
    // Chapter 3 looks.
    {"forest", &paintForestRole, &paintForestDecor},
    // End of chapter 3.
    // Chapter 4 looks.
    {"castle", &paintCastleRole, &paintCastleDecor},
    // End of chapter 4.
    // Chapter 5 looks.
    {"lab", &paintLabRole, &paintLabDecor},
    // End of chapter 5.
    {nullptr, nullptr, nullptr},
};

const LookPainter* ownPainter(const std::string& look) {
    for (const LookPainter& own : kOwnPainters) {
        if (own.look != nullptr && look == own.look) {
            return &own;
        }
    }
    return nullptr;
}

}  // namespace

void paintBrickJoints(Canvas& c, int ox, int oy, int height, int width, int shift, Rgb joint) {
    for (int row = 0; row * height < kTile; ++row) {
        const int y = oy + row * height;
        c.rect(ox, y + height - 1, kTile, 1, joint);
        for (int x = row % 2 == 0 ? shift : shift + width / 2; x < kTile; x += width) {
            c.rect(ox + x, y, 1, height - 1, joint);
        }
    }
}

void paintGroundSheetWith(Canvas& c, const Palette& p, GroundTilePainter ground, BackWallPainter wall,
                          RoomWallPainter rooms, int floorSet) {
    const RoomFloor* floor = floorSet > 0 ? roomFloorOf(p.look, floorSet) : nullptr;
    for (int mask = 0; mask < 16; ++mask) {
        for (bool slippery : {false, true}) {
            const TileCell cell = groundTile(mask, slippery);
            if (floor != nullptr && !slippery) {
                paintRoomGround(c, cell.column * kTile, cell.row * kTile, mask, *floor);
            } else {
                ground(c, cell.column * kTile, cell.row * kTile, mask, slippery, p);
            }
        }
    }
    // A building's roof, the same in every sheet of the look.
    for (int mask = 0; mask < 16; ++mask) {
        const TileCell cell = roofTile(mask);
        paintRoofTile(c, cell.column * kTile, cell.row * kTile, mask, p.look);
    }
    // Every set has its four tiles, so nothing in the sheet is black.
    for (int set = 0; set < kBackWallSets; ++set) {
        for (int variant = 0; variant < kBackWallVariants; ++variant) {
            const TileCell cell = backWallTile(variant, set);
            const int ox = cell.column * kTile;
            const int oy = cell.row * kTile;
            if (set == 0 || rooms == nullptr || !rooms(c, ox, oy, variant, set, p)) {
                wall(c, ox, oy, variant, p);
            }
        }
    }
}

void paintHammerSheet(Canvas& c, void (*weight)(Canvas& c, const Palette& p), const Palette& p) {
    Canvas block(level_pictures::kHammerWeight, level_pictures::kHammerWeight);
    weight(block, p);
    const int top = c.height() - level_pictures::kHammerWeight;
    c.blit(block, (c.width() - level_pictures::kHammerWeight) / 2, top);
    // The chain: the decor chain's cells, link for link, down to the
    // weight's shackle plate, so that a chain piece hung above the top of
    // the climb and the hammer's own chain are one chain of one thickness.
    // The sheet's height and every climb are whole cells, so its cells meet
    // the pieces' cells at the top of the climb.
    for (int y = top - kTile; y > -kTile; y -= kTile) {
        paintChainCell(c, c.width() / 2.0, y);
    }
}

void paintPadlock(Canvas& c, double cx, double top) {
    const Rgb steel = kPadlockSteel;
    c.ring(cx, top, 5, 7, 2, shade(steel, 80));
    c.rect(cx - 7, top, 14, 13, steel);
    c.rect(cx - 7, top, 14, 2, shade(steel, 125));
    c.rect(cx - 7, top + 11, 14, 2, shade(steel, 70));
    c.ellipse(cx, top + 5, 1.5, 1.5, {30, 30, 36});
    c.rect(cx - 0.5, top + 5, 1, 4, {30, 30, 36});
}

void paintChainCell(Canvas& c, double x, double top) {
    // A link seen face on in the middle of the cell, the links above and
    // below it edge on, reaching 14 px over the cell's top and bottom.
    const Rgb iron = {70, 76, 90};
    const Rgb light = {120, 128, 146};
    for (double y0 : {top - 14.0, top + 26.0}) {
        c.capsule(x, y0, x, y0 + 28, 3, iron);
        c.capsule(x - 1, y0 + 2, x - 1, y0 + 26, 1, light);
    }
    c.ring(x, top + kTile / 2.0, 7, 11, 3, iron);
    c.ring(x - 1, top + kTile / 2.0 - 1, 6, 10, 1, light);
}

int groundSheetSet(const std::string& look, const std::string& role) {
    if (role == "ground") {
        return 0;
    }
    for (const WallSetSpec& walls : kWallSets) {
        if (look == walls.look && role == roomGroundRole(walls.name)) {
            return walls.set;
        }
    }
    return -1;
}

void paintEdgeSheetWith(Canvas& c, const Palette& p, EdgeTilePainter edge) {
    for (int tile = 0; tile < kEdgeTileCount; ++tile) {
        edge(c, static_cast<EdgeTile>(tile), p);
    }
}

std::string layoutWords(const WordsSpec& words, bool hint, std::vector<WordsRow>& rows) {
    rows.clear();
    const int width = hint ? kHintWidth : kObjectiveWidth;
    const int height = hint ? kHintHeight : kObjectiveHeight;
    const int scale = hint ? 3 : 2;
    const int margin = hint ? kHintMargin : kObjectiveMargin;
    // The heading's top and the steps between the rows' middles, as long as
    // the rows fit so; a longer text closes up its gaps.
    const double headingTop = hint ? 19 : 13;
    const double firstStep = hint ? 34 : 20;
    const double step = hint ? 30 : 20;
    auto inkHeight = [](int s) { return Canvas::textHeight(s) + std::max(1, s / 2); };
    auto inkWidth = [](const std::string& text, int s) {
        return Canvas::textWidth(text, s) + std::max(1, s / 2);
    };
    const int room = width - 2 * margin;
    rows.push_back({hint ? "HINT" : "OBJECTIVE:", scale, 0});
    for (int i = 0; i < 5 && words.lines[i] != nullptr; ++i) {
        const std::string text = words.lines[i];
        // A long line is written a size smaller.
        const int fit = inkWidth(text, scale) <= room ? scale : scale - 1;
        if (inkWidth(text, fit) > room) {
            return "line " + std::to_string(i + 1) + " \"" + text + "\" is " +
                   std::to_string(inkWidth(text, fit)) + " px wide, and " + std::to_string(room) +
                   " px fit inside the margin";
        }
        rows.push_back({text, fit, 0});
    }
    // Heights without the shadow, which lies in the gap below a row; the
    // last row's shadow counts.
    auto gapBefore = [&](std::size_t i) {
        return (i == 1 ? firstStep : step) -
               (Canvas::textHeight(rows[i - 1].scale) + Canvas::textHeight(rows[i].scale)) / 2.0;
    };
    double ink = inkHeight(rows.back().scale) - Canvas::textHeight(rows.back().scale);
    double gaps = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ink += Canvas::textHeight(rows[i].scale);
        if (i > 0) {
            gaps += gapBefore(i);
        }
    }
    const double roomHeight = height - 2 * margin;
    // The gaps close up to half their size; below that the text is too long.
    const double squeeze = gaps > 0 ? std::min(1.0, (roomHeight - ink) / gaps) : 1.0;
    if (squeeze < 0.5) {
        return std::to_string(rows.size() - 1) + " lines do not fit inside the margin: they take " +
               std::to_string(static_cast<int>(std::ceil(ink + gaps / 2))) + " px at the least, and " +
               std::to_string(static_cast<int>(roomHeight)) + " px fit";
    }
    double top = std::min(headingTop, height - margin - ink - gaps * squeeze);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) {
            top += Canvas::textHeight(rows[i - 1].scale) + gapBefore(i) * squeeze;
        }
        rows[i].top = top;
    }
    return "";
}

std::string wordsMisfit(const std::string& name) {
    std::vector<WordsRow> rows;
    for (const WordsSpec& hint : kHintPictures) {
        if (name == hint.name) {
            return layoutWords(hint, true, rows);
        }
    }
    for (const WordsSpec& objective : kObjectivePictures) {
        if (name == objective.name) {
            return layoutWords(objective, false, rows);
        }
    }
    return "";
}

// An EXIT sign pointing left: the look's own sign mirrored, its face
// painted again so that the word reads and the arrow points left.
static void paintExitPointingLeft(Canvas& canvas, const char* look) {
    const Palette& p = paletteOf(look);
    if (const LookPainter* own = ownPainter(look); own == nullptr || !own->paintDecor(canvas, "exit", p)) {
        paintDecor(canvas, "exit", p);
    }
    canvas.mirror();
    const double w = canvas.width();
    const Rgb face = canvas.get(12, 9);
    canvas.roundedRect(5, 5, w - 10, 34, 4, face);
    canvas.centredText(w / 2 + 8, 22, "EXIT", 2, {250, 255, 250}, {24, 90, 44});
    canvas.polygon({{20, 14}, {10, 22}, {20, 30}}, {250, 255, 250});
}

bool paintLevelPicture(const std::string& name, Canvas& canvas) {
    for (const LookSpec& look : kLooks) {
        const Palette& p = paletteOf(look.name);
        std::vector<std::string> roles;
        for (const LookRole& role : kLookRoles) {
            roles.push_back(role.role);
        }
        for (const WallSetSpec& walls : kWallSets) {
            if (std::string(walls.look) == look.name) {
                roles.push_back(roomGroundRole(walls.name));
            }
        }
        for (const std::string& r : roles) {
            if (name != lookPicture(look.name, r)) {
                continue;
            }
            if (const LookPainter* own = ownPainter(look.name);
                own != nullptr && own->paintRole(canvas, r, p)) {
                return true;
            }
            if (const int set = groundSheetSet(look.name, r); set >= 0) {
                paintGroundSheetWith(canvas, p, &paintGroundTile, &paintBackWall, &paintHarbourRooms, set);
            } else if (r == "inside") {
                paintInside(canvas, p);
            } else if (r == "edges") {
                paintEdgeSheetWith(canvas, p, &paintEdgeTile);
            } else if (r == "sky") {
                paintSky(canvas, p);
            } else if (r == "far") {
                paintFar(canvas, p);
            } else if (r == "near") {
                paintNear(canvas, p);
            } else if (r == "door_locked" || r == "door_open") {
                paintDoor(canvas, p, r == "door_locked");
            } else if (r == "platform") {
                paintPlatform(canvas);
            } else if (r == "crate") {
                paintCrate(canvas, p);
            } else if (r == "hammer") {
                paintHammerSheet(canvas, &paintHammer, p);
            } else if (r == "hazard") {
                paintHazard(canvas);
            } else {
                return false;
            }
            return true;
        }
    }
    for (const DecorSpec& decor : kDecor) {
        if (name == decorPicture(decor) && std::string(decor.piece) == "exitleft") {
            paintExitPointingLeft(canvas, decor.look);
            return true;
        }
        if (name == decorPicture(decor)) {
            if (const LookPainter* own = ownPainter(decor.look);
                own != nullptr && own->paintDecor(canvas, decor.piece, paletteOf(decor.look))) {
                return true;
            }
            paintDecor(canvas, decor.piece, paletteOf(decor.look));
            return true;
        }
    }
    for (const WordsSpec& hint : kHintPictures) {
        if (name == hint.name) {
            paintWords(canvas, hint, true);
            return true;
        }
    }
    for (const WordsSpec& objective : kObjectivePictures) {
        if (name == objective.name) {
            paintWords(canvas, objective, false);
            return true;
        }
    }
    return false;
}

}  // namespace pictures
