// A tile layer drawn with the real OpenGL window (under Xvfb): the opaque and
// blended passes put their tiles where the grid says, over what was drawn
// before, at half alpha under x-ray glasses, and through whichever camera the
// window has at the moment, also after a switch to full screen.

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
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphTexture.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/ShpCoord.h"
#include "Code/Common/Layer.h"
#include "tests/Base/Gph/GphTestPictures.h"
#include "tests/support/TestSupport.h"

namespace {

struct Pixel {
    int r, g, b;
};

class LayerGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(startTestVideo());
        std::filesystem::create_directories(m_dir.path() + "/Textures");
        PathManager::instance()->setRoot(m_dir.path() + "/");
        m_window = GphWindow::create(800, 600, 24, false, true, 1.0, 10000.0, 45.0, 400.0, "", true);
        ASSERT_NE(nullptr, m_window);
        ASSERT_TRUE(GphWindow::hasGL());
        ASSERT_TRUE(writePicture(m_dir.path() + "/Textures/red.bmp", FIF_BMP, 40, 40, 24, [](int, int) {
            return Rgba{255, 0, 0, 255};
        }));
        // Black (transparent) on the left half, green on the right.
        ASSERT_TRUE(writePicture(m_dir.path() + "/Textures/leaf.bmp", FIF_BMP, 40, 40, 24, [](int x, int) {
            return x < 20 ? Rgba{0, 0, 0, 255} : Rgba{0, 255, 0, 255};
        }));
        // Rows from the top: red, leaf, empty / leaf, red, red.
        m_layer = std::make_unique<Layer>(nullptr, 1);
        std::istringstream in(
            "<ROWS> 2 </ROWS> <COLS> 3 </COLS> <IMAGE> 1 red.bmp 0 </IMAGE> <IMAGE> 2 leaf.bmp 1 </IMAGE>"
            " <TILES> 1 2 0 2 1 1 </TILES> </TILE_LAYER>");
        ASSERT_EQ(0, m_layer->read(in));
        const ShpCoord behind(100, 60, -300);
        m_backdrop = std::make_unique<GphRect>(200, 120, &behind, nullptr, false);
        m_backdrop->setColor(0, 0, 1);
    }
    void TearDown() override {
        m_backdrop.reset();
        m_layer.reset();
        delete m_window;
        GphTexture::resetRegistries();
        GphImage::emptyCache();
        PathManager::destroy();
        // SDL stays up: closing the display unloads Mesa's driver, and the
        // leak checker at exit could no longer tell the driver's own blocks.
    }

    // With the camera at (400, 300) window pixel (x, y) shows world point (x, y).
    void drawScene(double cameraX, double cameraY) {
        m_window->getCamera()->setPosition(ShpCoord(cameraX, cameraY, 0));
        m_window->clear();
        m_backdrop->render();
        m_layer->drawOpaqueTiles();
        m_layer->drawBlendedTiles();
    }

    static Pixel readPixel(int x, int y) {
        unsigned char rgba[4] = {0, 0, 0, 0};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return Pixel{rgba[0], rgba[1], rgba[2]};
    }

    static void expectPixel(int x, int y, int r, int g, int b) {
        const Pixel pixel = readPixel(x, y);
        EXPECT_NEAR(r, pixel.r, 2) << "at " << x << ", " << y;
        EXPECT_NEAR(g, pixel.g, 2) << "at " << x << ", " << y;
        EXPECT_NEAR(b, pixel.b, 2) << "at " << x << ", " << y;
    }

    // Every cell of the layer and the ground around it, with the colours of
    // opaque red, of the leaf's green and of what lies behind.
    void expectLayer(int shiftX, int red[3], int green[3]) {
        const int blue[3] = {0, 0, 255};
        const struct {
            int x, y;
            const int* colour;
        } probes[] = {
            {20, 60, red},    {59, 20, red},   {100, 20, red}, {119, 39, red},   // opaque tiles
            {50, 60, blue},   {70, 60, green}, {10, 20, blue}, {30, 20, green},  // leaves
            {100, 60, blue},                                                     // the empty cell
            {150, 100, blue},                                                    // the backdrop
        };
        for (const auto& p : probes) {
            expectPixel(p.x - shiftX, p.y, p.colour[0], p.colour[1], p.colour[2]);
        }
        expectPixel(300 - shiftX, 300, 0, 0, 0);  // nothing drawn there
    }

    TempDir m_dir;
    GphWindow* m_window = nullptr;
    std::unique_ptr<Layer> m_layer;
    std::unique_ptr<GphRect> m_backdrop;
};

TEST_F(LayerGLTest, OpaqueAndBlendedTilesLandOnTheirCells) {
    int red[3] = {255, 0, 0};
    int green[3] = {0, 255, 0};
    drawScene(400, 300);
    expectLayer(0, red, green);
    // The last pass drew the leaves with blending on.
    EXPECT_TRUE(m_window->isBlendingEnabled());

    // The camera moved 20 px to the left: the tiles move 20 px to the right.
    drawScene(380, 300);
    expectLayer(-20, red, green);
}

TEST_F(LayerGLTest, HalfTransparentTilesLetTheBackdropThrough) {
    m_layer->setHalfTransparent(true);
    drawScene(400, 300);
    int red[3] = {128, 0, 127};
    int green[3] = {0, 128, 127};
    expectLayer(0, red, green);

    m_layer->setHalfTransparent(false);
    drawScene(400, 300);
    int fullRed[3] = {255, 0, 0};
    int fullGreen[3] = {0, 255, 0};
    expectLayer(0, fullRed, fullGreen);
}

TEST_F(LayerGLTest, DrawsThroughTheCameraOfAFullScreenSwitch) {
    ASSERT_EQ(0, m_window->toggleFullScreen());
    int red[3] = {255, 0, 0};
    int green[3] = {0, 255, 0};
    // The window made a new camera; the layer takes it where it draws.
    drawScene(400, 300);
    expectLayer(0, red, green);
    ASSERT_EQ(0, m_window->toggleFullScreen());
    drawScene(380, 300);
    expectLayer(-20, red, green);
}

}  // namespace
