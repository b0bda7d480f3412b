// A small map read from level text and drawn with the real OpenGL window
// (under Xvfb): its backdrop, decor layers, tile layers, background object
// and the player cover one another in depth order, read back pixel by pixel.
// The test writes every picture into a resource root of its own.

#include <FreeImage.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "Base/App/PathManager.h"
#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphImage.h"
#include "Base/Gph/GphTexture.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/ShpCoord.h"
#include "Code/Common/Level.h"
#include "Code/Common/LevelListener.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Player.h"
#include "tests/Base/Gph/GphTestPictures.h"
#include "tests/support/TestSupport.h"

namespace {

class QuietListener : public LevelListener {
public:
    void levelCompleted(const std::string& /*fileName*/, int /*exitCode*/) override {}
    void playerDied() override {}
    void setObjective(const std::string& /*picture*/) override {}
    void treasureFound() override {}
};

struct Colour {
    std::uint8_t r, g, b;
};

constexpr Colour blue{0, 0, 255};
constexpr Colour green{0, 255, 0};
constexpr Colour grey{128, 128, 128};
constexpr Colour yellow{255, 255, 0};
constexpr Colour red{255, 0, 0};
constexpr Colour orange{255, 128, 0};
constexpr Colour cyan{0, 255, 255};
constexpr Colour magenta{255, 0, 255};

// A tile layer of the 800 by 600 map (15 rows of 20 tiles); cell(row, col)
// gives the image id of each cell, 0 for none. Rows are listed from the top.
template <class Cell>
std::string tiles(const char* element, const char* picture, Cell cell) {
    std::ostringstream text;
    text << element << " <TILE_LAYER> <ROWS> 15 </ROWS> <COLS> 20 </COLS> <IMAGE> 1 " << picture
         << " 0 </IMAGE> <TILES>";
    for (int row = 14; row >= 0; --row) {
        for (int col = 0; col < 20; ++col) {
            text << ' ' << cell(row, col);
        }
    }
    text << " </TILES> </TILE_LAYER> </" << (element + 1) << '\n';
    return text.str();
}

class MapDrawGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(startTestVideo());
        std::filesystem::create_directories(m_dir.path() + "/Textures");
        std::filesystem::create_directories(m_dir.path() + "/Levels");
        PathManager::instance()->setRoot(m_dir.path() + "/");
        m_window = GphWindow::create(800, 600, 24, false, true, 1.0, 10000.0, 45.0, 400.0, "", true);
        ASSERT_NE(nullptr, m_window);
        ASSERT_TRUE(GphWindow::hasGL());
        picture("backdrop.bmp", 64, 64, blue);
        picture("decor.bmp", 64, 64, green);
        picture("grey.bmp", 40, 40, grey);
        picture("yellow.bmp", 64, 64, yellow);
        picture("red.bmp", 40, 40, red);
        picture("orange.bmp", 64, 64, orange);
        picture("cyan.bmp", 64, 64, cyan);
        // The hero standing, facing right.
        ASSERT_TRUE(writePcx(m_dir.path() + "/Textures/krel_faceright.pcx", 100, 100, [](int, int) {
            return Rgba{magenta.r, magenta.g, magenta.b, 255};
        }));
        m_player = std::make_unique<Player>();
        m_level = std::make_unique<Level>(&m_listener, m_player.get());
    }
    void TearDown() override {
        m_level.reset();
        m_player.reset();
        delete m_window;
        GphTexture::resetRegistries();
        GphImage::emptyCache();
        PathManager::destroy();
        // SDL stays up: closing the display unloads Mesa's driver, and the
        // leak checker at exit could no longer tell the driver's own blocks.
    }

    void picture(const std::string& name, int width, int height, Colour colour) {
        ASSERT_TRUE(
            writePicture(m_dir.path() + "/Textures/" + name, FIF_BMP, width, height, 24, [=](int, int) {
                return Rgba{colour.r, colour.g, colour.b, 255};
            }));
    }

    static Colour readPixel(int x, int y) {
        unsigned char rgba[4] = {0, 0, 0, 0};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return Colour{rgba[0], rgba[1], rgba[2]};
    }

    static void expectPixel(int x, int y, Colour expected, const char* what) {
        const Colour pixel = readPixel(x, y);
        EXPECT_NEAR(expected.r, pixel.r, 2) << what << " at " << x << ", " << y;
        EXPECT_NEAR(expected.g, pixel.g, 2) << what << " at " << x << ", " << y;
        EXPECT_NEAR(expected.b, pixel.b, 2) << what << " at " << x << ", " << y;
    }

    TempDir m_dir;
    GphWindow* m_window = nullptr;
    QuietListener m_listener;
    std::unique_ptr<Player> m_player;
    std::unique_ptr<Level> m_level;
};

TEST_F(MapDrawGLTest, LayersAndThePlayerCoverOneAnotherInDepthOrder) {
    const std::string level =
        "<LEVEL>\n<INITIAL_MAP> 1 </INITIAL_MAP>\n<MAP>\n"
        "<MAP_ID> 1 </MAP_ID> <MAP_WIDTH> 800 </MAP_WIDTH> <MAP_HEIGHT> 600 </MAP_HEIGHT> "
        "<GRAVITY> 1800 </GRAVITY>\n"
        "<IMAGE> 1 backdrop.bmp 0 </IMAGE> <IMAGE> 2 decor.bmp 0 </IMAGE> <IMAGE> 3 yellow.bmp 0 </IMAGE>\n"
        "<IMAGE> 4 orange.bmp 0 </IMAGE> <IMAGE> 5 cyan.bmp 0 </IMAGE>\n"
        // Listed nearest first, so that only the drawing puts them in order.
        "<LAYER9_OBJECT> 630 400 100 100 5 </LAYER9_OBJECT>\n"
        "<LAYER8_OBJECT> 600 400 100 100 4 </LAYER8_OBJECT>\n" +
        tiles("<FOREGROUND_TILES>", "red.bmp",
              [](int row, int col) { return row == 3 && col == 10 ? 1 : 0; }) +
        "<BACKGROUND_OBJECT> 400 130 200 40 3 </BACKGROUND_OBJECT>\n" +
        tiles("<BACKGROUND_TILES>", "grey.bmp", [](int row, int) { return row <= 1 ? 1 : 0; }) +
        "<LAYER1_OBJECT> 100 60 100 100 2 </LAYER1_OBJECT>\n"
        "<BACKDROP> 400 300 800 600 1 </BACKDROP>\n"
        "</MAP>\n</LEVEL>\n";
    writeFile(m_dir.path() + "/Levels/draw.xml", level);
    ASSERT_EQ(0, m_level->read("draw.xml", false, false));
    Map* map = m_level->getCurrentMap();
    ASSERT_NE(nullptr, map);
    m_player->setPosition(400, 80, -41);
    // Window pixel (x, y) shows world point (x, y).
    m_window->getCamera()->setPosition(ShpCoord(400, 300, 0));
    m_window->clear();
    map->draw();

    expectPixel(50, 550, blue, "the backdrop");
    expectPixel(700, 200, blue, "the backdrop");
    expectPixel(100, 100, green, "decor layer 1 over the backdrop");
    expectPixel(100, 40, grey, "background tiles over decor layer 1");
    expectPixel(600, 40, grey, "background tiles over the backdrop");
    expectPixel(320, 130, yellow, "the background object");
    expectPixel(470, 130, yellow, "the background object");
    expectPixel(380, 130, magenta, "the player over the background object");
    expectPixel(400, 170, magenta, "the player over the backdrop");
    expectPixel(420, 140, red, "a foreground tile over the player");
    expectPixel(560, 400, orange, "decor layer 8");
    expectPixel(620, 400, cyan, "decor layer 9 over layer 8");
    expectPixel(670, 400, cyan, "decor layer 9");
    EXPECT_TRUE(map->hasBeenDrawn());
}

}  // namespace
