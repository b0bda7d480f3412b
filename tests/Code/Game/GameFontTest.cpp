/*
 * Checks how GameFont maps a char to a cell, given as x, y, width and height, and how text widths
 * follow from those cells. A table fixes sample cells, a sweep over the char values tells
 * printable codes from those that share one fallback cell, and the last test adds widths up.
 * glyphOf gathers the out-parameters of getGlyph into a Glyph, so that gtest can compare and print
 * a cell as a whole.
 */
#include <gtest/gtest.h>

#include <string>

#include "Base/Gph/GphWindow.h"
#include "Code/Game/GameFont.h"

namespace {

struct Glyph {
    int x, y, width, height;
    bool operator==(const Glyph& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

std::ostream& operator<<(std::ostream& out, const Glyph& g) {
    return out << "(" << g.x << ", " << g.y << ", " << g.width << ", " << g.height << ")";
}

Glyph glyphOf(GameFont& font, char c) {
    Glyph g{0, 0, 0, 0};
    EXPECT_EQ(0, font.getGlyph(c, g.x, g.y, g.width, g.height));
    return g;
}

}  // namespace

TEST(GameFont, CharactersFindTheirCells) {
    GameFont font;
    EXPECT_EQ("GameFont", font.getName());
    const struct {
        char c;
        Glyph cell;
    } cases[] = {
        {'A', {0, 0, 22, 32}},    {'a', {0, 0, 22, 32}},     {'Z', {692, 0, 22, 32}},
        {'z', {692, 0, 22, 32}},  {'W', {600, 0, 31, 32}},   {'*', {860, 0, 20, 32}},
        {'0', {0, 32, 23, 32}},   {'.', {717, 32, 10, 32}},  {'%', {671, 32, 46, 32}},
        {'_', {909, 32, 21, 32}}, {'\\', {341, 32, 18, 32}}, {'}', {721, 0, 21, 32}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(1, test.c));
        EXPECT_EQ(test.cell, glyphOf(font, test.c));
    }
}

TEST(GameFont, EveryOtherCodeGetsTheFallbackCell) {
    GameFont font;
    const Glyph fallback{930, 32, 22, 32};
    int own = 0;
    // Every value of char, the negative ones (codes above 127) included.
    for (int code = -128; code <= 127; ++code) {
        // The counter is an int because a signed 8-bit char could not pass 127 to end the loop.
        const char c = static_cast<char>(code);
        const Glyph g = glyphOf(font, c);
        const bool printable = code >= 33 && code <= 126;
        if (!printable) {
            EXPECT_EQ(fallback, g) << "code " << code;
        } else {
            // Must reach 126 - 33 + 1 = 94: no printable code may share the fallback cell.
            own += g == fallback ? 0 : 1;
            EXPECT_EQ(32, g.height);
            EXPECT_LE(g.x + g.width, 1024);
        }
    }
    EXPECT_EQ(94, own);
}

TEST(GameFont, TextWidthIsTheSumOfTheCellWidths) {
    GphWindow::setHeadless(true);
    {
        // The inner block destroys the font before headless mode is switched off.
        GameFont font;
        EXPECT_EQ(0u, font.getTextWidth(""));
        EXPECT_EQ(46u, font.getTextWidth("AB"));
        EXPECT_EQ(46u, font.getTextWidth("ab"));
        EXPECT_EQ(22u, font.getCharWidth(' '));
        EXPECT_EQ(22u, font.getCharWidth(static_cast<char>(200)));
        EXPECT_EQ(10u, font.getCharWidth('.'));
        // The blank has no cell of its own and adds the fallback's 22, giving 76.
        EXPECT_EQ(21u + 23u + 10u + 22u, font.getTextWidth("K0. "));
    }
    GphWindow::setHeadless(false);
}
