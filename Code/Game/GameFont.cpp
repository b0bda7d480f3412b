/*
 * Supplies UiFont with glyph cells looked up in the shared picture table, and holds the picture
 * from construction to destruction.
 */
#include "Code/Game/GameFont.h"

#include "Base/Gph/GphImage.h"
#include "Code/Common/PictureCells.h"

namespace {

const char* const kPicture = "text.pcx";

}  // namespace

GameFont::GameFont() : UiFont("GameFont", kPicture, false), m_picture(GphImage::acquire(kPicture, false)) {}

GameFont::~GameFont() {
    // Pairs with the acquire in the constructor; each font gives back its own hold.
    GphImage::release(m_picture);
}

int GameFont::getGlyph(char c, int& x, int& y, int& width, int& height) {
    const picture_cells::GlyphCell cell = picture_cells::fontGlyph(c);
    x = cell.x;
    y = cell.y;
    width = cell.width;
    height = picture_cells::kFontCellHeight;
    return 0;
}
