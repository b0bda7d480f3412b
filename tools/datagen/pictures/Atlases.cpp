// Pictures whose cells the game cuts by position: the font, the pick-up
// atlas and the score box, plus the small counters, meters and switches.
#include <algorithm>
#include <cmath>
#include <string>

#include "Code/Common/PictureCells.h"
#include "tools/datagen/pictures/Figures.h"
#include "tools/datagen/pictures/Painters.h"
#include "tools/datagen/pictures/PixelFont.h"

namespace pictures {

namespace {

using picture_cells::Cell;

// The sheet and every glyph cell are filled with this one colour, so the borders between cells do
// not show.
const Rgb kFontBack = {20, 24, 48};
const Rgb kFontInk = kTextLight;
const Rgb kFontShade = {70, 80, 130};
const Rgb kScoreBack = {18, 22, 50};
const Rgb kScoreField = {8, 10, 28};
const Rgb kScreenBack = {30, 60, 50};

// A cell's rectangle in canvas rows (top-down).
struct Box {
    double x;
    double y;
    double w;
    double h;
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
};

// Cells count y from the bottom row, while the shapes are drawn in rows from the top, so every
// cell has to pass through here before painting. On a canvas 100 high, a cell at y 10 with height
// 20 gets top row 70.
Box boxOf(const Canvas& c, const Cell& cell) {
    return {static_cast<double>(cell.x), static_cast<double>(c.topOfCell(cell.y, cell.height)),
            static_cast<double>(cell.width), static_cast<double>(cell.height)};
}

void paintGlyphCell(Canvas& c, char ch, int x, int top, int width) {
    // The background comes before the glyph lookup, so a character without a glyph still gets a
    // clean blank cell.
    c.rect(x, top, width, picture_cells::kFontCellHeight, kFontBack);
    const PixelGlyph* g = pixelGlyph(ch);
    if (g == nullptr) {
        return;
    }
    int first = 0;
    int last = 0;
    glyphColumns(*g, first, last);
    const int used = last - first + 1;
    // Scale 3 is taken only if it leaves one column for the shade, which lies one pixel to the
    // right. Five used columns need 15 pixels, so a cell 16 wide gets scale 3 and one 15 wide gets
    // scale 2. Scale 2 is not checked against the width, so cells must be wide enough for it.
    const int scale = used * 3 <= width - 1 ? 3 : 2;
    const int gx = x + (width - used * scale) / 2;
    // The top margin is the same at both scales: the 7 rows take 21 pixels at scale 3 and 14 at
    // scale 2, both counted from here.
    const int gy = top + 5;
    for (int row = 0; row < 7; ++row) {
        for (int col = first; col <= last; ++col) {
            if (g->rows[row][col] == '#') {
                c.rect(gx + (col - first) * scale + 1, gy + row * scale + 1, scale, scale, kFontShade);
            }
        }
    }
    // The ink lies over the shade, which stays visible only to the right of and below the strokes
    // where no ink pixel falls.
    for (int row = 0; row < 7; ++row) {
        for (int col = first; col <= last; ++col) {
            if (g->rows[row][col] == '#') {
                c.rect(gx + (col - first) * scale, gy + row * scale, scale, scale, kFontInk);
            }
        }
    }
}

void paintFont(Canvas& c) {
    c.fill(kFontBack);
    for (const picture_cells::GlyphCell& g : picture_cells::kFontGlyphs) {
        paintGlyphCell(c, g.character, g.x, c.topOfCell(g.y, picture_cells::kFontCellHeight), g.width);
    }
    // The fallback is a constant of its own beside the glyph table, so the loop above does not
    // paint it on its behalf.
    const picture_cells::GlyphCell& f = picture_cells::kFontFallback;
    paintGlyphCell(c, f.character, f.x, c.topOfCell(f.y, picture_cells::kFontCellHeight), f.width);
}

// ---- Pick-ups -------------------------------------------------------------------

void gem(Canvas& c, const Box& b, Rgb colour, double size) {
    // Only the centre of the box is used; `size` alone sets the extent. The outline is `size` wide
    // and runs from 0.8 r above the centre to r below it, so size 30 gives a stone 30 wide and 27
    // high.
    const double cx = b.cx();
    const double cy = b.cy();
    const double r = size / 2;
    const Rgb light = mix(colour, {255, 255, 255}, 50);
    c.polygon({{cx - r, cy - r * 0.3},
               {cx - r * 0.5, cy - r * 0.8},
               {cx + r * 0.5, cy - r * 0.8},
               {cx + r, cy - r * 0.3},
               {cx, cy + r}},
              colour);
    c.polygon({{cx - r * 0.5, cy - r * 0.8},
               {cx + r * 0.5, cy - r * 0.8},
               {cx + r * 0.3, cy - r * 0.3},
               {cx - r * 0.3, cy - r * 0.3}},
              light);
    // This facet starts on the lower edge of the light one, so the two meet without a gap. 120
    // percent brightens the colour, and shade() stops channels at 255, as with a red of 220, which
    // would become 264.
    c.polygon({{cx - r * 0.3, cy - r * 0.3}, {cx + r * 0.3, cy - r * 0.3}, {cx, cy + r}}, shade(colour, 120));
}

void coin(Canvas& c, double cx, double cy, double r) {
    c.ellipse(cx, cy, r, r, kGoldDark);
    // Moving the smaller disc up and left makes the dark rim uneven. With r 14 the inner radius is
    // 12, which leaves a rim of 1 pixel at the left and top and 3 at the right and bottom.
    c.ellipse(cx - 1, cy - 1, r - 2, r - 2, kGold);
    c.ellipse(cx - r * 0.35, cy - r * 0.35, r * 0.25, r * 0.25, kGoldLight);
}

void popupText(Canvas& c, const Box& b, const char* text, Rgb colour) {
    // Scale 2 needs two spare pixels in the cell, which leaves room for the one-pixel shadow.
    // Longer texts fall back to scale 1 and are not measured again, so a text too wide even then
    // would run into the next cell.
    const int scale = Canvas::textWidth(text, 2) <= b.w - 2 ? 2 : 1;
    c.centredText(b.cx(), b.cy(), text, scale, colour, {60, 40, 10});
}

void paintItems(Canvas& c) {
    using namespace picture_cells;
    // Unlike the font and the score box, this sheet gets no background fill, so pixels that no
    // shape touches keep the alpha they had. Shapes are clipped to the canvas but not to their
    // cell: an offset that is too large paints over a neighbour. `b` is reassigned for each item,
    // so its drawing calls must stay below that line.
    Box b = boxOf(c, kItemCoin);
    coin(c, b.cx(), b.cy(), 14);
    c.centredText(b.cx() - 1, b.cy() - 1, "$", 2, kGoldDark, kGoldLight);

    b = boxOf(c, kItemMoney);
    // Counting down draws the notes from back to front: k = 2 lies 4 right and 8 down, and k = 0
    // ends on top. The disc after the loop is centred on that front note, at 4 + 28 / 2 = 18 and
    // 10 + 16 / 2 = 18.
    for (int k = 2; k >= 0; --k) {
        c.rect(b.x + 4 + k * 2, b.y + 10 + k * 4, 28, 16, {60, 140, 70});
        c.frame(b.x + 4 + k * 2, b.y + 10 + k * 4, 28, 16, 1, {30, 90, 40});
    }
    c.ellipse(b.x + 18, b.y + 18, 4, 4, {150, 210, 150});

    b = boxOf(c, kItemMoneyBag);
    c.ellipse(b.cx(), b.cy() + 5, 14, 13, {176, 130, 70});
    c.polygon({{b.cx() - 6, b.y + 8}, {b.cx() + 6, b.y + 8}, {b.cx() + 3, b.y + 16}, {b.cx() - 3, b.y + 16}},
              {176, 130, 70});
    c.rect(b.cx() - 6, b.y + 14, 12, 3, kGoldDark);
    c.centredText(b.cx(), b.cy() + 6, "$", 2, kGold, {90, 60, 30});

    b = boxOf(c, kItemRing);
    c.ring(b.cx(), b.cy() + 5, 12, 10, 4, kGold);
    // The box here only places the stone: its centre is b.cx() and b.y + 3 + 7 = b.y + 10, at the
    // upper part of the ring. The stone must follow the ring to lie over it.
    gem(c, {b.cx() - 7, b.y + 3, 14, 14}, {220, 40, 60}, 12);

    const Rgb gemColours[] = {{220, 40, 50}, {40, 200, 80}, {50, 100, 240}, {170, 60, 220}};
    const Cell gemCells[] = {kItemGem1, kItemGem2, kItemGem3, kItemGem4};
    for (int i = 0; i < 4; ++i)
        gem(c, boxOf(c, gemCells[i]), gemColours[i], 30);
    gem(c, boxOf(c, kItemDiamond), {190, 240, 255}, 36);
    gem(c, boxOf(c, kItemGemOther), {250, 150, 40}, 30);

    b = boxOf(c, kItemCashRegister);
    c.rect(b.x + 4, b.y + 16, 32, 20, {200, 160, 60});
    c.rect(b.x + 8, b.y + 6, 18, 11, {150, 150, 160});
    c.rect(b.x + 10, b.y + 8, 14, 6, {60, 220, 120});
    c.rect(b.x + 2, b.y + 32, 36, 6, kGoldDark);
    for (int k = 0; k < 3; ++k)
        c.rect(b.x + 8 + k * 9, b.y + 21, 6, 4, kGoldLight);

    b = boxOf(c, kItemHint);
    c.rect(b.x + 7, b.y + 4, 26, 32, {240, 232, 200});
    c.frame(b.x + 7, b.y + 4, 26, 32, 2, {150, 120, 80});
    c.centredText(b.cx(), b.cy(), "?", 3, {200, 40, 40}, {240, 232, 200});

    b = boxOf(c, kItemGrenade);
    c.ellipse(b.cx(), b.cy() + 4, 12, 13, {90, 120, 60});
    c.ellipse(b.cx() - 4, b.cy(), 3, 3, {150, 180, 110});
    c.rect(b.cx() - 4, b.y + 6, 8, 6, {120, 120, 130});
    c.ring(b.cx() + 7, b.y + 7, 4, 4, 1.5, {200, 200, 210});

    b = boxOf(c, kItemApple);
    c.ellipse(b.cx() - 5, b.cy() + 3, 10, 12, {210, 30, 40});
    c.ellipse(b.cx() + 5, b.cy() + 3, 10, 12, {210, 30, 40});
    c.ellipse(b.cx() - 6, b.cy() - 2, 3, 4, {255, 150, 150});
    c.capsule(b.cx(), b.y + 10, b.cx() + 2, b.y + 3, 1.2, {110, 70, 30});
    c.ellipse(b.cx() + 7, b.y + 6, 5, 2.5, {60, 170, 60});

    b = boxOf(c, kItemXRayGlasses);
    c.ellipse(b.cx() - 9, b.cy(), 8, 7, {60, 60, 70});
    c.ellipse(b.cx() + 9, b.cy(), 8, 7, {60, 60, 70});
    // Each lens is 2 pixels smaller in both radii than the dark ellipse beneath it, and that
    // difference is the visible rim.
    c.ellipse(b.cx() - 9, b.cy(), 6, 5, {120, 240, 250});
    c.ellipse(b.cx() + 9, b.cy(), 6, 5, {120, 240, 250});
    c.rect(b.cx() - 2, b.cy() - 2, 4, 2, {60, 60, 70});

    b = boxOf(c, kItemExtraLifePopup);
    popupText(c, b, "1UP", {120, 250, 120});

    b = boxOf(c, kItemShoes);
    c.polygon({{b.x + 6, b.y + 14},
               {b.x + 18, b.y + 14},
               {b.x + 22, b.y + 22},
               {b.x + 34, b.y + 24},
               {b.x + 34, b.y + 30},
               {b.x + 6, b.y + 30}},
              {220, 50, 40});
    c.rect(b.x + 6, b.y + 30, 28, 3, {240, 240, 240});
    for (int k = 0; k < 3; ++k)
        c.capsule(b.x + 12 + k * 6, b.y + 33, b.x + 15 + k * 6, b.y + 37, 1.2, {200, 200, 210});

    b = boxOf(c, kItemPhone);
    c.roundedRect(b.cx() - 9, b.y + 3, 18, 34, 3, {90, 96, 110});
    c.rect(b.cx() - 6, b.y + 7, 12, 12, {140, 220, 240});
    // Two rows of three keys: k % 3 is the column and the integer division k / 3 the row. Key 4 is
    // in column 1 of row 1, at b.cx() - 1.5 and b.y + 27.
    for (int k = 0; k < 6; ++k)
        c.rect(b.cx() - 6 + (k % 3) * 4.5, b.y + 22 + (k / 3) * 5, 3, 3, {210, 210, 220});
    c.capsule(b.cx() + 6, b.y + 3, b.cx() + 6, b.y - 2, 1, {90, 96, 110});

    const char* popupValues[] = {"100", "200", "500", "1000", "2000", "5000"};
    const Cell popupCells[] = {kPopupCoin, kPopupMoney, kPopupMoneyBag,
                               kPopupRing, kPopupGem,   kPopupCashRegister};
    // The two arrays are matched by index, so a new entry must go at the same place in both and
    // the count here must follow.
    for (int i = 0; i < 6; ++i)
        popupText(c, boxOf(c, popupCells[i]), popupValues[i], kGold);
    popupText(c, boxOf(c, kPopupApple), "+1", {250, 90, 90});

    b = boxOf(c, kItemGrenadeLauncher);
    // Barrel and muzzle end 2 px inside the cell: the extra life's cell
    // begins right after it.
    c.capsule(b.x + 6, b.cy() - 4, b.x + 50, b.cy() - 10, 7, {70, 96, 70});
    c.capsule(b.x + 44, b.cy() - 9, b.x + 50, b.cy() - 10, 8, {50, 70, 50});
    c.rect(b.x + 22, b.cy(), 7, 16, {100, 70, 40});
    c.rect(b.x + 34, b.cy() - 2, 5, 8, {60, 60, 70});

    b = boxOf(c, kItemExtraLife);
    // The figure gets a canvas of its own so that outline() sees only its pixels and not the items
    // already on the sheet. The 80 x 80 edges also cut off the rest of the body, and blit() leaves
    // the sheet untouched around the figure.
    Canvas figure(80, 80);
    drawPerson(figure, 40, 36 + 92 * 2.4, 2.4, kHeroLook, standPose());  // head and shoulders
    figure.outline(kOutline);
    c.blit(figure, static_cast<int>(b.x), static_cast<int>(b.y));
    c.centredText(b.cx(), b.y + 68, "1UP", 3, {120, 250, 120}, {20, 60, 20});

    b = boxOf(c, kItemArmor);
    c.polygon({{b.x + 6, b.y + 6},
               {b.x + 44, b.y + 6},
               {b.x + 42, b.y + 28},
               {b.cx(), b.y + 46},
               {b.x + 8, b.y + 28}},
              {150, 170, 200});
    c.polygon({{b.x + 12, b.y + 11},
               {b.x + 38, b.y + 11},
               {b.x + 36, b.y + 27},
               {b.cx(), b.y + 40},
               {b.x + 14, b.y + 27}},
              {70, 100, 180});
    c.rect(b.cx() - 2, b.y + 13, 4, 24, {220, 230, 240});
    c.rect(b.x + 15, b.y + 20, 20, 4, {220, 230, 240});
}

// ---- Score box --------------------------------------------------------------------

void digit(Canvas& c, const Box& b, int k, Rgb back, Rgb ink) {
    // Painting the whole cell first makes it opaque. `k` has to be 0 to 9, since it is added to
    // the character '0'.
    c.rect(b.x, b.y, b.w, b.h, back);
    const std::string s(1, static_cast<char>('0' + k));
    const int w = Canvas::textWidth(s, 2);
    // Rounding down keeps the offset on a whole pixel: in a cell 10 wide, a digit of three columns
    // is 6 wide and starts 2 in. The 14 rows of text sit evenly in a cell 20 high, with 3 rows
    // above and 3 below.
    c.text(b.x + std::floor((b.w - w) / 2), b.y + 3, s, 2, ink);
}

void paintScoreBox(Canvas& c) {
    using namespace picture_cells;
    c.fill(kScoreBack);
    const Box f = boxOf(c, kScoreBoxFrame);
    // The frame is what remains of the gold rectangle after the smaller one covers it: 2 pixels on
    // each side. Everything inside the box must therefore be drawn after these two calls.
    c.rect(f.x, f.y, f.w, f.h, kGoldDark);
    c.rect(f.x + 2, f.y + 2, f.w - 4, f.h - 4, kScoreBack);
    // The numbers' fields (the game draws the digits in them, on cells of
    // the same colour); the words and pictures of each row stand left of
    // its field.
    const Box score = boxOf(c, kScoreBoxScoreField);
    const Box lives = boxOf(c, kScoreBoxLivesField);
    const Box grenades = boxOf(c, kScoreBoxGrenadesField);
    for (const Box& field : {score, lives, grenades}) {
        c.rect(field.x, field.y, field.w, field.h, kScoreField);
    }
    const Rgb kCross = {200, 200, 210};
    // Score: the word, between the frame's edge and the field, its pixels
    // one wide and two high (as tall as the digits, little more than half as
    // wide).
    const std::string word = "SCORE";
    // The word is centred between the inside of the frame and the field. With f.x 0, score.x 40
    // and a word 29 wide, x is (42 - 29) / 2 = 6.5, rounded down to 6. The 7 rows are 14 pixels
    // high when doubled, hence the 7 taken off the field's middle.
    c.text(std::floor((f.x + 2 + score.x - Canvas::textWidth(word, 1)) / 2), score.y + score.h / 2 - 7, word,
           1, 2, kGold);
    // Lives: a small hero head and a cross before the field.
    const double lx = f.x + 13;
    const double ly = lives.y + lives.h / 2;
    c.ellipse(lx, ly, 7, 7, {232, 188, 148});
    c.ellipse(lx - 2, ly - 4, 7, 4, {56, 40, 30});
    c.rect(lx + 1, ly - 2, 8, 3, {30, 30, 40});
    c.text(lives.x - 14, ly - 7, "X", 2, kCross);
    // Grenades: a small grenade and a cross before the field.
    const double gx = lives.x + lives.w + 16;
    const double gy = grenades.y + grenades.h / 2;
    c.ellipse(gx, gy, 6, 7, {90, 120, 60});
    c.rect(gx - 3, gy - 9, 6, 3, {140, 140, 150});
    c.text(grenades.x - 18, gy - 7, "X", 2, kCross);
    // Trough of the power-up bar.
    const double cx = f.x + 80;
    const double cy = f.y + 40;
    // The trough is centred on cx: 71 pixels to each side, from f.x + 9 to f.x + 151, in the 8
    // rows from f.y + 63.
    c.rect(cx - 71, cy + 27 - 4, 142, 8, {40, 44, 70});
    for (int k = 0; k < 10; ++k) {
        digit(c, boxOf(c, scoreBoxDigit(k)), k, kScoreField, {236, 236, 224});
    }
    const Box bar = boxOf(c, kScoreBoxPowerBar);
    c.verticalGradient(bar.x, bar.y, bar.w, bar.h, {150, 250, 120}, {40, 170, 60});
}

// A lever on its plate with a lamp in each top corner. On (frame 1) keeps
// its doors locked and its machines running: the knob thrown right and red,
// the right lamp lit red, as a locked door's lamp. Off: thrown left, green,
// the left lamp lit green, as an open door's. The big switch is the same
// at twice the size.
void paintSwitch(Canvas& c, bool on) {
    const Rgb red = {230, 60, 50};
    const Rgb green = {60, 220, 90};
    // All positions are on a grid 40 units wide, so a canvas 40 wide has s = 1 and one 80 wide s =
    // 2. The width alone sets the scale, so the height must grow with it.
    const double s = c.width() / 40.0;
    c.fill({70, 74, 84});
    c.frame(0, 0, c.width(), c.height(), 2 * s, {120, 126, 138});
    c.rect(8 * s, 26 * s, 24 * s, 8 * s, {46, 48, 56});
    // The angle is measured from straight up, positive to the right. It is subtracted in y because
    // rows run down. At s = 1 and 30 degrees the knob is at 20 + 0.5 * 18 = 29 and 28 - 0.866 * 18
    // = 12.4.
    const double a = on ? 30 : -30;
    const double bx = 20 * s;
    const double by = 28 * s;
    const double tx = bx + std::sin(a * kPi / 180) * 18 * s;
    const double ty = by - std::cos(a * kPi / 180) * 18 * s;
    c.capsule(bx, by, tx, ty, 2 * s, {200, 204, 214});
    c.ellipse(tx, ty, 4 * s, 4 * s, on ? red : green);
    c.ellipse(6 * s, 6 * s, 2.5 * s, 2.5 * s, on ? Rgb{40, 70, 48} : green);
    c.ellipse(34 * s, 6 * s, 2.5 * s, 2.5 * s, on ? red : Rgb{90, 40, 40});
}

}  // namespace

void paintGameIcon(Canvas& c) {
    // Drawn on a grid of 32 units, each unit k pixels: at 32 x 32 it is the
    // window's icon, at the other sizes the desktop's icons of the same face.
    const double k = c.width() / 32.0;
    c.fill({46, 98, 214});
    c.ellipse(16 * k, 15 * k, 10 * k, 10 * k, {232, 188, 148});
    c.ellipse(15 * k, 9 * k, 10 * k, 5 * k, {56, 40, 30});
    c.rect(13 * k, 13 * k, 12 * k, 3 * k, {22, 20, 26});
    c.rect(12 * k, 21 * k, 8 * k, 1 * k, {150, 90, 70});
}

// Returns false, with the canvas untouched, for a name it does not know, so the caller can tell
// that nothing was drawn. Names are compared exactly, including case and extension.
bool paintAtlas(const std::string& name, Canvas& c) {
    if (name == "text.pcx") {
        paintFont(c);
    } else if (name == "items.png") {
        paintItems(c);
    } else if (name == "scorebox.pcx") {
        paintScoreBox(c);
    } else if (name.size() == 5 && name[0] >= '0' && name[0] <= '9') {
        // Only the length and the first character are tested, so "7.pcx" draws a 7. The box is
        // fixed at 10 x 20 from the top-left corner, whatever size the canvas has.
        digit(c, {0, 0, 10, 20}, name[0] - '0', kScreenBack, {180, 250, 190});
    } else if (name == "throwmeter.pcx") {
        c.fill({220, 220, 230});
        c.rect(1, 1, 98, 10, {30, 30, 40});
        // Nine ticks, at x = 10 to 90, each in rows 8 to 10, the last rows of the dark field.
        for (int x = 10; x < 100; x += 10)
            c.rect(x, 8, 1, 3, {120, 120, 140});
    } else if (name == "throwmetercolor.pcx") {
        c.fill({250, 130, 40});
    } else if (name == "iconwin.bmp") {
        paintGameIcon(c);
    } else if (name == "switch_off.pcx" || name == "switch_on.pcx" || name == "switch2_off.pcx" ||
               name == "switch2_on.pcx") {
        // The name decides only between on and off; the larger switch comes from the width of the
        // canvas it is given.
        paintSwitch(c, name == "switch_on.pcx" || name == "switch2_on.pcx");
    } else {
        return false;
    }
    return true;
}

}  // namespace pictures
