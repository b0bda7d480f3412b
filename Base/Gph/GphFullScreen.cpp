/*
 * Switches the window between its two modes and rebuilds the picture when that fails. toggle first
 * asks SDL whether the target mode can be shown, then lets the window switch itself. If that
 * fails, restoreMode sets the window's present mode again and refills the new OpenGL context. Once
 * a switch has been tried outside headless mode, the colour is sent again whatever the outcome.
 */
#include "Base/Gph/GphFullScreen.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <cstdlib>

#include "Base/App/Log.h"
#include "Base/Gph/GphTexture.h"
#include "Base/Gph/GphViewport.h"
#include "Base/Gph/GphWindow.h"

namespace {

Uint32 videoFlags(const GphWindow& window, bool fullScreen) {
    Uint32 flags = window.isOpenGL() ? SDL_OPENGL : (SDL_HWSURFACE | SDL_DOUBLEBUF);
    if (fullScreen) {
        flags |= SDL_FULLSCREEN;
    }
    return flags;
}

}  // namespace

int GphFullScreen::toggle(GphWindow* window) {
    if (window == nullptr) {
        return -1;
    }
    if (GphWindow::isHeadless()) {
        return window->toggleFullScreen();
    }
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    // The flags are those of the mode being switched to, hence the negation. Without video info
    // the question is skipped and the switch is simply tried.
    if (info != nullptr && info->vfmt != nullptr &&
        SDL_VideoModeOK(window->getWidth(), window->getHeight(), info->vfmt->BitsPerPixel,
                        videoFlags(*window, !window->isFullScreen())) == 0) {
        KM_LOG("ERROR! Failed to set video mode!");
        KM_LOG("       The display cannot show that mode; nothing was changed.");
        return -1;
    }
    const int result = window->toggleFullScreen();
    if (result != 0) {
        restoreMode(*window);
    }
    reissueColour(*window);
    return result;
}

void GphFullScreen::restoreMode(GphWindow& window) {
    if (window.isOpenGL()) {
        // SDL uses these attributes while it makes the context, so they must be set before
        // SDL_SetVideoMode.
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 5);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 5);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 5);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    }
    if (!window.isFullScreen()) {
        // SDL reads this variable when it opens a window, so it too has to be set before the mode.
        setenv("SDL_VIDEO_WINDOW_POS", "0,0", 1);
    }
    if (SDL_SetVideoMode(window.getWidth(), window.getHeight(), window.getColorDepth(),
                         videoFlags(window, window.isFullScreen())) == nullptr) {
        KM_LOG("ERROR! Failed to set video mode!");
        KM_LOG("       SDL returned error: ", SDL_GetError());
        std::exit(1);
    }
    KM_LOG("Video mode restored after a failed switch");
    if (!window.isOpenGL()) {
        return;
    }
    // The state of a fresh context, as the window sets it up; the window's
    // switches were all cleared by the failed switch.
    glShadeModel(GL_FLAT);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_DEPTH_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    if (GphViewport* viewport = window.getViewport()) {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        viewport->getRect(x, y, width, height);
        glViewport(x, y, width, height);
        viewport->applyProjection();
    }
    // Uploading textures needs a live context, so this can only come after the mode has been set.
    GphTexture::recreateAll();
}

void GphFullScreen::reissueColour(const GphWindow& window) {
    if (GphWindow::hasGL()) {
        glColor4f(1.0f, 1.0f, 1.0f, window.getCurrentAlpha());
    }
}
