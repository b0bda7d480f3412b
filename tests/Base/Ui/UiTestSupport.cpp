#include "tests/Base/Ui/UiTestSupport.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "Base/Gph/GphWindow.h"

TestApp::TestApp(bool headless) {
    if (!headless) {
        if (!startTestVideo()) {
            ADD_FAILURE() << "SDL video did not start: " << SDL_GetError();
            return;
        }
    }
    GphWindow::setHeadless(headless);
    setWindow(GphWindow::create(800, 600, 24, false, true, 1.0, 10000.0, 45.0, 512.0, "", true));
}

TestApp::~TestApp() {
    delete m_window;
    m_window = nullptr;
    GphWindow::setHeadless(false);
    // SDL stays up for a real window: quitting unloads the GL driver, whose
    // own allocations would then show as leaks of an unknown module.
}

int TestFont::getGlyph(char c, int& x, int& y, int& width, int& height) {
    ++asked;
    const int code = static_cast<unsigned char>(c);
    if (c == '#' || code < 32) {
        return -1;
    }
    x = (code % 16) * 32;
    y = 0;
    width = (c == 'i' || c == 'l') ? 10 : (c == 'W' ? 30 : 20);
    height = 32;
    return 0;
}
