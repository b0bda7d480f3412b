#pragma once
// The project's own 5 x 7 pixel font: one bitmap per printable character from
// 33 to 126 (lower-case letters share the upper-case shapes). Used for every
// word painted on a picture and for the glyph cells of the game font.

namespace pictures {

struct PixelGlyph {
    char character;
    const char* rows[7];  // '#' set, '.' empty; five columns each
};

// The glyph of c, or null for the space and characters without a shape.
const PixelGlyph* pixelGlyph(char c);

// First and last used column of a glyph (0..4), for tight spacing.
void glyphColumns(const PixelGlyph& glyph, int& first, int& last);

}  // namespace pictures
