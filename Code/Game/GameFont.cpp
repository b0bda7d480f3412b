#include "Code/Game/GameFont.h"

#include "Code/Common/PictureCells.h"

GameFont::GameFont() : UiFont("GameFont", "text.pcx", false) {}

GameFont::~GameFont() = default;

int GameFont::getGlyph(char c, int& x, int& y, int& width, int& height) {
    const picture_cells::GlyphCell cell = picture_cells::fontGlyph(c);
    x = cell.x;
    y = cell.y;
    width = cell.width;
    height = picture_cells::kFontCellHeight;
    return 0;
}
