#pragma once
// The game's bitmap font: every printable character is a cell of
// "text.pcx". The cells come from the table the data tool paints the picture
// by (Code/Common/PictureCells.h), so the two cannot drift apart. Lower-case
// letters use the upper-case cells; every other character (the space, control
// characters, codes above 126, negative chars) gets the fallback cell, so
// every character has a glyph. The picture is read when the font is made
// (the glyphs are cut from it on first use): one that cannot be read is named
// then, while the program starts, not when a menu first writes a word.

#include "Base/Ui/UiFont.h"

class GphImage;

class GameFont : public UiFont {
public:
    GameFont();
    ~GameFont() override;

    // height := 32; x, y, width := the character's cell (y from the picture's
    // bottom row, as textures take regions). Always 0.
    int getGlyph(char c, int& x, int& y, int& width, int& height) override;

private:
    GphImage* m_picture = nullptr;
};
