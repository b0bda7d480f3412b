/*
 * Checks how the camera follows a target, how viewports derive their bounds from it, how a window
 * behaves without a display and how integers are read from a file. The fixture borrows the camera
 * of the window that its base class creates. The follow tests first call setLastTarget and then
 * feed follow() one target per call, since it reacts to the target's change and keeps speed, lock
 * and fraction between calls. The last two tests do without the fixture; one of them has to
 * install its hook before a window exists.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphUtils.h"
#include "Base/Gph/GphViewportOrthogonal.h"
#include "Base/Gph/GphViewportPerspective.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/ShpCoord.h"
#include "tests/Base/Gph/GphTestPictures.h"

namespace {

class GphCameraTest : public HeadlessGraphicsTest {
protected:
    void SetUp() override {
        // The base class provides m_window, so it has to run before the camera is fetched.
        HeadlessGraphicsTest::SetUp();
        camera = m_window->getCamera();
        ASSERT_NE(camera, nullptr);
    }
    double x() const { return camera->getPosition()->x(); }

    GphCamera* camera = nullptr;
};

// The camera is 100 units away and still stays put: a target that moves sets it going, not the
// distance to it.
TEST_F(GphCameraTest, RestingTargetLeavesTheCameraWhereItIs) {
    camera->setLastTarget(100.0, 0.0);
    for (int i = 0; i < 10; ++i) {
        camera->follow(100.0, 0.0, 5.25, 0.02, false);
    }
    EXPECT_EQ(x(), 0.0);
    EXPECT_EQ(camera->getStepX(), 0.0);
}

TEST_F(GphCameraTest, AcceleratesLocksFollowsAndBrakesOntoAStoppedTarget) {
    camera->setLastTarget(10.0, 0.0);
    double target = 10.0;
    // The target moves 3 per call and the camera gains 2 per call, so its speed is 2 at first and
    // then held at the target's 3, not 4. It keeps a gap of 11 units: 17 against 28 at the end.
    const double expected[] = {2, 5, 8, 11, 14, 17};
    for (double want : expected) {
        target += 3.0;
        camera->follow(target, 0.0, 2.0, 1.0, false);
        EXPECT_EQ(x(), want);
    }
    EXPECT_TRUE(camera->isLocked());
    EXPECT_EQ(camera->getSpeedX(), 3.0);
    EXPECT_EQ(camera->getStepX(), 3.0);

    // The target stops: the lock breaks, the camera glides on, brakes and
    // ends exactly on the target without passing it.
    int calls = 0;
    // The bound on the calls turns a camera that never arrives into a failed test instead of an
    // endless loop.
    while (x() != target && calls < 100) {
        camera->follow(target, 0.0, 2.0, 1.0, false);
        EXPECT_LE(x(), target);
        EXPECT_GE(camera->getSpeedX(), 0.0);
        ++calls;
    }
    EXPECT_FALSE(camera->isLocked());
    EXPECT_EQ(x(), target);
    // One more call at rest must not move the camera, and it shows that no speed or fraction is
    // left over.
    camera->follow(target, 0.0, 2.0, 1.0, false);
    EXPECT_EQ(x(), target);
    EXPECT_EQ(camera->getSpeedX(), 0.0);
    EXPECT_EQ(camera->getFractionX(), 0.0);
}

TEST_F(GphCameraTest, MovesInWholeUnitsAndCarriesTheFraction) {
    struct Case {
        double direction;
        double positions[4];
    };
    // The target moves 0.4 per call, which adds up to 0.4, 0.8 and 1.2. The third call therefore
    // steps 1 and carries 0.2, and the fourth leaves 0.6. The mirrored case shows that cutting
    // goes towards zero; rounding down would step to -1 at once.
    const Case cases[] = {{1.0, {0, 0, 1, 1}}, {-1.0, {0, 0, -1, -1}}};
    for (const Case& c : cases) {
        camera->setPosition(ShpCoord(0, 0, 0));
        // Speed and fraction would otherwise carry over from the previous case.
        camera->resetFollow();
        const double start = 100.0 * c.direction;
        camera->setLastTarget(start, 7.0);
        for (int i = 0; i < 4; ++i) {
            camera->follow(start + 0.4 * (i + 1) * c.direction, 7.0, 10.0, 1.0, false);
            EXPECT_EQ(x(), c.positions[i]) << c.direction << " call " << i;
            EXPECT_EQ(camera->getStepX(), i == 2 ? c.direction : 0.0);
            EXPECT_EQ(camera->getPosition()->y(), 7.0);  // y jumps to the target
        }
        EXPECT_NEAR(camera->getFractionX(), 0.6 * c.direction, 1e-9);
    }
}

TEST_F(GphCameraTest, ZeroOrNegativeStepNeverHangs) {
    for (double acceleration : {0.0, -5.25}) {
        camera->setPosition(ShpCoord(0, 0, 0));
        camera->resetFollow();
        camera->setLastTarget(50.0, 0.0);
        // Speed counts units per call, not per second. 20 calls at 5 could cover 100 units, so
        // ending on exactly 50 shows that the camera stops at the target even without a usable
        // braking step.
        camera->setSpeedX(5.0);
        for (int i = 0; i < 20; ++i) {
            camera->follow(50.0, 0.0, acceleration, 0.02, false);
        }
        EXPECT_EQ(x(), 50.0) << acceleration;
        // And to the left.
        camera->setLastTarget(-50.0, 0.0);
        camera->setSpeedX(-5.0);
        for (int i = 0; i < 40; ++i) {
            camera->follow(-50.0, 0.0, acceleration, 0.02, false);
        }
        EXPECT_EQ(x(), -50.0) << acceleration;
    }
    // A very small step brakes without a long loop.
    camera->resetFollow();
    camera->setLastTarget(1e6, 0.0);
    camera->setSpeedX(1000.0);
    camera->follow(1e6, 0.0, 1e-9, 0.001, false);
    // The camera starts at -50 and covers its full 1000 in one call. Taking the speed down in
    // steps this small would need over a million million rounds.
    EXPECT_NEAR(x(), -50.0 + 1000.0, 1.0);
}

TEST_F(GphCameraTest, EdgeBreaksTheLock) {
    camera->setLastTarget(10.0, 0.0);
    double target = 10.0;
    for (int i = 0; i < 6; ++i) {
        target += 3.0;
        camera->follow(target, 0.0, 2.0, 1.0, false);
    }
    ASSERT_TRUE(camera->isLocked());
    // The target keeps moving but is clamped at the map's edge.
    camera->follow(target + 3.0, 0.0, 2.0, 1.0, true);
    EXPECT_FALSE(camera->isLocked());
    EXPECT_EQ(camera->getSpeedX(), 3.0);
    EXPECT_EQ(x(), 20.0);
}

TEST_F(GphCameraTest, OrthogonalViewportBoundsFollowTheTruncatedCamera) {
    auto* viewport = dynamic_cast<GphViewportOrthogonal*>(m_window->getViewport());
    ASSERT_NE(viewport, nullptr);
    EXPECT_EQ(viewport->getSize(), 400.0);
    camera->setPosition(ShpCoord(10.7, -5.2, 0));
    // The camera's 10.7 and -5.2 count as 10 and -5, cut towards zero: 10 - 400 = -390 and -5 +
    // 300 = 295.
    EXPECT_EQ(viewport->getLeft(), -390.0);
    EXPECT_EQ(viewport->getRight(), 410.0);
    EXPECT_EQ(viewport->getTop(), 295.0);
    EXPECT_EQ(viewport->getBottom(), -305.0);
    viewport->setSize(512.0);
    EXPECT_EQ(viewport->getLeft(), 10.0 - 512.0);
    // Half the height is 512 x 600 / 800 = 384.
    EXPECT_EQ(viewport->getTop(), -5.0 + 384.0);
    EXPECT_DOUBLE_EQ(viewport->getAspect(), 0.75);
    camera->move(-20.0, 0.0, 0.0);  // x = -9.3 truncates to -9
    EXPECT_EQ(viewport->getRight(), -9.0 + 512.0);

    // New viewports take the shared camera, which now counts as (-9, -5).
    GphViewportOrthogonal square(0, 0, 500, 500, 1.0, 100.0, 250.0);
    EXPECT_EQ(square.getLeft(), -9.0 - 250.0);
    EXPECT_EQ(square.getTop(), -5.0 + 250.0);
    EXPECT_EQ(square.getBottom(), -5.0 - 250.0);
    // The size applies to the longer side. Here that is the height, so half the width is 100 x 300
    // / 600 = 50.
    GphViewportOrthogonal tall(0, 0, 300, 600, 1.0, 100.0, 100.0);
    EXPECT_EQ(tall.getRight(), -9.0 + 50.0);
    EXPECT_EQ(tall.getTop(), -5.0 + 100.0);
    // A degenerate rectangle divides by nothing.
    GphViewportOrthogonal flat(0, 0, 800, 0, 1.0, 100.0, 100.0);
    // The ratio falls back to 0 instead of dividing by the zero height, and the top edge falls on
    // the camera's y.
    EXPECT_EQ(flat.getAspectWidthHeight(), 0.0);
    EXPECT_EQ(flat.getTop(), -5.0);
}

TEST_F(GphCameraTest, PerspectiveViewportBounds) {
    GphViewportPerspective perspective(0, 0, 800, 600, 1.0, 10.0, 90.0);
    EXPECT_EQ(perspective.getLeft(), 0.0);
    EXPECT_EQ(perspective.getTop(), 0.0);
    // The bounds stay 0 until this call. They are then taken at depth 10: 10 x tan 45 degrees = 10
    // up, and 4/3 of that across.
    perspective.updateBounds();
    EXPECT_NEAR(perspective.getRight(), 10.0 * 800.0 / 600.0, 1e-9);
    EXPECT_NEAR(perspective.getTop(), 10.0, 1e-9);
}

TEST_F(GphCameraTest, WindowWithoutDisplay) {
    EXPECT_EQ(GphWindow::getInstance(), m_window);
    // While a window exists, create() returns it and ignores the new arguments, so the size stays
    // 800 by 600.
    EXPECT_EQ(GphWindow::create(320, 200, 16, true, false, 1, 2, 3, 4, "x.bmp", false), m_window);
    EXPECT_EQ(m_window->getWidth(), 800);
    EXPECT_EQ(m_window->getHeight(), 600);
    EXPECT_TRUE(m_window->isOpenGL());
    EXPECT_FALSE(GphWindow::hasGL());
    EXPECT_TRUE(GphWindow::usesPixelBuffers());
    EXPECT_EQ(GphViewport::getCamera(), camera);
    EXPECT_EQ(camera->getViewport(), m_window->getViewport());
    m_window->enableBlending();
    m_window->enableTexturing();
    // Without a display the enable calls leave these flags off, so code can't use them to check
    // what it asked for.
    EXPECT_FALSE(m_window->isBlendingEnabled());
    EXPECT_FALSE(m_window->isTexturingEnabled());
    m_window->setCaption("Krel Morvish: Nightvane!");
    EXPECT_EQ(m_window->getCaption(), "Krel Morvish: Nightvane!");
    m_window->clear();
    m_window->swapBuffers();
    m_window->setCurrentAlpha(2.0f);
    // The window stores the alpha unclamped, unlike a drawable's setAlpha.
    EXPECT_EQ(m_window->getCurrentAlpha(), 2.0f);
}

std::vector<GphCamera*> g_hookCalls;

TEST(GphWindowHeadless, CameraHookSeesTheWindowsCamera) {
    // The list is global and outlives the test, so it is emptied first.
    g_hookCalls.clear();
    GphWindow::setCameraHook([](GphCamera* c) { g_hookCalls.push_back(c); });
    GphWindow::setHeadless(true);
    GphWindow* window = GphWindow::create(800, 600, 24, false, true, 1.0, 10000.0, 45.0, 512.0, "", true);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(g_hookCalls.size(), 1u);
    EXPECT_EQ(g_hookCalls[0], window->getCamera());
    delete window;
    EXPECT_EQ(GphWindow::getInstance(), nullptr);
    ASSERT_EQ(g_hookCalls.size(), 2u);
    // Deleting the window calls the hook again with null, which tells its user to drop the old
    // camera.
    EXPECT_EQ(g_hookCalls[1], nullptr);
    // The hook is static and would otherwise be called for windows of later tests.
    GphWindow::setCameraHook(nullptr);
    GphWindow::setHeadless(false);
}

TEST(GphUtils, ReadsLittleEndianAndPadsTheEnd) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    const unsigned char bytes[] = {1, 2, 1, 2, 3, 4, 0xAB, 0xCD};
    std::fwrite(bytes, 1, sizeof bytes, file);
    // Going from writing to reading on one stream needs a reposition in between.
    std::rewind(file);
    // Low byte first: 1 + 2 x 256 = 513.
    EXPECT_EQ(GphUtils::readUint16(file), 513u);
    EXPECT_EQ(GphUtils::readUint32(file), 4u * 16777216u + 3u * 65536u + 2u * 256u + 1u);
    // Only two bytes are left. They fill the low half, and the missing ones read as 0xFF.
    EXPECT_EQ(GphUtils::readUint32(file), 0xFFFFCDABu);
    // At the end of the file the result is all ones, which can't be told from a stored 0xFFFF.
    EXPECT_EQ(GphUtils::readUint16(file), 0xFFFFu);
    std::fclose(file);
}

}  // namespace
