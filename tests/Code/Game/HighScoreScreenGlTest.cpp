// The high-score screen drawn in a real OpenGL window (Xvfb under ./test.sh):
// the frame is not blank and the glyphs of the names are the cells of
// "text.pcx" where the row layout puts them.

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL.h>

#include <set>
#include <vector>

#include "Base/App/PathManager.h"
#include "Base/Gph/GphImage.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Ui/UiTextBox.h"
#include "Code/Common/PictureCells.h"
#include "Code/Game/GameOptions.h"
#include "Code/Game/HighScoreScreen.h"
#include "Code/Game/KrelApplication.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

struct Frame {
    std::vector<unsigned char> rgb = std::vector<unsigned char>(kWidth * kHeight * 3);
    // The pixel under a world point of the 1024 by 768 menu view.
    const unsigned char* at(double x, double y) const {
        const int px = static_cast<int>((x + 512.0) * kWidth / 1024.0);
        const int py = static_cast<int>((y + 384.0) * kHeight / 768.0);
        return &rgb[(static_cast<std::size_t>(py) * kWidth + px) * 3];
    }
};

// Compares a glyph drawn with its left-bottom corner at world (left, bottom)
// against a cell of the font picture, texel for texel, at the texels whose
// 3 by 3 neighbourhood has one colour (filtering cannot blur those). Returns
// the share of those texels that match; `inkAndPaper` tells whether the
// compared texels held more than one colour.
double glyphMatch(const Frame& frame, GphImage* font, const picture_cells::GlyphCell& cell, double left,
                  double bottom, bool& inkAndPaper) {
    const unsigned char* pixels = font->getPixels();
    const int stride = static_cast<int>(font->getWidth()) * static_cast<int>(font->getBitsPerPixel() / 8);
    const int bytes = static_cast<int>(font->getBitsPerPixel() / 8);
    auto texel = [&](int u, int v) { return pixels + (cell.y + v) * stride + (cell.x + u) * bytes; };
    int compared = 0;
    int matched = 0;
    std::set<int> colours;
    for (int v = 1; v < picture_cells::kFontCellHeight - 1; ++v) {
        for (int u = 1; u < cell.width - 1; ++u) {
            const unsigned char* centre = texel(u, v);
            bool uniform = true;
            for (int dv = -1; dv <= 1 && uniform; ++dv) {
                for (int du = -1; du <= 1 && uniform; ++du) {
                    const unsigned char* other = texel(u + du, v + dv);
                    uniform = other[0] == centre[0] && other[1] == centre[1] && other[2] == centre[2];
                }
            }
            if (!uniform) {
                continue;
            }
            const unsigned char* shown = frame.at(left + u + 0.5, bottom + v + 0.5);
            ++compared;
            colours.insert(centre[0] << 16 | centre[1] << 8 | centre[2]);
            bool same = true;
            for (int k = 0; k < 3; ++k) {
                same = same && std::abs(shown[k] - centre[k]) <= 24;
            }
            matched += same ? 1 : 0;
        }
    }
    inkAndPaper = colours.size() > 1;
    return compared == 0 ? 0.0 : static_cast<double>(matched) / compared;
}

}  // namespace

TEST(HighScoreScreenGl, RowsAreDrawnWithTheFontCells) {
    TempDir dir;
    LogCapture log;
    GphWindow::setHeadless(false);
    PathManager* paths = PathManager::instance();
    paths->setProductFolder("zuvuvoduded");
    paths->setApplicationDataFolder(dir.path());
    paths->setRoot("./");
    writeFile(GameOptions::path(), "0 1 1 1 \n");
    {
        KrelApplication app;
        // SDL stays up to the end of the process: shutting it down would unload
        // the GL driver before the leak check can name its allocations.
        ASSERT_TRUE(startTestVideo());
        app.init();
        ASSERT_NE(nullptr, app.getWindow());
        ASSERT_TRUE(GphWindow::hasGL());
        HighScoreScreen screen(&app);
        app.setListener(&screen);
        // Row 0 shows "KREL MORVISH"; row 1 gets two glyphs of the lower row.
        screen.getNameBox(1)->setText("90");

        app.getWindow()->clear();
        screen.draw();
        glFinish();
        Frame frame;
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, frame.rgb.data());

        std::set<int> colours;
        for (std::size_t i = 0; i < frame.rgb.size(); i += 3) {
            colours.insert(frame.rgb[i] << 16 | frame.rgb[i + 1] << 8 | frame.rgb[i + 2]);
        }
        EXPECT_GT(colours.size(), 8u) << "the frame is blank";

        GphImage* font = GphImage::acquire("text.pcx", false);
        ASSERT_NE(nullptr, font);
        ASSERT_NE(nullptr, font->getPixels());
        // Name boxes: left edge -141 - 251 + margin 5; row 0 at y 113, row 1 at 72.
        const double left = -141.0 - 251.0 + 5.0;
        bool inkAndPaper = false;
        const picture_cells::GlyphCell k = picture_cells::fontGlyph('K');
        EXPECT_GT(glyphMatch(frame, font, k, left, 113.0 - 16.0, inkAndPaper), 0.95);
        EXPECT_TRUE(inkAndPaper);
        const picture_cells::GlyphCell r = picture_cells::fontGlyph('R');
        EXPECT_GT(glyphMatch(frame, font, r, left + k.width, 113.0 - 16.0, inkAndPaper), 0.95);
        const picture_cells::GlyphCell nine = picture_cells::fontGlyph('9');
        EXPECT_GT(glyphMatch(frame, font, nine, left, 72.0 - 16.0, inkAndPaper), 0.95);
        EXPECT_TRUE(inkAndPaper);
        // Another cell at the same place does not pass for the drawn one.
        const picture_cells::GlyphCell m = picture_cells::fontGlyph('M');
        EXPECT_LT(glyphMatch(frame, font, m, left, 113.0 - 16.0, inkAndPaper), 0.9);
        GphImage::release(font);
        app.setListener(nullptr);
    }
    paths->setApplicationDataFolder("");
}
