#pragma once
// Cell positions inside the game's atlas pictures, shared by the game (which
// cuts the cells) and the data tool (which paints them), so both always agree.
// Every cell is given as x, y of its lower-left corner, measured in pixels from
// the picture's lower-left corner (y counts up from the bottom row), and its
// width and height. Plain data only: no includes, no code to link.

namespace picture_cells {

struct Cell {
    int x;
    int y;
    int width;
    int height;
};

// ---- "text.pcx": the game font -------------------------------------------
// Two rows of 32-pixel-high cells: letters and some signs at y 0, digits and
// the other signs at y 32. Lower-case letters use the upper-case cells; every
// character without a cell of its own (the space among them) uses the
// fallback cell.
constexpr int kFontImageWidth = 1024;
constexpr int kFontImageHeight = 64;
constexpr int kFontCellHeight = 32;

struct GlyphCell {
    char character;
    int x;
    int y;
    int width;
};

constexpr GlyphCell kFontGlyphs[] = {
    {'A', 0, 0, 22},     {'B', 28, 0, 24},   {'C', 56, 0, 23},   {'D', 84, 0, 22},   {'E', 112, 0, 19},
    {'F', 137, 0, 18},   {'G', 161, 0, 24},  {'H', 193, 0, 20},  {'I', 221, 0, 12},  {'J', 239, 0, 20},
    {'K', 269, 0, 21},   {'L', 297, 0, 16},  {'M', 321, 0, 24},  {'N', 353, 0, 21},  {'O', 381, 0, 24},
    {'P', 411, 0, 21},   {'Q', 436, 0, 24},  {'R', 468, 0, 22},  {'S', 494, 0, 25},  {'T', 523, 0, 17},
    {'U', 546, 0, 21},   {'V', 573, 0, 23},  {'W', 600, 0, 31},  {'X', 636, 0, 24},  {'Y', 663, 0, 25},
    {'Z', 692, 0, 22},   {'}', 721, 0, 21},  {']', 750, 0, 17},  {')', 776, 0, 14},  {';', 799, 0, 12},
    {'\'', 820, 0, 11},  {'`', 841, 0, 11},  {'*', 860, 0, 20},  {'0', 0, 32, 23},   {'1', 29, 32, 14},
    {'2', 50, 32, 22},   {'3', 79, 32, 22},  {'4', 107, 32, 22}, {'5', 136, 32, 21}, {'6', 162, 32, 22},
    {'7', 192, 32, 18},  {'8', 215, 32, 22}, {'9', 243, 32, 22}, {'&', 271, 32, 25}, {'@', 303, 32, 33},
    {'\\', 341, 32, 18}, {'^', 365, 32, 12}, {':', 385, 32, 12}, {',', 407, 32, 11}, {'-', 428, 32, 17},
    {'|', 455, 32, 12},  {'$', 473, 32, 20}, {'=', 500, 32, 18}, {'!', 526, 32, 13}, {'>', 546, 32, 22},
    {'{', 570, 32, 21},  {'[', 599, 32, 17}, {'(', 624, 32, 15}, {'<', 646, 32, 17}, {'%', 671, 32, 46},
    {'.', 717, 32, 10},  {'+', 736, 32, 18}, {'#', 763, 32, 27}, {'?', 798, 32, 21}, {'"', 828, 32, 22},
    {'/', 858, 32, 17},  {'~', 882, 32, 18}, {'_', 909, 32, 21},
};

constexpr GlyphCell kFontFallback = {' ', 930, 32, 22};

// The cell of character c (lower case as upper case, else the fallback).
constexpr GlyphCell fontGlyph(char c) {
    if (c >= 'a' && c <= 'z') {
        c = static_cast<char>(c - 'a' + 'A');
    }
    for (const GlyphCell& glyph : kFontGlyphs) {
        if (glyph.character == c) {
            return glyph;
        }
    }
    return kFontFallback;
}

// ---- "items.png": pick-up icons and popups --------------------------------
constexpr int kItemsImageWidth = 256;
constexpr int kItemsImageHeight = 256;

// Icons (drawn while the item lies in the map).
constexpr Cell kItemCoin = {0, 0, 40, 40};
constexpr Cell kItemMoney = {40, 0, 40, 40};
constexpr Cell kItemMoneyBag = {80, 0, 40, 40};
constexpr Cell kItemRing = {120, 0, 40, 40};
constexpr Cell kItemGem1 = {160, 0, 40, 40};
constexpr Cell kItemGem2 = {200, 0, 40, 40};
constexpr Cell kItemGem3 = {0, 40, 40, 40};
constexpr Cell kItemGem4 = {40, 40, 40, 40};
constexpr Cell kItemDiamond = {80, 40, 40, 40};  // also gem colour 5
constexpr Cell kItemGemOther = {120, 40, 40, 40};
constexpr Cell kItemCashRegister = {160, 40, 40, 40};
constexpr Cell kItemHint = {200, 40, 40, 40};   // icon and popup
constexpr Cell kItemGrenade = {0, 80, 40, 40};  // icon and popup
constexpr Cell kItemApple = {40, 80, 40, 40};
constexpr Cell kItemXRayGlasses = {80, 80, 40, 40};  // icon and popup
constexpr Cell kItemExtraLifePopup = {120, 80, 40, 40};
constexpr Cell kItemShoes = {160, 80, 40, 40};            // icon and popup
constexpr Cell kItemPhone = {200, 80, 40, 40};            // icon and popup
constexpr Cell kItemGrenadeLauncher = {40, 160, 60, 60};  // icon and popup
constexpr Cell kItemExtraLife = {100, 160, 80, 80};
constexpr Cell kItemArmor = {180, 160, 50, 50};  // icon and popup

constexpr bool sameCell(const Cell& a, const Cell& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// A gem's icon by the colour number of its record: 1 to 4 their own cells,
// 5 the diamond's cell, any other number the last gem cell.
constexpr Cell gemIcon(int colour) {
    switch (colour) {
        case 1:
            return kItemGem1;
        case 2:
            return kItemGem2;
        case 3:
            return kItemGem3;
        case 4:
            return kItemGem4;
        case 5:
            return kItemDiamond;
        default:
            return kItemGemOther;
    }
}

// The icon a pick-up lies in the map with, by its kind code (the item
// record's type, ItemKind) and, for a gem (4), its colour; an empty cell for
// the codes that make nothing.
constexpr Cell itemIcon(int kind, int colour) {
    switch (kind) {
        case 0:
            return kItemCoin;
        case 1:
            return kItemMoney;
        case 2:
            return kItemMoneyBag;
        case 3:
            return kItemRing;
        case 4:
            return gemIcon(colour);
        case 5:
            return kItemCashRegister;
        case 6:
            return kItemHint;
        case 7:
            return kItemGrenade;
        case 9:
            return kItemExtraLife;
        case 10:
            return kItemApple;
        case 11:
            return kItemXRayGlasses;
        case 12:
            return kItemArmor;
        case 13:
            return kItemDiamond;
        case 14:
            return kItemShoes;
        case 15:
            return kItemPhone;
        case 16:
            return kItemGrenadeLauncher;
        default:
            return {0, 0, 0, 0};
    }
}

// Popups (rise and fade where the item was taken).
constexpr Cell kPopupCoin = {0, 120, 40, 40};
constexpr Cell kPopupMoney = {40, 120, 40, 40};
constexpr Cell kPopupMoneyBag = {80, 120, 40, 40};
constexpr Cell kPopupRing = {120, 120, 40, 40};
constexpr Cell kPopupGem = {160, 120, 40, 40};
constexpr Cell kPopupCashRegister = {200, 120, 40, 40};
constexpr Cell kPopupApple = {0, 160, 40, 40};

// ---- "scorebox.pcx": the score box ----------------------------------------
constexpr int kScoreBoxImageWidth = 256;
constexpr int kScoreBoxImageHeight = 128;
constexpr Cell kScoreBoxFrame = {0, 0, 160, 80};
constexpr Cell kScoreBoxPowerBar = {100, 80, 16, 16};
constexpr int kScoreBoxDigitY = 80;
constexpr int kScoreBoxDigitWidth = 10;
constexpr int kScoreBoxDigitHeight = 20;
// Digit k (0..9) lies at x = 10 k.
constexpr Cell scoreBoxDigit(int k) {
    return {k * kScoreBoxDigitWidth, kScoreBoxDigitY, kScoreBoxDigitWidth, kScoreBoxDigitHeight};
}
// The fields of the frame in which the game draws its numbers, right-aligned
// on the middle of each field's last digit place (the frame's centre is at
// 80, 40): the score's nine digits, three each for lives and grenades, the
// most the player's counters hold. The frame's words and pictures stay
// outside them; the digit cells have the fields' colour.
constexpr int kScoreBoxScoreDigits = 9;
constexpr int kScoreBoxCounterDigits = 3;
constexpr Cell kScoreBoxScoreField = {55, 50, 92, 22};
constexpr Cell kScoreBoxLivesField = {38, 22, 32, 22};
constexpr Cell kScoreBoxGrenadesField = {115, 22, 32, 22};

}  // namespace picture_cells
