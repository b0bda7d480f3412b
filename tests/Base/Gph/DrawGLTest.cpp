// Drawables with the real OpenGL window (run under Xvfb by ./test.sh): what
// they put on screen, read back pixel by pixel, also across a switch to full
// screen and back.

#include <GL/gl.h>
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "Base/App/DamagedData.h"
#include "Base/App/Sprite.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphCone.h"
#include "Base/Gph/GphDisk.h"
#include "Base/Gph/GphImage.h"
#include "Base/Gph/GphLight.h"
#include "Base/Gph/GphPoint.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphSphere.h"
#include "Base/Gph/GphTexture.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/ShpCoord.h"
#include "tests/support/TestSupport.h"

namespace {

struct Pixel {
    int r, g, b;
};

// Writes a one-colour 24-bit BMP picture.
void writePicture(const std::string& path, int width, int height, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* surface =
        SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 24, 0x0000ff, 0x00ff00, 0xff0000, 0);
    ASSERT_NE(nullptr, surface);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, r, g, b));
    ASSERT_EQ(0, SDL_SaveBMP(surface, path.c_str()));
    SDL_FreeSurface(surface);
}

// SDL refusing, once, a mode it had first accepted. On the way it notes
// whether the watched picture still had its OpenGL name, and leaves the
// context as a new one starts: identity projection, another viewport
// rectangle, opaque white.
int g_modeCalls = 0;
unsigned g_watchedName = 0;
bool g_watchedNameAlive = true;

SDL_Surface* refuseFirstMode(int width, int height, int bitsPerPixel, unsigned flags) {
    if (g_modeCalls++ == 0) {
        g_watchedNameAlive = glIsTexture(g_watchedName) == GL_TRUE;
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glViewport(0, 0, 10, 10);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        SDL_SetError("mode refused");
        return nullptr;
    }
    return SDL_SetVideoMode(width, height, bitsPerPixel, flags);
}

class DrawGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(startTestVideo()) << SDL_GetError();
        m_window = GphWindow::create(800, 600, 24, false, true, 1.0, 10000.0, 45.0, 400.0, "", true);
        ASSERT_NE(nullptr, m_window);
        ASSERT_TRUE(GphWindow::hasGL());
        writePicture(m_dir.file("red.bmp"), 16, 16, 255, 0, 0);
    }
    void TearDown() override {
        GphWindow::setVideoModeSetter(nullptr);
        delete m_rect;  // with its picture, while the window is there
        m_rect = nullptr;
        delete m_window;
        GphTexture::resetRegistries();
        GphImage::emptyCache();
        // SDL stays up: closing the display unloads Mesa's driver, and the
        // leak checker at exit could no longer tell the driver's own blocks.
    }

    // A 100 by 100 red rectangle at the centre of the view.
    GphRect* redRectangle() {
        m_texture = new GphAnimatedTexture(m_dir.file("red.bmp"), false, false);
        const ShpCoord centre(0, 0, -5);
        m_rect = new GphRect(100, 100, &centre, m_texture, true);
        return m_rect;
    }

    // Clears, draws the rectangle and returns the pixel at the window centre.
    Pixel drawAndRead(GphRect& rect) {
        m_window->clear();
        EXPECT_EQ(0, rect.render());
        return readPixel(400, 300);
    }

    Pixel readPixel(int x, int y) {
        unsigned char rgba[4] = {0, 0, 0, 0};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return Pixel{rgba[0], rgba[1], rgba[2]};
    }

    static void expectPixel(const Pixel& pixel, int r, int g, int b) {
        EXPECT_NEAR(r, pixel.r, 2);
        EXPECT_NEAR(g, pixel.g, 2);
        EXPECT_NEAR(b, pixel.b, 2);
    }

    TempDir m_dir;
    GphWindow* m_window = nullptr;
    GphAnimatedTexture* m_texture = nullptr;
    GphRect* m_rect = nullptr;
};

TEST_F(DrawGLTest, TexturedRectangleDrawsOpaqueOrBlended) {
    GphRect& rect = *redRectangle();
    expectPixel(drawAndRead(rect), 255, 0, 0);
    EXPECT_FALSE(m_window->isBlendingEnabled());  // a decal picture at full alpha
    expectPixel(readPixel(350, 250), 255, 0, 0);
    expectPixel(readPixel(349, 300), 0, 0, 0);  // just beside it

    rect.setAlpha(0.5f);
    expectPixel(drawAndRead(rect), 128, 0, 0);
    EXPECT_TRUE(m_window->isBlendingEnabled());
    EXPECT_EQ(0.5f, m_window->getCurrentAlpha());

    // Over a blue backdrop the two colours mix.
    const ShpCoord centre(0, 0, -6);
    GphRect backdrop(200, 200, &centre, nullptr, false);
    backdrop.setColor(0, 0, 1);
    m_window->clear();
    backdrop.render();
    EXPECT_EQ(2.0f, m_window->getCurrentAlpha());  // an untextured draw forgets the colour
    rect.render();
    expectPixel(readPixel(400, 300), 128, 0, 127);
    expectPixel(readPixel(320, 300), 0, 0, 255);

    // Split along the other diagonal the picture still covers the square.
    rect.setAlpha(1.0f);
    rect.setAlternateDiagonal(true);
    m_window->clear();
    rect.render();
    for (const auto& corner :
         {std::pair{351, 251}, std::pair{448, 251}, std::pair{351, 348}, std::pair{448, 348}}) {
        expectPixel(readPixel(corner.first, corner.second), 255, 0, 0);
    }

    // Nearly transparent: not drawn at all.
    rect.setAlpha(0.004f);
    expectPixel(drawAndRead(rect), 0, 0, 0);
}

// A picture whose file is missing or damaged is named (DamagedData) and its
// rectangle draws nothing: what lies under it shows, never a white square.
TEST_F(DrawGLTest, APictureThatCannotBeReadDrawsNothing) {
    DamagedData::reset();
    LogCapture log;
    writeFile(m_dir.file("empty.bmp"), "");
    writeFile(m_dir.file("cut.bmp"), "BM\x36\x03");
    writeFile(m_dir.file("junk.bmp"), "no picture at all");
    const ShpCoord under(0, 0, -6);
    GphRect backdrop(200, 200, &under, nullptr, false);
    backdrop.setColor(0, 0, 1);
    for (const char* name : {"missing.bmp", "empty.bmp", "cut.bmp", "junk.bmp"}) {
        SCOPED_TRACE(name);
        GphAnimatedTexture texture(m_dir.file(name), false, false);
        const ShpCoord centre(0, 0, -5);
        GphRect rect(100, 100, &centre, &texture, false);
        m_window->clear();
        backdrop.render();
        EXPECT_EQ(0, rect.render());
        expectPixel(readPixel(400, 300), 0, 0, 255);
    }
    ASSERT_EQ(4u, DamagedData::files().size());
    EXPECT_EQ("missing", DamagedData::files()[0].why);
    EXPECT_EQ("empty", DamagedData::files()[1].why);
    EXPECT_EQ("cut short", DamagedData::files()[2].why);
    EXPECT_EQ("not a picture the game can read", DamagedData::files()[3].why);
    EXPECT_TRUE(log.contains("ERROR! Game data cannot be read: " + m_dir.file("cut.bmp"))) << log.text();
    DamagedData::reset();
}

// The alpha thresholds compare the single-precision alpha with the double
// values 0.005 and 0.995: 0.005f lies just below 0.005, 0.995f just above 0.995.
TEST_F(DrawGLTest, AlphaThresholdsAreComparedInDoublePrecision) {
    GphRect& rect = *redRectangle();
    struct Case {
        float alpha;
        bool drawn;
        bool blended;
    };
    const Case cases[] = {{0.005f, false, false},
                          {0.0051f, true, true},
                          {0.994f, true, true},
                          {0.995f, true, false},
                          {1.0f, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alpha);
        m_window->disableBlending();
        m_window->setCurrentAlpha(2.0f);  // a drawn rectangle passes its alpha
        rect.setAlpha(c.alpha);
        drawAndRead(rect);
        EXPECT_EQ(c.drawn, m_window->getCurrentAlpha() == c.alpha);
        EXPECT_EQ(c.blended, m_window->isBlendingEnabled());
    }
}

TEST_F(DrawGLTest, ModulatedPictureAlwaysBlends) {
    GphRect& rect = *redRectangle();
    m_texture->getCurrentTexture()->setMode(GL_MODULATE);
    rect.setColor(1, 1, 1);
    expectPixel(drawAndRead(rect), 255, 0, 0);
    EXPECT_TRUE(m_window->isBlendingEnabled());
}

TEST_F(DrawGLTest, CornerColoursTintTheRectangle) {
    const ShpCoord centre(0, 0, -5);
    GphRect rect(100, 100, &centre, nullptr, false);
    rect.setColor(0, 1, 0);
    expectPixel(drawAndRead(rect), 0, 255, 0);
    GphRect culled(100, 100, nullptr, nullptr, false);
    culled.setPosition(ShpCoord(500, 0, -5));
    culled.setColor(1, 1, 1);
    m_window->clear();
    culled.render();  // out of view: nothing drawn, no colour passed
    expectPixel(readPixel(799, 300), 0, 0, 0);
}

// A cut top leaves the rectangle's top undrawn and shows the lower part of
// its picture where it was: a picture red below, green above, 100 px high at
// the view's middle (rows 250 to 349).
TEST_F(DrawGLTest, ACutTopShowsTheLowerPartOfThePictureInPlace) {
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 16, 16, 24, 0x0000ff, 0x00ff00, 0xff0000, 0);
    ASSERT_NE(nullptr, surface);
    SDL_Rect top = {0, 0, 16, 8};
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 0, 0));
    SDL_FillRect(surface, &top, SDL_MapRGB(surface->format, 0, 255, 0));
    ASSERT_EQ(0, SDL_SaveBMP(surface, m_dir.file("halves.bmp").c_str()));
    SDL_FreeSurface(surface);
    m_texture = new GphAnimatedTexture(m_dir.file("halves.bmp"), false, false);
    const ShpCoord centre(0, 0, -5);
    m_rect = new GphRect(100, 100, &centre, m_texture, true);
    GphRect& rect = *m_rect;
    struct Case {
        double cut;
        int row;  // a pixel row to read at the view's middle column
        Pixel seen;
    };
    const Case cases[] = {
        {0, 345, {0, 255, 0}},  {0, 255, {255, 0, 0}},  {25, 330, {0, 0, 0}},  // cut away
        {25, 320, {0, 255, 0}}, {25, 290, {255, 0, 0}}, {50, 305, {0, 0, 0}},  // the green half gone
        {50, 295, {255, 0, 0}}, {80, 260, {255, 0, 0}}, {80, 275, {0, 0, 0}},
        {100, 260, {0, 0, 0}},  {150, 260, {0, 0, 0}},  // all of it cut
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cut) + " at row " + std::to_string(c.row));
        rect.setTopCut(c.cut);
        m_window->clear();
        EXPECT_EQ(0, rect.render());
        expectPixel(readPixel(400, c.row), c.seen.r, c.seen.g, c.seen.b);
    }
    EXPECT_EQ(100.0, rect.getWidth());  // the box is not changed
}

TEST_F(DrawGLTest, FullScreenAndBackKeepsPicturesAndColour) {
    GphRect& rect = *redRectangle();
    rect.setAlpha(0.5f);
    expectPixel(drawAndRead(rect), 128, 0, 0);
    // A new video mode may come with a new OpenGL context, whose colour is
    // opaque white (SDL on X11 keeps the old context; this stands in for it).
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);

    ASSERT_EQ(0, m_window->toggleFullScreen());
    EXPECT_TRUE(m_window->isFullScreen());
    EXPECT_EQ(m_window->getCamera(), GphObject::getCamera());
    EXPECT_FALSE(m_window->isBlendingEnabled());
    EXPECT_FALSE(m_window->isTexturingEnabled());
    // Same alpha as before the switch: the rectangle passes no colour, so
    // the new context must have been given the current one.
    EXPECT_EQ(0.5f, m_window->getCurrentAlpha());
    EXPECT_EQ(0u, GphTexture::getLastBoundId());
    expectPixel(drawAndRead(rect), 128, 0, 0);
    EXPECT_EQ(GL_TRUE, glIsTexture(m_texture->getCurrentTexture()->getGLId()));

    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    ASSERT_EQ(0, m_window->toggleFullScreen());
    EXPECT_FALSE(m_window->isFullScreen());
    expectPixel(drawAndRead(rect), 128, 0, 0);
    rect.setAlpha(1.0f);
    expectPixel(drawAndRead(rect), 255, 0, 0);
    EXPECT_NE(0u, m_texture->getCurrentTexture()->getGLId());
}

TEST_F(DrawGLTest, ModeRestoredAfterAFailedSwitchKeepsPictures) {
    GphRect& rect = *redRectangle();
    rect.setAlpha(0.5f);
    expectPixel(drawAndRead(rect), 128, 0, 0);
    GphCamera* camera = m_window->getCamera();
    g_modeCalls = 0;
    g_watchedName = m_texture->getCurrentTexture()->getGLId();
    g_watchedNameAlive = true;
    GphWindow::setVideoModeSetter(&refuseFirstMode);
    LogCapture log;
    EXPECT_EQ(-1, m_window->toggleFullScreen());
    GphWindow::setVideoModeSetter(nullptr);
    EXPECT_EQ(2, g_modeCalls);
    // Every picture's OpenGL name was given back before the mode was tried.
    EXPECT_FALSE(g_watchedNameAlive);
    EXPECT_TRUE(log.contains("SDL returned error: mode refused"));
    EXPECT_TRUE(log.contains("Video mode restored after a failed switch"));
    EXPECT_FALSE(m_window->isFullScreen());
    // Told that nothing changed, the caller may keep the camera it holds.
    EXPECT_EQ(camera, m_window->getCamera());
    EXPECT_EQ(camera, GphObject::getCamera());
    EXPECT_EQ(0u, GphTexture::getLastBoundId());
    EXPECT_EQ(GL_TRUE, glIsTexture(m_texture->getCurrentTexture()->getGLId()));
    // Same alpha as before: the colour was given to OpenGL again.
    expectPixel(drawAndRead(rect), 128, 0, 0);
    rect.setAlpha(1.0f);
    expectPixel(drawAndRead(rect), 255, 0, 0);
    expectPixel(readPixel(349, 300), 0, 0, 0);  // the projection is back as well
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(800, viewport[2]);
    EXPECT_EQ(600, viewport[3]);
}

TEST_F(DrawGLTest, AfterASwitchRectanglesAreCulledAgainstTheNewCamera) {
    GphRect& rect = *redRectangle();  // at the origin
    const ShpCoord aside(1000, 0, -5);
    GphRect away(100, 100, &aside, nullptr, false);
    away.setColor(0, 1, 0);
    m_window->getCamera()->setPosition(ShpCoord(1000, 0, 0));
    EXPECT_TRUE(away.isVisible());
    EXPECT_FALSE(rect.isVisible());

    ASSERT_EQ(0, m_window->toggleFullScreen());
    // The new camera starts at the origin; the drawables see through it.
    ASSERT_EQ(m_window->getCamera(), GphObject::getCamera());
    EXPECT_EQ(0.0, GphObject::getCamera()->getPosition()->x());
    EXPECT_FALSE(away.isVisible());
    EXPECT_TRUE(rect.isVisible());
    m_window->clear();
    EXPECT_EQ(0, away.render());
    expectPixel(readPixel(400, 300), 0, 0, 0);
    expectPixel(drawAndRead(rect), 255, 0, 0);

    GphObject::getCamera()->setPosition(ShpCoord(1000, 0, 0));
    EXPECT_TRUE(away.isVisible());
    m_window->clear();
    EXPECT_EQ(0, away.render());
    expectPixel(readPixel(400, 300), 0, 255, 0);
    ASSERT_EQ(0, m_window->toggleFullScreen());
    EXPECT_FALSE(m_window->isFullScreen());
}

TEST_F(DrawGLTest, SpriteDrawsItsRectangleOnItsBox) {
    GphRect& rect = *redRectangle();
    Sprite sprite;
    sprite.setGraphic(&rect);
    sprite.setAnchor(SpriteAnchorBottomLeft);
    sprite.setSize(20, 40, false);
    sprite.setPosition(0, 0, -5);  // box 0..40 x 0..20, window pixels 400..439 x 300..319
    m_window->clear();
    sprite.draw();
    expectPixel(readPixel(400, 300), 255, 0, 0);
    expectPixel(readPixel(439, 319), 255, 0, 0);
    expectPixel(readPixel(440, 300), 0, 0, 0);
    expectPixel(readPixel(400, 320), 0, 0, 0);
    expectPixel(readPixel(399, 300), 0, 0, 0);
}

TEST_F(DrawGLTest, ShapesAndPointsDrawWhereTheyStand) {
    const float green[3] = {0, 1, 0};
    const ShpCoord centre(0.5, 0.5, -5);
    GphPoint point(&centre, green, nullptr, false);
    m_window->clear();
    EXPECT_EQ(0, point.render());
    expectPixel(readPixel(400, 300), 0, 255, 0);
    EXPECT_EQ(1.0f, m_window->getCurrentAlpha());

    // A quarter ring: counter-clockwise from +x, seen from both sides.
    const ShpCoord right(100, 0, -5);
    GphDisk quarter(40, 10, 4, 1, 0, 90, &right, nullptr, false);
    m_window->clear();
    glColor4f(1, 1, 1, 1);
    m_window->setCurrentAlpha(1.0f);
    EXPECT_EQ(0, quarter.render());
    expectPixel(readPixel(525, 325), 255, 255, 255);
    expectPixel(readPixel(475, 325), 0, 0, 0);
    expectPixel(readPixel(525, 275), 0, 0, 0);
    quarter.setOrientation(180, 1, 0, 0);  // turned over: still drawn
    m_window->clear();
    quarter.render();
    expectPixel(readPixel(525, 275), 255, 255, 255);

    const ShpCoord deeper(0, 0, -100);  // the whole ball in front of the near plane
    GphSphere sphere(30, 16, 16, &deeper, nullptr, false);
    sphere.setAlpha(0.004f);
    m_window->clear();
    EXPECT_EQ(0, sphere.render());
    expectPixel(readPixel(400, 300), 0, 0, 0);
    sphere.setAlpha(0.5f);
    EXPECT_EQ(0, sphere.render());
    expectPixel(readPixel(400, 300), 128, 128, 128);
    EXPECT_FALSE(m_window->isBlendingEnabled());  // switched off again afterwards

    GphCone cone(10, 20, 30, 8, 1, &centre, nullptr, false);
    m_window->enableBlending();
    EXPECT_EQ(0, cone.render());
    EXPECT_TRUE(m_window->isBlendingEnabled());  // full alpha leaves blending alone
}

TEST_F(DrawGLTest, LightsSwitchTheirOpenGLLight) {
    const ShpCoord at(0, 0, 100);
    const float diffuse[4] = {1, 0.5f, 0.25f, 1};
    GphLight lamp(&at, GL_LIGHT1, nullptr, nullptr, diffuse, nullptr, nullptr, 0, 0);
    EXPECT_EQ(0, lamp.render());
    EXPECT_EQ(GL_TRUE, glIsEnabled(GL_LIGHT1));
    float value[4] = {0, 0, 0, 0};
    glGetLightfv(GL_LIGHT1, GL_DIFFUSE, value);
    EXPECT_EQ(0.5f, value[1]);
    lamp.deactivate();
    lamp.render();
    EXPECT_EQ(GL_FALSE, glIsEnabled(GL_LIGHT1));

    const float ambient[4] = {0.1f, 0.2f, 0.3f, 1};
    GphLight global(nullptr, GL_LIGHT2, nullptr, ambient, nullptr, nullptr, nullptr, -1, -1);
    global.render();
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, value);
    EXPECT_FLOAT_EQ(0.3f, value[2]);
    EXPECT_EQ(GL_FALSE, glIsEnabled(GL_LIGHT2));
    global.deactivate();
    global.render();  // an inactive ambient light does nothing
}

// A window larger than the display (the test display is 1024 by 768) cannot
// go full screen: the switch is refused before any picture is given up.
TEST(FullScreenRefusedTest, ModeTheDisplayCannotShowChangesNothing) {
    ASSERT_TRUE(startTestVideo()) << SDL_GetError();
    GphWindow* window = GphWindow::create(1600, 1200, 24, false, true, 1.0, 10000.0, 45.0, 400.0, "", true);
    ASSERT_NE(nullptr, window);
    TempDir dir;
    writePicture(dir.file("red.bmp"), 16, 16, 255, 0, 0);
    {
        GphAnimatedTexture* texture = new GphAnimatedTexture(dir.file("red.bmp"), false, false);
        const ShpCoord centre(0, 0, -5);
        GphRect rect(100, 100, &centre, texture, true);
        const unsigned name = texture->getCurrentTexture()->getGLId();
        GphCamera* camera = window->getCamera();
        LogCapture log;
        EXPECT_EQ(-1, window->toggleFullScreen());
        EXPECT_TRUE(log.contains("ERROR! Failed to set video mode!"));
        EXPECT_TRUE(log.contains("nothing was changed"));
        EXPECT_FALSE(window->isFullScreen());
        EXPECT_EQ(camera, window->getCamera());
        EXPECT_EQ(name, texture->getCurrentTexture()->getGLId());
        EXPECT_EQ(GL_TRUE, glIsTexture(name));
        window->clear();
        rect.render();
        unsigned char rgba[4] = {0, 0, 0, 0};
        glReadPixels(800, 600, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        EXPECT_EQ(255, rgba[0]);
        EXPECT_EQ(0, rgba[1]);
    }
    delete window;
    GphTexture::resetRegistries();
    GphImage::emptyCache();
}

// The colour of a pixel of an SDL surface as 0xRRGGBB, y from the top.
int surfaceColour(SDL_Surface* surface, int x, int y) {
    SDL_LockSurface(surface);
    const Uint8* p =
        static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * surface->format->BytesPerPixel;
    Uint32 value = 0;
    for (int i = 0; i < surface->format->BytesPerPixel; ++i) {
        value |= static_cast<Uint32>(p[i]) << (8 * i);
    }
    SDL_UnlockSurface(surface);
    Uint8 r, g, b;
    SDL_GetRGB(value, surface->format, &r, &g, &b);
    return (r << 16) | (g << 8) | b;
}

// The mode without OpenGL: rectangles are filled or blitted on the SDL
// screen surface, y counted from the top.
TEST(DrawSurfaceTest, UntexturedRectangleFillsWholePixels) {
    ASSERT_TRUE(startTestVideo()) << SDL_GetError();
    GphWindow* window = GphWindow::create(800, 600, 24, false, true, 1.0, 10000.0, 45.0, 400.0, "", false);
    ASSERT_NE(nullptr, window);
    ASSERT_EQ(nullptr, GphObject::getCamera());
    SDL_Surface* screen = window->getScreen();
    ASSERT_NE(nullptr, screen);
    window->clear();
    const ShpCoord at(100.9, 50.5, 0);
    GphRect rect(10.7, 5.2, &at, nullptr, false);
    rect.setColor(1, 0, 0);
    EXPECT_TRUE(rect.isVisible());
    EXPECT_EQ(0, rect.render());
    auto red = [screen](int x, int y) { return surfaceColour(screen, x, y) == 0xff0000; };
    EXPECT_TRUE(red(95, 546));
    EXPECT_TRUE(red(104, 550));
    EXPECT_FALSE(red(105, 546));
    EXPECT_FALSE(red(95, 551));
    EXPECT_FALSE(red(94, 546));
    EXPECT_FALSE(red(95, 545));
    // Outside the window: not visible.
    rect.setPosition(ShpCoord(-6, 300, 0));
    EXPECT_FALSE(rect.isVisible());

    // A picture cell counts y from the picture's bottom row: the lower-left
    // pixel of a picture with a red top row and a blue bottom row is blue.
    TempDir dir;
    SDL_Surface* picture = SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 2, 24, 0x0000ff, 0x00ff00, 0xff0000, 0);
    ASSERT_NE(nullptr, picture);
    SDL_Rect row{0, 0, 2, 1};
    SDL_FillRect(picture, &row, SDL_MapRGB(picture->format, 255, 0, 0));
    row.y = 1;
    SDL_FillRect(picture, &row, SDL_MapRGB(picture->format, 0, 0, 255));
    ASSERT_EQ(0, SDL_SaveBMP(picture, dir.file("rows.bmp").c_str()));
    SDL_FreeSurface(picture);
    {
        const ShpCoord cell(10.5, 589.5, 0);  // top-left corner at window pixel (10, 10)
        GphRect blue(1, 1, &cell, new GphAnimatedTexture(dir.file("rows.bmp"), false, 0, 0, 1, 1, false),
                     true);
        const ShpCoord top(20.5, 589.5, 0);
        GphRect redCell(1, 1, &top, new GphAnimatedTexture(dir.file("rows.bmp"), false, 1, 1, 1, 1, false),
                        true);
        window->clear();
        blue.render();
        redCell.render();
        EXPECT_EQ(0x0000ff, surfaceColour(screen, 10, 10));
        EXPECT_EQ(0, surfaceColour(screen, 11, 10));
        EXPECT_EQ(0xff0000, surfaceColour(screen, 20, 10));
    }
    GphImage::emptyCache();
    delete window;
}

}  // namespace
