// Widgets drawn in a real OpenGL window (Xvfb under ./test.sh): the caret
// bar of a focused text box lands where the layout puts it, and the window's
// pixels map onto the menu view.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include "Base/Gph/GphWindow.h"
#include "Base/Ui/UiTextBox.h"
#include "tests/Base/Ui/UiTestSupport.h"

namespace {

// The colour at a world point of the 1024 by 768 menu view drawn on the
// 800 by 600 window, the camera at the origin.
void pixelAt(double x, double y, unsigned char rgb[3]) {
    const int px = static_cast<int>((x + 512.0) * 800.0 / 1024.0);
    const int py = static_cast<int>((y + 384.0) * 600.0 / 768.0);
    glReadPixels(px, py, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
}

TEST(UiGl, FocusedTextBoxDrawsItsCaretBar) {
    LogCapture log;
    SndRecorder sound;
    TestApp app(false);
    ASSERT_NE(app.getWindow(), nullptr);
    ASSERT_TRUE(GphWindow::hasGL());
    RecordingWindow window(&app);
    TestFont font;
    UiTextBox box(&app, 3, "", "", 0, 0, -10, 210, 40, &font, "", 0, false);
    window.addChild(&box);
    box.setFocus(true);

    app.getWindow()->setClearColor(0, 0, 0, 1);
    app.getWindow()->clear();
    window.draw();
    glFinish();
    ASSERT_TRUE(box.caretDrawn());
    unsigned char on[3] = {0, 0, 0};
    unsigned char off[3] = {9, 9, 9};
    pixelAt(box.caretDrawnX(), 0, on);
    pixelAt(box.caretDrawnX() + 40, 0, off);
    EXPECT_GT(on[0], 200);
    EXPECT_GT(on[1], 200);
    EXPECT_GT(on[2], 200);
    EXPECT_LT(off[0], 50);

    double x = 0;
    double y = 0;
    window.toLocal(400, 300, x, y);
    EXPECT_DOUBLE_EQ(x, 0.0);
    EXPECT_DOUBLE_EQ(y, 0.0);
    window.toLocal(0, 0, x, y);
    EXPECT_DOUBLE_EQ(x, -512.0);
    EXPECT_DOUBLE_EQ(y, 384.0);
    window.removeChild(&box);
}

}  // namespace
