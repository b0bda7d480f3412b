// The chapter pages drawn in a real OpenGL window (Xvfb under ./test.sh) with
// the game's own pictures: each picture lands in its cell, a locked level
// shows its locked picture, a done level its check mark over the top-right
// corner, and a revealed secret button grows over its placeholder.

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Base/App/PathManager.h"
#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphImage.h"
#include "Base/Gph/GphViewportOrthogonal.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/ShpCoord.h"
#include "Code/Game/GameOptions.h"
#include "Code/Game/KrelApplication.h"
#include "Code/Game/PageScreen1.h"
#include "Code/Game/PageScreen2.h"
#include "Code/Game/PageScreen3.h"
#include "Code/Game/PageScreen4.h"
#include "Code/Game/PageScreen5.h"
#include "Code/Game/PageScreen6.h"
#include "tests/support/TestSupport.h"

namespace {

// Puts the game's pages into chosen states, draws them in a real window and compares the pixels
// read back with the picture files. The test sets up paths, application and view, then builds one
// page after another, moves it on with levelCompleted() or update(), and calls drawFrame() to get
// a Frame. The match and mean helpers load a picture through GphImage and look up its expected
// place with Frame::at(). That lookup holds only while the view keeps one world unit to a pixel
// with the origin at the centre, so the view has to be set before the first frame.
constexpr int kWidth = 800;
constexpr int kHeight = 600;

// The frame read back from the window; the game view shows world x -400 to
// 400 and y -300 to 300, one unit a pixel.
struct Frame {
    // Three bytes a pixel, rows from the bottom up as glReadPixels delivers them, so a larger y is
    // a later row.
    std::vector<unsigned char> rgb = std::vector<unsigned char>(kWidth * kHeight * 3);
    // There is no bounds check: x must lie in -400 up to but not including 400, y likewise in -300
    // to 300. For example (-250, 150) is pixel (150, 450), which starts at byte (450 * 800 + 150)
    // * 3.
    const unsigned char* at(double x, double y) const {
        const int px = static_cast<int>(x + 400.0);
        const int py = static_cast<int>(y + 300.0);
        return &rgb[(static_cast<std::size_t>(py) * kWidth + px) * 3];
    }
};

Frame drawFrame(GphWindow& window, UiWindow& page) {
    window.clear();
    page.draw();
    glFinish();
    Frame frame;
    // Frame::at() counts on rows without padding. Here a row is 2400 bytes, but with a width of
    // 801 the default alignment of 4 would pad each 2403-byte row to 2404.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    // The read has to come before swapBuffers(), because the content of the back buffer is
    // undefined after a swap.
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, frame.rgb.data());
    window.swapBuffers();
    return frame;
}

// The share of the picture's texels, sampled on a grid of about 40 by 40,
// that the frame shows where a picture of width by height units drawn
// centred at (cx, cy) puts them. A shown pixel matches when each channel lies
// within the range of the 3 by 3 texels around its own (filtering may blend
// neighbours).
double pictureMatch(const Frame& frame, const std::string& name, double cx, double cy, double width,
                    double height) {
    // The acquired picture is released only after the loops, since texel() reads straight from its
    // pixel buffer.
    GphImage* image = GphImage::acquire(name, false);
    if (image == nullptr || image->getPixels() == nullptr) {
        ADD_FAILURE() << "no picture " << name;
        return 0.0;
    }
    const int w = static_cast<int>(image->getWidth());
    const int h = static_cast<int>(image->getHeight());
    const int bytes = static_cast<int>(image->getBitsPerPixel() / 8);
    const unsigned char* pixels = image->getPixels();
    auto texel = [&](int u, int v) { return pixels + (static_cast<std::size_t>(v) * w + u) * bytes; };
    int compared = 0;
    int matched = 0;
    // Starting at 1 and stopping before h - 1 keeps the 3 by 3 neighbourhood inside the picture.
    // The step gives about 40 samples each way: 200 texels give step 5 and samples 1, 6 up to 196,
    // while a side under 80 is sampled at each texel.
    for (int v = 1; v < h - 1; v += std::max(1, h / 40)) {
        for (int u = 1; u < w - 1; u += std::max(1, w / 40)) {
            // Maps the texel's centre to the world, scaled if the drawn size differs from the
            // picture's. With 200 texels over 200 units at cx 250, u = 1 gives x = 151.5, which is
            // pixel column 551. Texel row 0 lands at the lowest y, matching the bottom-up frame.
            const double x = cx - width / 2.0 + (u + 0.5) * width / w;
            const double y = cy - height / 2.0 + (v + 0.5) * height / h;
            const unsigned char* shown = frame.at(x, y);
            bool same = true;
            for (int k = 0; k < 3; ++k) {
                int low = 255;
                int high = 0;
                for (int dv = -1; dv <= 1; ++dv) {
                    for (int du = -1; du <= 1; ++du) {
                        // The explicit int is needed because low is an int and the texel an
                        // unsigned char, from which std::min could not deduce one type.
                        low = std::min<int>(low, texel(u + du, v + dv)[k]);
                        high = std::max<int>(high, texel(u + du, v + dv)[k]);
                    }
                }
                // The extra 8 allows for rounding: neighbours between 100 and 120 accept 92 to
                // 128. One channel out of range fails the whole sample.
                same = same && shown[k] >= low - 8 && shown[k] <= high + 8;
            }
            ++compared;
            matched += same ? 1 : 0;
        }
    }
    GphImage::release(image);
    // A picture with no inner texels gives 0 instead of a division by zero, so a check for more
    // than 0.9 fails.
    return compared == 0 ? 0.0 : static_cast<double>(matched) / compared;
}

// The mean colour of a picture, and of a square of the frame.
std::array<double, 3> pictureMean(const std::string& name) {
    std::array<double, 3> mean{};
    GphImage* image = GphImage::acquire(name, false);
    if (image == nullptr || image->getPixels() == nullptr) {
        ADD_FAILURE() << "no picture " << name;
        return mean;
    }
    const std::size_t count = static_cast<std::size_t>(image->getWidth()) * image->getHeight();
    const int bytes = static_cast<int>(image->getBitsPerPixel() / 8);
    for (std::size_t i = 0; i < count; ++i) {
        for (int k = 0; k < 3; ++k) {
            // Dividing each term by the count makes the sum the mean directly, on the 0 to 255
            // scale that frameMean() also uses.
            mean[k] += image->getPixels()[i * bytes + k] / static_cast<double>(count);
        }
    }
    GphImage::release(image);
    return mean;
}

// Averages size by size pixels around the centre, taken at pixel centres: cx = -250 with size 20
// covers columns 140 to 159. The square must lie wholly inside the frame.
std::array<double, 3> frameMean(const Frame& frame, double cx, double cy, int size) {
    std::array<double, 3> mean{};
    for (int dy = 0; dy < size; ++dy) {
        for (int dx = 0; dx < size; ++dx) {
            const unsigned char* p = frame.at(cx - size / 2.0 + dx + 0.5, cy - size / 2.0 + dy + 0.5);
            for (int k = 0; k < 3; ++k) {
                mean[k] += p[k] / static_cast<double>(size * size);
            }
        }
    }
    return mean;
}

// Without pure-black (transparent) texels: the check mark's figure.
double figureMatch(const Frame& frame, const std::string& name, double cx, double cy, double size) {
    // Loaded with the flag set, unlike in the other helpers, because the loop needs a fourth byte,
    // the alpha, to tell figure from background.
    GphImage* image = GphImage::acquire(name, true);
    if (image == nullptr || image->getPixels() == nullptr) {
        ADD_FAILURE() << "no picture " << name;
        return 0.0;
    }
    const int w = static_cast<int>(image->getWidth());
    const int bytes = static_cast<int>(image->getBitsPerPixel() / 8);
    int compared = 0;
    int matched = 0;
    // The width bounds the rows too, and u and v are added to the position unscaled, so the
    // picture must be square and drawn at one texel a unit, with size equal to its width.
    for (int v = 2; v < w - 2; ++v) {
        for (int u = 2; u < w - 2; ++u) {
            const unsigned char* t = image->getPixels() + (static_cast<std::size_t>(v) * w + u) * bytes;
            if (bytes < 4 || t[3] < 255) {
                continue;  // background or soft edge
            }
            const unsigned char* shown = frame.at(cx - size / 2.0 + u + 0.5, cy - size / 2.0 + v + 0.5);
            bool same = true;
            for (int k = 0; k < 3; ++k) {
                // Compares with the one texel only, not its neighbourhood, hence a wider tolerance
                // than the 8 of pictureMatch().
                same = same && std::abs(shown[k] - t[k]) <= 24;
            }
            ++compared;
            matched += same ? 1 : 0;
        }
    }
    GphImage::release(image);
    // Under 20 opaque texels prove nothing and count as no match. A picture without an alpha byte
    // ends here too, as each of its texels is skipped.
    return compared < 20 ? 0.0 : static_cast<double>(matched) / compared;
}

}  // namespace

TEST(PagesGl, PicturesCheckMarksAndTheGrowingSecretAreDrawnWhereTheLayoutPutsThem) {
    TempDir dir;
    LogCapture log;
    GphWindow::setHeadless(false);
    PathManager* paths = PathManager::instance();
    paths->setProductFolder("zuvuvoduded");
    paths->setApplicationDataFolder(dir.path());
    paths->setRoot("./");
    writeFile(GameOptions::path(), "0 1 1 1 \n");
    {
        // The inner block destroys the application before the data folder is reset at the end of
        // the test.
        KrelApplication app;
        // SDL stays up to the end of the process (see the high-score test).
        ASSERT_TRUE(startTestVideo());
        app.init();
        ASSERT_NE(nullptr, app.getWindow());
        // Stops here without a context, since the GL calls in drawFrame() need a current one.
        ASSERT_TRUE(GphWindow::hasGL());
        GphWindow& window = *app.getWindow();
        // The game view, as the game screen sets it.
        auto* view = dynamic_cast<GphViewportOrthogonal*>(window.getViewport());
        ASSERT_NE(nullptr, view);
        // Half of 800 pixels is 400 units, which gives the one unit a pixel that Frame::at()
        // assumes.
        view->setSize(400.0);
        window.getCamera()->setPosition(ShpCoord(0.0, 0.0, 0.0));

        {
            PageScreen1 page(&app, nullptr);
            app.setListener(&page);
            Frame fresh = drawFrame(window, page);
            std::set<int> colours;
            for (std::size_t i = 0; i < fresh.rgb.size(); i += 3) {
                // Packs the three channels into one int so that the set counts distinct colours; a
                // frame of one flat colour would give 1.
                colours.insert(fresh.rgb[i] << 16 | fresh.rgb[i + 1] << 8 | fresh.rgb[i + 2]);
            }
            EXPECT_GT(colours.size(), 16u) << "the frame is blank";
            EXPECT_GT(pictureMatch(fresh, "page1_title.pcx", 0, 276, 400, 40), 0.9);
            EXPECT_GT(pictureMatch(fresh, "page1_objective.pcx", 0, -203, 400, 25), 0.9);
            EXPECT_GT(pictureMatch(fresh, "chapter1_button.pcx", 0, 150, 200, 200), 0.9);
            // Cells are 200 units wide, centred at x -250, 0 and 250 and at y 150 and -75. 1-2 is
            // in the top right one and still locked.
            EXPECT_GT(pictureMatch(fresh, "chapter2_button_disabled.pcx", 250, 150, 200, 200), 0.9);
            EXPECT_GT(pictureMatch(fresh, "chapter0_button.pcx", -250, 150, 200, 200), 0.9);
            // The mark's place is the cell centre plus (85, 80), here (0, 150) to (85, 230). This
            // low match before 1-1 is done shows that the later high one comes from the mark
            // itself.
            EXPECT_LT(figureMatch(fresh, "check_mark2.pcx", 85, 230, 40), 0.5);

            // 1-1 done: its check mark; 1-2 open and hovered: its lit picture.
            page.levelCompleted("level1-1.xml", 1);
            Frame done = drawFrame(window, page);
            EXPECT_GT(figureMatch(done, "check_mark2.pcx", 85, 230, 40), 0.9);
            EXPECT_GT(pictureMatch(done, "chapter2_button_lit.pcx", 250, 150, 200, 200), 0.9);

            // 1-5 left through the secret exit: 1-x grows over the placeholder.
            page.levelCompleted("level1-2.xml", 1);
            page.levelCompleted("level1-5.xml", 2);
            page.update(30);  // 22 by 22
            Frame growing = drawFrame(window, page);
            // The small button shows the whole picture shrunk: its mean colour.
            const std::array<double, 3> shrunk = frameMean(growing, -250, 150, 20);
            const std::array<double, 3> secret = pictureMean("chapter6_button.pcx");
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(secret[k], shrunk[k], 24.0) << k;
            }
            // Outside the small button the placeholder still shows.
            const unsigned char* corner = growing.at(-330, 70);
            GphImage* placeholder = GphImage::acquire("chapter0_button.pcx", false);
            ASSERT_NE(nullptr, placeholder);
            // The offset assumes a picture 200 texels wide with three bytes each. The pointer
            // leads into the picture's own buffer, so the release has to wait until after the
            // comparison.
            const unsigned char* texel = placeholder->getPixels() + (20 * 200 + 20) * 3;
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(texel[k], corner[k], 24);
            }
            GphImage::release(placeholder);
            for (int i = 0; i < 20; ++i) {
                page.update(30);
            }
            Frame grown = drawFrame(window, page);
            EXPECT_GT(pictureMatch(grown, "chapter6_button.pcx", -250, 150, 200, 200), 0.9);
            // Marks of 1-2 and 1-5, from cell centres (250, 150) and (250, -75); leaving 1-5
            // through the secret exit counts as done as well.
            EXPECT_GT(figureMatch(grown, "check_mark2.pcx", 335, 230, 40), 0.9);
            EXPECT_GT(figureMatch(grown, "check_mark2.pcx", 335, 5, 40), 0.9);
            // The page dies at the end of this block, and the application must not keep a pointer
            // to it.
            app.setListener(nullptr);
        }
        {
            // 2-3 left through the secret exit: 2-x at full size at once.
            PageScreen2 page(&app, nullptr);
            page.levelCompleted("level2-3.xml", 2);
            // Drawn without any update() call, so the secret button cannot owe its full size to
            // growing.
            Frame frame = drawFrame(window, page);
            EXPECT_GT(pictureMatch(frame, "page2_title.pcx", 0, 276, 400, 40), 0.9);
            EXPECT_GT(pictureMatch(frame, "chapter2x_button.pcx", -250, 150, 200, 200), 0.9);
            EXPECT_GT(pictureMatch(frame, "chapter21_button.pcx", 0, 150, 200, 200), 0.9);
            EXPECT_GT(figureMatch(frame, "check_mark2.pcx", -165, 5, 40), 0.9);
            EXPECT_GT(pictureMatch(frame, "chapter24_button_lit.pcx", 0, -75, 200, 200), 0.9);
        }
        {
            PageScreen3 page(&app, nullptr);
            Frame frame = drawFrame(window, page);
            EXPECT_GT(pictureMatch(frame, "page3_title.pcx", 0, 276, 400, 40), 0.9);
            // Page 3 is expected to show the objective picture named for page 2, so a change to
            // that picture affects this check too.
            EXPECT_GT(pictureMatch(frame, "page2_objective.pcx", 0, -203, 400, 25), 0.9);
            EXPECT_GT(pictureMatch(frame, "chapter31_button.pcx", -250, 150, 200, 200), 0.9);
            EXPECT_GT(pictureMatch(frame, "chapter36_button_disabled.pcx", 250, -75, 200, 200), 0.9);
            // The locked picture is not the open one.
            EXPECT_LT(pictureMatch(frame, "chapter36_button.pcx", 250, -75, 200, 200), 0.5);
        }
        {
            PageScreen4 page(&app, nullptr);
            // The order matters: 4-5 comes last, and the lit picture expected below is that of
            // 4-6, the level after it.
            for (const char* level : {"level4-2.xml", "level4-5.xml"}) {
                page.levelCompleted(level, 1);
            }
            Frame frame = drawFrame(window, page);
            EXPECT_GT(pictureMatch(frame, "page4_title.pcx", 0, 276, 400, 40), 0.9);
            EXPECT_GT(pictureMatch(frame, "chapter41_button.pcx", -250, 150, 200, 200), 0.9);
            EXPECT_GT(pictureMatch(frame, "chapter42_button.pcx", 0, 150, 200, 200), 0.9);
            EXPECT_GT(figureMatch(frame, "check_mark2.pcx", 85, 230, 40), 0.9);
            EXPECT_GT(pictureMatch(frame, "chapter46_button_lit.pcx", 250, -75, 200, 200), 0.9);
            EXPECT_GT(pictureMatch(frame, "page_next_button.pcx", 340, -261, 80, 40), 0.9);
            EXPECT_GT(pictureMatch(frame, "page_prev_button.pcx", -340, -261, 80, 40), 0.9);
        }
        {
            PageScreen5 page(&app, nullptr);
            page.levelCompleted("level5-1.xml", 1);
            Frame frame = drawFrame(window, page);
            EXPECT_GT(pictureMatch(frame, "page5_title.pcx", 0, 276, 400, 40), 0.9);
            EXPECT_GT(pictureMatch(frame, "page5_objective.pcx", 0, -203, 400, 25), 0.9);
            EXPECT_GT(pictureMatch(frame, "chapter50_button.pcx", -250, 150, 200, 200), 0.9);
            // This page's first cell holds 5-0, so 5-1 is in the middle and 5-2, lit once 5-1 is
            // done, at the top right.
            EXPECT_GT(pictureMatch(frame, "chapter52_button_lit.pcx", 250, 150, 200, 200), 0.9);
            EXPECT_GT(pictureMatch(frame, "chapter55_button_disabled.pcx", 250, -75, 200, 200), 0.9);
        }
        {
            PageScreen6 page(&app, nullptr);
            page.setSummary(&app, true);
            Frame frame = drawFrame(window, page);
            EXPECT_GT(pictureMatch(frame, "page6_title.pcx", 0, 276, 400, 40), 0.9);
            // The wide pictures take 400 by 200 units: this one spans x -75 to 325 to the right of
            // its small picture, and the lower row mirrors that.
            EXPECT_GT(pictureMatch(frame, "summary1.pcx", 125, 150, 400, 200), 0.9);
            EXPECT_GT(pictureMatch(frame, "summarypic1.pcx", -250, 150, 200, 200), 0.9);
            EXPECT_GT(pictureMatch(frame, "summary3.pcx", -125, -75, 400, 200), 0.9);
            EXPECT_GT(pictureMatch(frame, "summarypic2.pcx", 250, -75, 200, 200), 0.9);
        }
    }
    // PathManager is shared by the whole process, so the path of the temporary folder must not
    // stay behind for later tests.
    paths->setApplicationDataFolder("");
}
