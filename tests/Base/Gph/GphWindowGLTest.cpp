// Tests with the real OpenGL window (run under Xvfb by ./test.sh).

#include <FreeImage.h>
#include <GL/gl.h>
#include <SDL/SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <thread>
#include <vector>

#include "Base/App/DamagedData.h"
#include "Base/App/Log.h"
#include "Base/App/PathManager.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphImage.h"
#include "Base/Gph/GphTexture.h"
#include "Base/Gph/GphViewportOrthogonal.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/ShpCoord.h"
#include "tests/Base/Gph/GphTestPictures.h"
#include "tests/support/PointerGrab.h"
#include "tests/support/TestSupport.h"

namespace {

// 10 x 6 (rows not a multiple of 4 bytes), every pixel its own colour.
Rgba patternPixel(int x, int yTop) {
    return Rgba{static_cast<std::uint8_t>(20 + x * 20), static_cast<std::uint8_t>(30 + yTop * 40), 100, 255};
}

class GphWindowGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(startTestVideo()) << SDL_GetError();
        std::filesystem::create_directories(m_dir.path() + "/Textures");
        PathManager::instance()->setRoot(m_dir.path() + "/");
        m_window = GphWindow::create(800, 600, 24, false, true, 1.0, 10000.0, 45.0, 400.0, "", true);
        ASSERT_NE(m_window, nullptr);
        ASSERT_TRUE(GphWindow::hasGL());
        ASSERT_TRUE(writePicture(texture("pattern.bmp"), FIF_BMP, 10, 6, 24, patternPixel));
        ASSERT_TRUE(writePicture(texture("green.png"), FIF_PNG, 3, 3, 24, [](int, int) {
            return Rgba{0, 255, 0, 255};
        }));
    }
    void TearDown() override {
        delete m_window;
        GphTexture::resetRegistries();
        GphImage::emptyCache();
        PathManager::destroy();
        // SDL stays up: closing it unloads the GL driver, whose leaks then
        // cannot be told apart by the leak checker.
    }
    std::string texture(const std::string& name) const { return m_dir.path() + "/Textures/" + name; }

    // Draws the texture 1:1 with its lower-left corner at window pixel (px, py).
    void draw(GphTexture& t, int px, int py) {
        t.setMinFilter(GL_NEAREST);
        t.setMagFilter(GL_NEAREST);
        m_window->enableTexturing();
        t.bind();
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        const float x0 = static_cast<float>(px - 400);
        const float y0 = static_cast<float>(py - 300);
        const float x1 = x0 + static_cast<float>(t.getWidth());
        const float y1 = y0 + static_cast<float>(t.getHeight());
        glBegin(GL_QUADS);
        glTexCoord2f(t.getTexLeft(), t.getTexBottom());
        glVertex3f(x0, y0, -5.0f);
        glTexCoord2f(t.getTexRight(), t.getTexBottom());
        glVertex3f(x1, y0, -5.0f);
        glTexCoord2f(t.getTexRight(), t.getTexTop());
        glVertex3f(x1, y1, -5.0f);
        glTexCoord2f(t.getTexLeft(), t.getTexTop());
        glVertex3f(x0, y1, -5.0f);
        glEnd();
    }
    // The colour at window pixel (px, py), y from the bottom.
    Rgba readPixel(int px, int py) {
        unsigned char rgba[4] = {0, 0, 0, 0};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(px, py, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return Rgba{rgba[0], rgba[1], rgba[2], 255};
    }
    // Checks a drawn region: window pixel (px + i, py + j) shows picture
    // pixel (x + i, row y + j from the bottom) of the 10 x 6 pattern.
    void expectRegion(int px, int py, int x, int y, int w, int h) {
        for (int j = 0; j < h; ++j) {
            for (int i = 0; i < w; ++i) {
                EXPECT_EQ(readPixel(px + i, py + j), patternPixel(x + i, 5 - (y + j)))
                    << "pixel " << i << "," << j;
            }
        }
    }

    TempDir m_dir;
    GphWindow* m_window = nullptr;
};

TEST_F(GphWindowGLTest, WindowOpensAt800By600WithOrthographicView) {
    ASSERT_NE(m_window->getScreen(), nullptr);
    EXPECT_EQ(m_window->getScreen()->w, 800);
    EXPECT_EQ(m_window->getScreen()->h, 600);
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 800);
    EXPECT_EQ(viewport[3], 600);
    auto* ortho = dynamic_cast<GphViewportOrthogonal*>(m_window->getViewport());
    ASSERT_NE(ortho, nullptr);
    EXPECT_EQ(ortho->getLeft(), -400.0);
    EXPECT_EQ(ortho->getTop(), 300.0);
    m_window->setCaption("Krel Morvish: Nightvane!");
    char* caption = nullptr;
    SDL_WM_GetCaption(&caption, nullptr);
    ASSERT_NE(caption, nullptr);
    EXPECT_STREQ(caption, "Krel Morvish: Nightvane!");

    // The switches issue their calls on a change only.
    m_window->enableBlending();
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    m_window->disableBlending();
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    m_window->enableDepthTest();
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    glDisable(GL_DEPTH_TEST);
    m_window->enableDepthTest();
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    m_window->disableDepthTest();
    m_window->swapBuffers();
}

TEST_F(GphWindowGLTest, PictureAndRegionDrawInTheRightPlace) {
    GphTexture whole("pattern.bmp", false, false);
    GphTexture region("pattern.bmp", false, 2, 1, 4, 3, false);
    // The pixels were uploaded and dropped.
    EXPECT_EQ(whole.getImage()->peekPixels(), nullptr);
    m_window->clear();
    draw(whole, 100, 100);
    draw(region, 300, 200);
    expectRegion(100, 100, 0, 0, 10, 6);
    expectRegion(300, 200, 2, 1, 4, 3);
    EXPECT_EQ(readPixel(99, 100), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GphWindowGLTest, TexturesSurviveReleaseAndRecreate) {
    GphAnimatedTexture animation;
    animation.addFrame("pattern.bmp", false, 0, 0, 5, 3, false);
    animation.addFrame("pattern.bmp", false, 5, 3, 5, 3, false);
    GphTexture green("green.png", false, false);
    GphTexture* first = animation.getFrames().at(0);
    GphTexture* second = animation.getFrames().at(1);
    const unsigned oldName = first->getGLId();
    ASSERT_EQ(GphTexture::getIdReferenceCount(oldName), 2);

    GphTexture::releaseAll();
    EXPECT_FALSE(glIsTexture(oldName));
    GphTexture::recreateAll();
    const unsigned newName = first->getGLId();
    EXPECT_TRUE(glIsTexture(newName));
    EXPECT_EQ(second->getGLId(), newName);
    EXPECT_EQ(GphTexture::getIdReferenceCount(newName), 2);
    EXPECT_EQ(GphTexture::getIdForImage(first->getImage()), newName);
    EXPECT_NE(green.getGLId(), newName);

    m_window->clear();
    draw(*first, 10, 10);
    draw(*second, 50, 50);
    draw(green, 100, 100);
    expectRegion(10, 10, 0, 0, 5, 3);
    expectRegion(50, 50, 5, 3, 5, 3);
    EXPECT_EQ(readPixel(101, 101), (Rgba{0, 255, 0, 255}));
}

// A texture whose record broke after its picture holds the image but no
// OpenGL name. Rebuilding the names must not hand it the shared name without
// counting it: deleting it later would delete the name the others still use.
TEST_F(GphWindowGLTest, TextureWithoutANameStaysWithoutOneAcrossARebuild) {
    GphTexture named("pattern.bmp", false, false);
    auto* broken = new GphTexture();
    std::istringstream record("<IMAGE> <FILENAME> " + texture("pattern.bmp") +
                              " </FILENAME> <TRANSPARENCY> 0 </TRANSPARENCY> </IMAGE> <BOGUS> </TEXTURE>");
    {
        LogCapture log;
        ASSERT_EQ(broken->read(record), -1);
    }
    ASSERT_EQ(broken->getImage(), named.getImage());
    ASSERT_EQ(broken->getGLId(), 0u);

    GphTexture::releaseAll();
    GphTexture::recreateAll();
    const unsigned name = named.getGLId();
    EXPECT_EQ(broken->getGLId(), 0u);
    EXPECT_EQ(GphTexture::getIdReferenceCount(name), 1);
    delete broken;
    EXPECT_EQ(GphTexture::getIdReferenceCount(name), 1);
    EXPECT_TRUE(glIsTexture(name));
    m_window->clear();
    draw(named, 20, 20);
    expectRegion(20, 20, 0, 0, 10, 6);
}

TEST_F(GphWindowGLTest, TexturesSurviveANewContext) {
    GphTexture first("pattern.bmp", false, 0, 0, 5, 3, false);
    GphTexture second("pattern.bmp", false, 5, 3, 5, 3, false);
    GphTexture green("green.png", false, false);
    first.bind();
    if (m_window->toggleFullScreen() != 0) {
        GTEST_SKIP() << "no full-screen mode here";
    }
    ASSERT_EQ(m_window->toggleFullScreen(), 0);
    EXPECT_FALSE(m_window->isFullScreen());
    EXPECT_FALSE(m_window->isTexturingEnabled());
    EXPECT_EQ(GphTexture::getIdReferenceCount(first.getGLId()), 2);
    EXPECT_EQ(second.getGLId(), first.getGLId());
    m_window->clear();
    draw(first, 10, 10);
    draw(second, 50, 50);
    draw(green, 100, 100);
    expectRegion(10, 10, 0, 0, 5, 3);
    expectRegion(50, 50, 5, 3, 5, 3);
    EXPECT_EQ(readPixel(101, 101), (Rgba{0, 255, 0, 255}));
}

// A new context starts with its own texture mode: after a switch the next
// bind sets the mode again, also when no texture was left to rebuild.
TEST_F(GphWindowGLTest, TextureModeIsSetAgainAfterASwitch) {
    {
        GphTexture decal("pattern.bmp", false, false);
        ASSERT_EQ(decal.getMode(), static_cast<unsigned>(GL_DECAL));
        decal.bind();
    }
    ASSERT_EQ(GphTexture::getLiveTextureCount(), 0u);
    if (m_window->toggleFullScreen() != 0) {
        GTEST_SKIP() << "no full-screen mode here";
    }
    EXPECT_EQ(GphTexture::getLastBoundId(), 0u);
    // What a new context holds (SDL on X11 keeps the old one).
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    GphTexture again("pattern.bmp", false, false);
    again.bind();
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_DECAL);
    EXPECT_EQ(m_window->toggleFullScreen(), 0);
}

TEST_F(GphWindowGLTest, ReusedNameIsBoundAfterItsOldTextureWentAway) {
    auto* doomed = new GphTexture("green.png", false, false);
    doomed->bind();
    EXPECT_EQ(GphTexture::getLastBoundId(), doomed->getGLId());
    delete doomed;
    // Drivers hand deleted names out again; the bind cache forgets it.
    EXPECT_EQ(GphTexture::getLastBoundId(), 0u);
    // The next texture may well get the same name back from OpenGL.
    GphTexture pattern("pattern.bmp", false, false);
    GphTexture other("green.png", false, false);
    m_window->clear();
    draw(pattern, 20, 20);
    expectRegion(20, 20, 0, 0, 10, 6);
}

TEST_F(GphWindowGLTest, BlackIsTransparentWithSoftEdges) {
    ASSERT_TRUE(writePicture(texture("key.bmp"), FIF_BMP, 3, 1, 24, [](int x, int) {
        return x == 0 ? Rgba{0, 0, 0, 255} : Rgba{255, 255, 255, 255};
    }));
    GphTexture keyed("key.bmp", true, false);
    EXPECT_EQ(keyed.getMode(), static_cast<unsigned>(GL_MODULATE));
    m_window->setClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    m_window->clear();
    m_window->enableBlending();
    draw(keyed, 200, 200);
    EXPECT_EQ(readPixel(200, 200), (Rgba{255, 0, 0, 255}));  // alpha 0: the red behind
    const Rgba soft = readPixel(201, 200);                   // alpha 191 over red
    EXPECT_EQ(soft.r, 255);
    EXPECT_NEAR(soft.g, 191, 2);
    EXPECT_EQ(readPixel(202, 200), (Rgba{255, 255, 255, 255}));
    m_window->disableBlending();
}

// Losing the display in the middle of the game is a failure the process
// cannot run on: it ends, and never with the status of success.
TEST(GphWindowDeathTest, LostVideoInformationEndsTheProcessWithFailure) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Log::attach(&std::cerr);
            if (!startTestVideo()) {
                std::exit(0);
            }
            GphWindow* window =
                GphWindow::create(800, 600, 24, false, true, 1.0, 10000.0, 45.0, 400.0, "", true);
            if (window == nullptr) {
                std::exit(0);
            }
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            window->toggleFullScreen();
            std::exit(0);
        },
        testing::ExitedWithCode(1), "ERROR! Failed to get video information!");
}

// A display that takes the full-screen mode as one it can show and then
// refuses to set it: the window opens as a window, said in the log, rather
// than not at all.
SDL_Surface* refuseFullScreen(int width, int height, int bitsPerPixel, unsigned flags) {
    if ((flags & SDL_FULLSCREEN) != 0) {
        SDL_SetError("full screen refused by the test");
        return nullptr;
    }
    return SDL_SetVideoMode(width, height, bitsPerPixel, flags);
}

TEST(GphWindowFallbackTest, AFullScreenTheDisplayRefusesGivesAWindow) {
    ASSERT_TRUE(startTestVideo()) << SDL_GetError();
    LogCapture log;
    GphWindow::setVideoModeSetter(&refuseFullScreen);
    GphWindow* window = GphWindow::create(800, 600, 24, true, true, 1.0, 10000.0, 45.0, 400.0, "", true);
    ASSERT_NE(window, nullptr) << log.text();
    EXPECT_FALSE(window->isFullScreen());
    ASSERT_NE(window->getScreen(), nullptr);
    EXPECT_EQ(window->getScreen()->w, 800);
    EXPECT_EQ(window->getScreen()->flags & SDL_FULLSCREEN, 0u);
    EXPECT_TRUE(GphWindow::hasGL());
    EXPECT_TRUE(log.contains("       SDL returned error: full screen refused by the test"));
    EXPECT_TRUE(log.contains("The display refused the 800x600 full-screen OpenGL window: trying a window"));
    // The window does not keep the grabs it took for full screen.
    EXPECT_TRUE(pointerIsFree());
    EXPECT_TRUE(keyboardIsFree());
    // Nor does a switch to full screen that SDL fails to set.
    log.clear();
    EXPECT_EQ(window->toggleFullScreen(), -1);
    EXPECT_FALSE(window->isFullScreen());
    EXPECT_TRUE(log.contains("Video mode restored after a failed switch")) << log.text();
    EXPECT_TRUE(pointerIsFree());
    EXPECT_TRUE(keyboardIsFree());
    GphWindow::setVideoModeSetter(nullptr);
    delete window;
    PathManager::destroy();
}

// Another program that holds the pointer, the keyboard or both (an open
// menu, a screen locker): what the window says of it while it waits, and
// what it says another program keeps.
struct HeldCase {
    Grab held;
    const char* waiting;
    const char* keeps;
};
const HeldCase kHeldCases[] = {
    {Grab::Pointer, "Another program holds the pointer (AlreadyGrabbed): waiting up to 2000 ms for it",
     "the pointer"},
    {Grab::Keyboard, "Another program holds the keyboard (AlreadyGrabbed): waiting up to 2000 ms for it",
     "the keyboard"},
    {Grab::Both,
     "Another program holds the pointer (AlreadyGrabbed) and the keyboard (AlreadyGrabbed): waiting up to "
     "2000 ms for them",
     "the pointer and the keyboard"},
};

int countOf(const std::string& text, const std::string& fragment) {
    int count = 0;
    for (auto at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) {
        ++count;
    }
    return count;
}

// The grab the other program does not hold is free: the window keeps
// neither of its own after a wait in vain.
void expectTheOtherFree(Grab held) {
    if (held == Grab::Pointer) {
        EXPECT_TRUE(keyboardIsFree());
    }
    if (held == Grab::Keyboard) {
        EXPECT_TRUE(pointerIsFree());
    }
}

TEST(GphWindowPointerTest, FullScreenWithoutThePointerOrTheKeyboardGivesAWindowAndARefusedSwitch) {
    ASSERT_TRUE(startTestVideo()) << SDL_GetError();
    for (const HeldCase& c : kHeldCases) {
        SCOPED_TRACE(c.keeps);
        ASSERT_TRUE(pointerIsFree());
        ASSERT_TRUE(keyboardIsFree());
        LogCapture log;
        GrabHolder other(c.held);
        ASSERT_TRUE(other.take());
        // Without the window's own try SDL would wait here until the pointer
        // is let go, or go full screen without the keyboard.
        GphWindow* window = GphWindow::create(800, 600, 24, true, true, 1.0, 10000.0, 45.0, 400.0, "", true);
        ASSERT_NE(window, nullptr) << log.text();
        EXPECT_FALSE(window->isFullScreen());
        ASSERT_NE(window->getScreen(), nullptr);
        EXPECT_EQ(window->getScreen()->flags & SDL_FULLSCREEN, 0u);
        EXPECT_TRUE(GphWindow::hasGL());
        // One wait for both grabs.
        EXPECT_EQ(countOf(log.text(), "Another program holds "), 1) << log.text();
        EXPECT_TRUE(log.contains(c.waiting)) << log.text();
        EXPECT_TRUE(
            log.contains(std::string("Another program keeps ") + c.keeps +
                         ", which an 800x600 full-screen OpenGL window needs: the game opens in a window"))
            << log.text();
        EXPECT_FALSE(log.contains("came free")) << log.text();
        expectTheOtherFree(c.held);

        // The switch is refused the same way, the window left as it was.
        log.clear();
        EXPECT_EQ(window->toggleFullScreen(), -1);
        EXPECT_FALSE(window->isFullScreen());
        EXPECT_EQ(window->getScreen()->flags & SDL_FULLSCREEN, 0u);
        EXPECT_EQ(countOf(log.text(), "Another program holds "), 1) << log.text();
        EXPECT_TRUE(log.contains(c.waiting)) << log.text();
        EXPECT_TRUE(log.contains(std::string("       Another program keeps ") + c.keeps +
                                 ", which full screen needs; nothing was changed."))
            << log.text();
        expectTheOtherFree(c.held);

        // Once the other program lets go the switch goes through, and full
        // screen holds the pointer and the keyboard until the window is back.
        other.letGo();
        ASSERT_TRUE(pointerIsFree());
        ASSERT_TRUE(keyboardIsFree());
        ASSERT_EQ(window->toggleFullScreen(), 0) << log.text();
        EXPECT_TRUE(window->isFullScreen());
        EXPECT_FALSE(pointerIsFree());
        EXPECT_FALSE(keyboardIsFree());
        ASSERT_EQ(window->toggleFullScreen(), 0) << log.text();
        EXPECT_FALSE(window->isFullScreen());
        EXPECT_TRUE(pointerIsFree());
        EXPECT_TRUE(keyboardIsFree());
        delete window;
        PathManager::destroy();
    }
}

// The other program lets go while the start waits (well within its two
// seconds): full screen, with the pointer and the keyboard, as SDL takes
// them for its window.
TEST(GphWindowPointerTest, AGrabLetGoDuringTheWaitGivesFullScreenWithBothGrabs) {
    ASSERT_TRUE(startTestVideo()) << SDL_GetError();
    for (const HeldCase& c : kHeldCases) {
        SCOPED_TRACE(c.keeps);
        ASSERT_TRUE(pointerIsFree());
        ASSERT_TRUE(keyboardIsFree());
        LogCapture log;
        GrabHolder other(c.held);
        ASSERT_TRUE(other.take());
        std::thread letGo([&other] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            other.letGo();
        });
        GphWindow* window = GphWindow::create(800, 600, 24, true, true, 1.0, 10000.0, 45.0, 400.0, "", true);
        letGo.join();
        ASSERT_NE(window, nullptr) << log.text();
        EXPECT_TRUE(window->isFullScreen()) << log.text();
        EXPECT_NE(window->getScreen()->flags & SDL_FULLSCREEN, 0u);
        EXPECT_TRUE(log.contains(c.waiting)) << log.text();
        EXPECT_EQ(log.contains("The pointer came free after "), c.held != Grab::Keyboard) << log.text();
        EXPECT_EQ(log.contains("The keyboard came free after "), c.held != Grab::Pointer) << log.text();
        EXPECT_FALSE(log.contains("Another program keeps")) << log.text();
        EXPECT_FALSE(pointerIsFree());
        EXPECT_FALSE(keyboardIsFree());
        ASSERT_EQ(window->toggleFullScreen(), 0) << log.text();
        EXPECT_TRUE(pointerIsFree());
        EXPECT_TRUE(keyboardIsFree());
        delete window;
        PathManager::destroy();
    }
}

}  // namespace

namespace {

// The window without OpenGL: pictures are SDL surfaces loaded with SDL_image.
TEST(GphWindowSurfaceTest, PicturesBecomeSurfaces) {
    ASSERT_TRUE(startTestVideo()) << SDL_GetError();
    TempDir dir;
    std::filesystem::create_directories(dir.path() + "/Textures");
    PathManager::instance()->setRoot(dir.path() + "/");
    GphWindow* window = GphWindow::create(800, 600, 24, false, true, 1.0, 10000.0, 45.0, 400.0, "", false);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isOpenGL());
    EXPECT_FALSE(GphWindow::hasGL());
    EXPECT_FALSE(GphWindow::usesPixelBuffers());
    EXPECT_EQ(window->getCamera(), nullptr);
    EXPECT_EQ(window->getViewport(), nullptr);
    // 4 x 4: the bottom two rows red, the top two blue.
    ASSERT_TRUE(writePicture(dir.path() + "/Textures/s.png", FIF_PNG, 4, 4, 24, [](int, int yTop) {
        return yTop >= 2 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
    }));
    {
        LogCapture log;
        GphTexture texture("s.png", false, false);
        GphImage* image = texture.getImage();
        ASSERT_NE(image, nullptr);
        ASSERT_NE(image->getSurface(), nullptr);
        EXPECT_EQ(image->peekPixels(), nullptr);
        EXPECT_EQ(texture.getWidth(), 4);
        EXPECT_EQ(texture.getGLId(), 0u);
        EXPECT_EQ(GphTexture::getLiveTextureCount(), 0u);

        // The bottom half, counted from the bottom row, scaled by 2.
        GphImage* bottom = image->zoomRegion(2.0, 0, 0, 4, 2);
        ASSERT_NE(bottom, nullptr);
        EXPECT_EQ(bottom->getCacheKey(), image->getFileName() + "0");
        EXPECT_EQ(bottom->getWidth(), 8u);
        EXPECT_EQ(bottom->getHeight(), 4u);
        SDL_Surface* surface = bottom->getSurface();
        SDL_LockSurface(surface);
        Uint8 r = 0, g = 0, b = 0;
        const Uint32 value =
            *reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + surface->pitch * 2 + 4 * 3);
        SDL_GetRGB(value, surface->format, &r, &g, &b);
        SDL_UnlockSurface(surface);
        EXPECT_EQ(r, 255);
        EXPECT_EQ(b, 0);
        GphImage::release(bottom);
        EXPECT_EQ(image->zoomRegion(1.0, 2, 2, 4, 4), nullptr);  // outside the picture
        EXPECT_TRUE(log.contains("ERROR! Region outside the picture: "));

        // A picture reloaded after video memory was lost keeps its colour key.
        ASSERT_TRUE(writePicture(dir.path() + "/Textures/k.bmp", FIF_BMP, 4, 4, 24, [](int x, int) {
            return x == 0 ? Rgba{0, 0, 0, 255} : Rgba{9, 9, 9, 255};
        }));
        GphImage* keyed = GphImage::acquire("k.bmp", true);
        ASSERT_NE(keyed, nullptr);
        ASSERT_NE(keyed->getSurface(), nullptr);
        EXPECT_NE(keyed->getSurface()->flags & SDL_SRCCOLORKEY, 0u);
        keyed->reloadSurface();
        ASSERT_NE(keyed->getSurface(), nullptr);
        EXPECT_NE(keyed->getSurface()->flags & SDL_SRCCOLORKEY, 0u);
        GphImage::release(keyed);

        GphTexture missing("absent.png", false, false);
        EXPECT_TRUE(log.contains("IMG_Load failed: "));

        // A folder or a file cut short in a picture's place: no surface, the
        // file named with why, never read past its end.
        ASSERT_EQ(0, mkdir((dir.path() + "/Textures/folder.png").c_str(), 0755));
        const std::string bmp = readFile(dir.path() + "/Textures/k.bmp");
        writeFile(dir.path() + "/Textures/cut.bmp", bmp.substr(0, bmp.size() / 2));
        DamagedData::reset();
        for (const char* name : {"folder.png", "cut.bmp"}) {
            GphImage* image = GphImage::acquire(name, false);
            ASSERT_NE(image, nullptr) << name;
            EXPECT_EQ(image->getSurface(), nullptr) << name;
            EXPECT_TRUE(image->isEmpty()) << name;
            GphImage::release(image);
        }
        EXPECT_TRUE(log.contains("IMG_Load failed: Cannot read " + dir.path() + "/Textures/folder.png (a folder)"))
            << log.text();
        EXPECT_TRUE(log.contains("ERROR! Game data cannot be read: Textures/cut.bmp (cut short)")) << log.text();
        DamagedData::reset();
    }
    window->clear();
    window->swapBuffers();
    delete window;
    GphImage::emptyCache();
    PathManager::destroy();
}

}  // namespace
