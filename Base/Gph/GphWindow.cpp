#include "Base/Gph/GphWindow.h"

#include <FreeImage.h>
#include <GL/gl.h>
#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>
#include <thread>
#include <vector>

#include "Base/App/DamagedData.h"
#include "Base/App/DataFile.h"
#include "Base/App/FatalError.h"
#include "Base/App/Log.h"
#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphCursor.h"
#include "Base/Gph/GphImageBmp.h"
#include "Base/Gph/GphObject.h"
#include "Base/Gph/GphTexture.h"
#include "Base/Gph/GphViewportOrthogonal.h"
#include "Base/Gph/GphViewportPerspective.h"

namespace {

GphWindow* g_instance = nullptr;
bool g_headless = false;
GphWindow::VideoModeSetter g_videoModeSetter = nullptr;

// In place of a message box: one line on stderr; nothing waits for a person.
void notify(const char* caption, const char* line1, const char* line2) {
    std::fprintf(stderr, "%s: %s %s\n", caption, line1, line2);
}

// A failure the program cannot run on: one line on stderr, never reported as
// success.
[[noreturn]] void endProcess(const std::string& line) {
    FatalError::report(line);
    std::exit(1);
}

// SDL 1.2 makes OpenGL windows on X only; its other drivers (the frame
// buffer, text terminals, the dummy) cannot show the game.
bool driverShowsOpenGL(std::string& name) {
    char buffer[64] = {};
    name = SDL_VideoDriverName(buffer, sizeof buffer) != nullptr ? buffer : "";
    return name == "x11";
}

std::string modeText(int width, int height, bool fullScreen) {
    return std::to_string(width) + "x" + std::to_string(height) + (fullScreen ? " full-screen" : "") +
           " OpenGL window";
}

SDL_Surface* setVideoMode(int width, int height, int bitsPerPixel, Uint32 flags) {
    if (g_videoModeSetter != nullptr) {
        return g_videoModeSetter(width, height, bitsPerPixel, flags);
    }
    return SDL_SetVideoMode(width, height, bitsPerPixel, flags);
}

// The mode at the given depth, else at 16, 24 and 32 bits per pixel
// (logged); null when none is set.
SDL_Surface* setModeAnyDepth(int width, int height, int bitsPerPixel, Uint32 flags) {
    SDL_Surface* screen = setVideoMode(width, height, bitsPerPixel, flags);
    if (screen != nullptr) {
        return screen;
    }
    KM_LOG("ERROR! Failed to set video mode!");
    KM_LOG("       SDL returned error: ", SDL_GetError());
    KM_LOG("Trying different color depths...");
    const int depths[] = {16, 24, 32};
    for (int depth : depths) {
        screen = setVideoMode(width, height, depth, flags);
        if (screen != nullptr) {
            return screen;
        }
    }
    KM_LOG("ERROR! Failed to set video mode!");
    KM_LOG("       SDL returned error: ", SDL_GetError());
    return nullptr;
}

// ---- The pointer and the keyboard for full screen -------------------------------
// SDL's X11 driver, entering full screen, grabs the pointer for its window
// and, while another program holds the grab (an open menu, a screen locker,
// a full-screen game), tries again every 100 ms without end: the start, or
// the switch, would wait in SDL_SetVideoMode until that program lets go.
// Then it grabs the keyboard for its window once and goes on whatever the
// answer: while another program holds the keyboard the game is full screen
// and no key reaches it, nor does one after that program lets go (the grab
// is not tried again until the next change of mode).
// So the window takes both grabs itself first, on the root window and
// through SDL's own connection, trying for up to kGrabWait (one wait for
// both), and keeps them while SDL makes its window: on the same connection
// SDL's grabs for its full-screen window replace them. The keyboard's goes
// straight from ours to SDL's; SDL lets the pointer go in the request just
// before its own grab, so no other program can come between them but one
// the X server serves between those two requests. A mode set that gives no
// full-screen surface lets both go again.
constexpr std::chrono::milliseconds kGrabWait{2000};
constexpr std::chrono::milliseconds kGrabRetry{100};

const char* grabStatusText(int status) {
    switch (status) {
        case AlreadyGrabbed:
            return "AlreadyGrabbed";
        case GrabFrozen:
            return "GrabFrozen";
        case GrabNotViewable:
            return "GrabNotViewable";
        case GrabInvalidTime:
            return "GrabInvalidTime";
        default:
            return "unknown status";
    }
}

// "the pointer", "the keyboard" or "the pointer and the keyboard".
std::string inputsText(bool pointer, bool keyboard) {
    if (pointer && keyboard) {
        return "the pointer and the keyboard";
    }
    return pointer ? "the pointer" : "the keyboard";
}

class InputHold {
public:
    InputHold() = default;
    ~InputHold() { release(); }
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

    // True once both grabs are held, trying for up to kGrabWait (the wait,
    // and each input that comes free during it, are logged). Each try takes
    // both or neither: a grab had while the other is refused is let go
    // again, so that the other program, which may want it next, is not
    // stopped by it. A video driver other than X11 has no grab to take: true
    // at once. On false, keeps() names what another program keeps.
    bool take() {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11 ||
            info.info.x11.display == nullptr) {
            return true;
        }
        m_display = info.info.x11.display;
        m_lock = info.info.x11.lock_func;
        m_unlock = info.info.x11.unlock_func;
        const auto start = std::chrono::steady_clock::now();
        for (int attempt = 0;; ++attempt) {
            int pointerStatus = GrabSuccess;
            int keyboardStatus = GrabSuccess;
            grab(pointerStatus, keyboardStatus);
            const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - start);
            const bool pointerRefused = pointerStatus != GrabSuccess;
            const bool keyboardRefused = keyboardStatus != GrabSuccess;
            if (attempt > 0) {
                const std::string after = " came free after " + std::to_string(waited.count()) + " ms";
                if (m_pointerRefused && !pointerRefused) {
                    KM_LOG("The pointer", after);
                }
                if (m_keyboardRefused && !keyboardRefused) {
                    KM_LOG("The keyboard", after);
                }
            }
            m_pointerRefused = pointerRefused;
            m_keyboardRefused = keyboardRefused;
            if (!pointerRefused && !keyboardRefused) {
                return true;
            }
            if (attempt == 0) {
                std::string held;
                if (pointerRefused) {
                    held = std::string("the pointer (") + grabStatusText(pointerStatus) + ")";
                }
                if (keyboardRefused) {
                    held += std::string(held.empty() ? "" : " and ") + "the keyboard (" +
                            grabStatusText(keyboardStatus) + ")";
                }
                KM_LOG("Another program holds " + held + ": waiting up to " +
                       std::to_string(kGrabWait.count()) + " ms for " +
                       (pointerRefused && keyboardRefused ? "them" : "it"));
            }
            if (waited >= kGrabWait) {
                return false;
            }
            // The last try comes when the wait is up, not a retry later.
            std::this_thread::sleep_for(std::min<std::chrono::milliseconds>(kGrabRetry, kGrabWait - waited));
        }
    }

    // What another program kept at the end of a take that failed: "the
    // pointer", "the keyboard" or "the pointer and the keyboard".
    std::string keeps() const { return inputsText(m_pointerRefused, m_keyboardRefused); }

    // After the mode is set: a full-screen surface comes with SDL's own
    // grabs, which have replaced these; anything else lets these go.
    void settle(const SDL_Surface* screen) {
        if (screen != nullptr && (screen->flags & SDL_FULLSCREEN) != 0) {
            m_pointerHeld = false;
            m_keyboardHeld = false;
        }
        release();
    }

private:
    // One try at both grabs; a grab had while the other is refused is let
    // go at once.
    void grab(int& pointerStatus, int& keyboardStatus) {
        Display* display = m_display;
        const Window root = DefaultRootWindow(display);
        lock();
        // Owner events: the program's own windows get the pointer's and the
        // keyboard's events as without the grabs, should a video driver keep
        // these grabs in place of its own.
        pointerStatus =
            XGrabPointer(display, root, True, 0, GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
        keyboardStatus = XGrabKeyboard(display, root, True, GrabModeAsync, GrabModeAsync, CurrentTime);
        m_pointerHeld = pointerStatus == GrabSuccess;
        m_keyboardHeld = keyboardStatus == GrabSuccess;
        unlock();
        if (!m_pointerHeld || !m_keyboardHeld) {
            release();
        }
    }
    void release() {
        if (!m_pointerHeld && !m_keyboardHeld) {
            return;
        }
        lock();
        if (m_pointerHeld) {
            XUngrabPointer(m_display, CurrentTime);
        }
        if (m_keyboardHeld) {
            XUngrabKeyboard(m_display, CurrentTime);
        }
        XFlush(m_display);
        unlock();
        m_pointerHeld = false;
        m_keyboardHeld = false;
    }
    void lock() const {
        if (m_lock != nullptr) {
            m_lock();
        }
    }
    void unlock() const {
        if (m_unlock != nullptr) {
            m_unlock();
        }
    }

    // SDL's connection to the display and its lock around Xlib calls.
    Display* m_display = nullptr;
    void (*m_lock)() = nullptr;
    void (*m_unlock)() = nullptr;
    bool m_pointerHeld = false;
    bool m_keyboardHeld = false;
    // What the last try found held by another program.
    bool m_pointerRefused = false;
    bool m_keyboardRefused = false;
};

// ---- X errors ----------------------------------------------------------------
// Xlib writes an X error to stderr only, and then ends the process; a lost
// connection to the X server likewise. The handlers put what happened into
// the log as well, then leave the rest to the handlers they replace (SDL's,
// which end in Xlib's own).

XErrorHandler g_previousErrorHandler = nullptr;
XIOErrorHandler g_previousIOErrorHandler = nullptr;
// A display that refuses request after request must not fill the log.
constexpr int kMaxXErrorLines = 20;
int g_xErrorLines = 0;

int onXError(Display* display, XErrorEvent* event) {
    if (g_xErrorLines < kMaxXErrorLines) {
        ++g_xErrorLines;
        // Neither call sends a request to the display, as a handler must not.
        char text[256] = {};
        XGetErrorText(display, event->error_code, text, sizeof text);
        const std::string major = std::to_string(event->request_code);
        char request[128] = {};
        XGetErrorDatabaseText(display, "XRequest", major.c_str(), "", request, sizeof request);
        std::string line =
            std::string(text) + "; failed request " + major + "." + std::to_string(event->minor_code);
        if (request[0] != '\0') {
            line += std::string(" (") + request + ")";
        }
        KM_LOG("ERROR! X error: ", line);
        if (g_xErrorLines == kMaxXErrorLines) {
            KM_LOG("       Further X errors are not logged");
        }
    }
    return g_previousErrorHandler != nullptr ? g_previousErrorHandler(display, event) : 0;
}

// The X server went away (it ended, or the connection broke): Xlib ends the
// process once the handlers are through; the line is said last, after
// Xlib's own.
int onXIOError(Display* display) {
    const int error = errno;
    const char* name = display != nullptr ? DisplayString(display) : nullptr;
    const std::string displayName = name != nullptr ? name : "";
    KM_LOG("ERROR! The connection to the X display was lost: ", displayName);
    if (error != 0 && error != EAGAIN) {
        KM_LOG("       ", std::strerror(error));
    }
    FatalError::reportAtExit("lost the connection to the display " + displayName +
                             " (the X server ended or the connection broke): the game cannot go on");
    errno = error;
    return g_previousIOErrorHandler != nullptr ? g_previousIOErrorHandler(display) : 0;
}

// Once SDL has set its own handlers (at the start of its video), ours go in
// front of them.
void installXErrorHandlers() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    g_previousErrorHandler = XSetErrorHandler(onXError);
    g_previousIOErrorHandler = XSetIOErrorHandler(onXIOError);
}

}  // namespace

GphWindow* GphWindow::create(int width, int height, int bitsPerPixel, bool fullScreen, bool orthogonal,
                             double nearPlane, double farPlane, double fieldOfView, double orthoHalfSize,
                             const std::string& iconFile, bool openGL) {
    if (g_instance != nullptr) {
        return g_instance;
    }
    if (!g_headless) {
        // SDL answers nothing about modes (and reads through a null pointer
        // when asked) before its video subsystem has been started.
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
            KM_LOG("ERROR! SDL video is not initialized!");
            return nullptr;
        }
        std::string driver;
        if (openGL && !driverShowsOpenGL(driver)) {
            KM_LOG("ERROR! The video driver cannot show OpenGL: ", driver);
            FatalError::report("SDL's video driver \"" + driver +
                               "\" cannot show an OpenGL window: the game needs a graphical display "
                               "with OpenGL (SDL_VIDEODRIVER=x11)");
            return nullptr;
        }
        Uint32 flags = openGL ? SDL_OPENGL : (SDL_HWSURFACE | SDL_DOUBLEBUF);
        if (fullScreen) {
            flags |= SDL_FULLSCREEN;
        }
        int depth = SDL_VideoModeOK(width, height, bitsPerPixel, flags);
        if (depth == 0 && fullScreen) {
            // A screen smaller than the picture has no full-screen mode for
            // it: the game opens in a window rather than not at all.
            depth = SDL_VideoModeOK(width, height, bitsPerPixel, flags & ~SDL_FULLSCREEN);
            if (depth != 0) {
                KM_LOG("The display cannot show an " + modeText(width, height, true) +
                       ": the game opens in a window");
                fullScreen = false;
            }
        }
        if (depth == 0) {
            KM_LOG("ERROR! Requested video mode not supported!");
            FatalError::report("the display cannot show an " + modeText(width, height, fullScreen) +
                               ": it is most likely a problem with the video driver");
            return nullptr;
        }
        KM_LOG("SDL recommends a color depth of ", depth);
    }
    GphWindow* window =
        new (std::nothrow) GphWindow(width, height, bitsPerPixel, fullScreen, orthogonal, nearPlane, farPlane,
                                     fieldOfView, orthoHalfSize, iconFile, openGL);
    KM_CHECK_NEW(window);
    if (!window->m_headless && window->m_screen == nullptr) {
        // The constructor has said why.
        delete window;
        return nullptr;
    }
    g_instance = window;
    return window;
}

GphWindow* GphWindow::getInstance() {
    return g_instance;
}

void GphWindow::setHeadless(bool headless) {
    g_headless = headless;
}

bool GphWindow::isHeadless() {
    return g_headless;
}

bool GphWindow::hasGL() {
    return g_instance != nullptr && g_instance->glActive();
}

bool GphWindow::usesPixelBuffers() {
    return g_instance == nullptr || g_instance->m_openGL;
}

void GphWindow::setVideoModeSetter(VideoModeSetter setter) {
    g_videoModeSetter = setter;
}

bool GphWindow::glActive() const {
    return m_openGL && !m_headless;
}

GphWindow::GphWindow(int width, int height, int bitsPerPixel, bool fullScreen, bool orthogonal,
                     double nearPlane, double farPlane, double fieldOfView, double orthoHalfSize,
                     const std::string& iconFile, bool openGL)
    : m_openGL(openGL),
      m_headless(g_headless),
      m_width(width),
      m_height(height),
      m_colorDepth(bitsPerPixel),
      m_fullScreen(fullScreen),
      m_orthogonal(orthogonal),
      m_nearPlane(nearPlane),
      m_farPlane(farPlane),
      m_orthoHalfSize(orthoHalfSize),
      m_fieldOfView(fieldOfView) {
    // The instance is known from here on, so that the viewport made below
    // can ask whether OpenGL calls are allowed.
    g_instance = this;
    FreeImage_Initialise(FALSE);

    if (m_headless) {
        // No window and no OpenGL: images are pixel buffers, the camera and
        // the viewport keep their geometry.
        m_openGL = true;
        makeCameraAndViewport();
        return;
    }

    // Xlib ends the process on an X error, as when the display refuses the
    // OpenGL context (no OpenGL driver for it): the player still reads why.
    struct HeldLine {
        explicit HeldLine(const std::string& line) { FatalError::reportAtExit(line); }
        ~HeldLine() { FatalError::clearAtExit(); }
    };
    const auto refusedLine = [&] {
        return "the display refused the " + modeText(width, height, m_fullScreen) +
               " (the X error above): the game needs an OpenGL driver (on Debian: libgl1-mesa-dri)";
    };
    HeldLine held(refusedLine());
    std::string driver;
    if (driverShowsOpenGL(driver)) {
        installXErrorHandlers();
    }

    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    if (info == nullptr || info->vfmt == nullptr) {
        KM_LOG("ERROR! Failed to get video information!");
        FatalError::report("SDL gives no video information: check the video driver");
        return;
    }
    m_colorDepth = info->vfmt->BitsPerPixel;

    if (m_openGL) {
        setGLAttributes();
    }
    if (!iconFile.empty()) {
        std::vector<unsigned char> icon;
        const bool cutShort = DataFile::read(iconFile, icon) && GphImageBmp::endsEarly(icon);
        if (!icon.empty() && !cutShort) {
            m_icon = SDL_LoadBMP_RW(SDL_RWFromConstMem(icon.data(), static_cast<int>(icon.size())), 1);
        }
        if (m_icon == nullptr) {
            // The window goes without its icon.
            DamagedData::reportUnreadable(DamagedData::Kind::Picture, iconFile,
                                          cutShort ? DamagedData::kCutShort : "");
        }
        SDL_WM_SetIcon(m_icon, nullptr);
    }
    // Full screen needs the pointer and the keyboard: while another program
    // keeps either, the game opens in a window, as on a screen too small for
    // full screen.
    InputHold inputs;
    if (m_fullScreen && !inputs.take()) {
        KM_LOG("Another program keeps " + inputs.keeps() + ", which an " + modeText(width, height, true) +
               " needs: the game opens in a window");
        m_fullScreen = false;
        FatalError::reportAtExit(refusedLine());
    }
    if (!m_fullScreen) {
        placeAtTopLeft();
    }

    m_screen = setModeAnyDepth(width, height, bitsPerPixel, videoFlags(m_fullScreen));
    inputs.settle(m_screen);
    if (m_screen == nullptr && m_fullScreen) {
        // The display took the full-screen mode as one it can show, and then
        // refused it: a window still shows the game.
        KM_LOG("The display refused the " + modeText(width, height, true) + ": trying a window");
        m_fullScreen = false;
        FatalError::reportAtExit(refusedLine());
        placeAtTopLeft();
        m_screen = setModeAnyDepth(width, height, bitsPerPixel, videoFlags(m_fullScreen));
    }
    if (m_screen == nullptr) {
        const std::string error = SDL_GetError();
        // create deletes the window and gives null.
        FatalError::report("cannot open an " + modeText(width, height, m_fullScreen) + " (" + error +
                           "): the game needs an OpenGL driver (on Debian: libgl1-mesa-dri)");
        return;
    }

    if (!m_openGL) {
        GphObject::setCamera(nullptr);
        return;
    }

    int accelerated = 1;
    if (SDL_GL_GetAttribute(SDL_GL_ACCELERATED_VISUAL, &accelerated) != 0) {
        KM_LOG("Failed to retrieve hardware acceleration status");
    } else if (accelerated == 0) {
        KM_LOG("No OpenGL hardware acceleration detected. Game may run slow.");
        notify("Warning", "No OpenGL hardware acceleration detected.", "Game performance may be slow.");
    }

    applyInitialGLState();
    makeCameraAndViewport();
    if (m_orthogonal) {
        glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST);
    }
}

GphWindow::~GphWindow() {
    delete m_viewport;
    m_viewport = nullptr;
    if (GphViewport::getCamera() == m_camera) {
        GphViewport::setCamera(nullptr);
    }
    if (GphObject::getCamera() == m_camera) {
        GphObject::setCamera(nullptr);
    }
    delete m_camera;
    m_camera = nullptr;
    if (m_icon != nullptr) {
        SDL_FreeSurface(m_icon);
    }
    if (g_instance == this) {
        g_instance = nullptr;
    }
    FreeImage_DeInitialise();
}

unsigned GphWindow::videoFlags(bool fullScreen) const {
    Uint32 flags = m_openGL ? SDL_OPENGL : (SDL_HWSURFACE | SDL_DOUBLEBUF);
    if (fullScreen) {
        flags |= SDL_FULLSCREEN;
    }
    return flags;
}

void GphWindow::setGLAttributes() {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

void GphWindow::placeAtTopLeft() {
    // SDL 1.2 reads the position when the video mode is set.
    setenv("SDL_VIDEO_WINDOW_POS", "0,0", 1);
}

void GphWindow::applyInitialGLState() {
    glShadeModel(GL_FLAT);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_DEPTH_TEST);
    // The switch cache starts with everything off; a context that SDL keeps
    // across a change of video mode must agree with it.
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_STENCIL_TEST);
    std::fill(std::begin(m_clearColor), std::end(m_clearColor), 0.0f);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
}

void GphWindow::makeCameraAndViewport() {
    m_camera = new (std::nothrow) GphCamera();
    KM_CHECK_NEW(m_camera);
    GphViewport::setCamera(m_camera);
    if (m_orthogonal) {
        m_viewport = new (std::nothrow)
            GphViewportOrthogonal(0, 0, m_width, m_height, m_nearPlane, m_farPlane, m_orthoHalfSize);
    } else {
        m_viewport = new (std::nothrow)
            GphViewportPerspective(0, 0, m_width, m_height, m_nearPlane, m_farPlane, m_fieldOfView);
    }
    KM_CHECK_NEW(m_viewport);
    m_camera->setViewport(m_viewport);
    // Every drawable is seen through the window's camera.
    GphObject::setCamera(m_camera);
}

int GphWindow::toggleFullScreen() {
    if (m_headless) {
        m_fullScreen = !m_fullScreen;
        return 0;
    }
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    if (info == nullptr || info->vfmt == nullptr) {
        KM_LOG("ERROR! Failed to get video information!");
        endProcess("SDL gives no video information: check the video driver");
    }
    const int depth = info->vfmt->BitsPerPixel;
    if (SDL_VideoModeOK(m_width, m_height, depth, videoFlags(!m_fullScreen)) == 0) {
        KM_LOG("ERROR! Failed to set video mode!");
        KM_LOG("       The display cannot show that mode; nothing was changed.");
        return -1;
    }
    InputHold inputs;
    if (!m_fullScreen && !inputs.take()) {
        KM_LOG("ERROR! Failed to set video mode!");
        KM_LOG("       Another program keeps " + inputs.keeps() +
               ", which full screen needs; nothing was changed.");
        return -1;
    }

    // A new video mode comes with a new OpenGL context.
    m_fullScreen = !m_fullScreen;
    GphTexture::releaseAll();
    forgetSwitches();
    m_colorDepth = depth;
    int result = 0;
    const bool set = setModeAgain(m_colorDepth);
    inputs.settle(m_screen);
    if (set) {
        if (m_openGL) {
            applyInitialGLState();
            delete m_camera;
            m_camera = nullptr;
            delete m_viewport;
            m_viewport = nullptr;
            makeCameraAndViewport();
        }
    } else {
        KM_LOG("ERROR! Failed to set video mode!");
        KM_LOG("       SDL returned error: ", SDL_GetError());
        m_fullScreen = !m_fullScreen;
        restoreMode();
        result = -1;
    }
    GphTexture::recreateAll();
    GphTexture::forgetBindings();
    if (glActive()) {
        glColor4f(1.0f, 1.0f, 1.0f, m_currentAlpha);
    }
    return result;
}

bool GphWindow::setModeAgain(int bitsPerPixel) {
    if (m_openGL) {
        setGLAttributes();
    }
    if (m_icon != nullptr) {
        SDL_WM_SetIcon(m_icon, nullptr);
    }
    if (!m_fullScreen) {
        placeAtTopLeft();
    }
    SDL_Surface* screen = setVideoMode(m_width, m_height, bitsPerPixel, videoFlags(m_fullScreen));
    if (screen == nullptr) {
        return false;
    }
    m_screen = screen;
    return true;
}

void GphWindow::restoreMode() {
    if (!setModeAgain(m_colorDepth)) {
        KM_LOG("ERROR! Failed to set video mode!");
        KM_LOG("       SDL returned error: ", SDL_GetError());
        endProcess("the window was lost while switching between full screen and a window");
    }
    KM_LOG("Video mode restored after a failed switch");
    if (!m_openGL) {
        return;
    }
    // The camera and the viewport stay (the caller is told nothing changed
    // and may hold them); their projection goes to the new context.
    applyInitialGLState();
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    m_viewport->getRect(x, y, width, height);
    glViewport(x, y, width, height);
    m_viewport->applyProjection();
}

void GphWindow::forgetSwitches() {
    m_blendingEnabled = false;
    m_lightingEnabled = false;
    m_texturingEnabled = false;
    m_depthTestEnabled = false;
    m_stencilTestEnabled = false;
}

void GphWindow::clear() {
    if (m_headless) {
        return;
    }
    if (m_openGL) {
        glClear(GL_COLOR_BUFFER_BIT);
    } else if (m_screen != nullptr) {
        SDL_FillRect(m_screen, nullptr, 0);
    }
}

void GphWindow::swapBuffers() {
    if (m_headless) {
        return;
    }
    if (m_openGL) {
        SDL_GL_SwapBuffers();
    } else if (m_screen != nullptr) {
        SDL_Flip(m_screen);
    }
}

void GphWindow::setClearColor(float red, float green, float blue, float alpha) {
    m_clearColor[0] = red;
    m_clearColor[1] = green;
    m_clearColor[2] = blue;
    m_clearColor[3] = alpha;
    if (glActive()) {
        glClearColor(red, green, blue, alpha);
    }
}

void GphWindow::getClearColor(float& red, float& green, float& blue, float& alpha) const {
    red = m_clearColor[0];
    green = m_clearColor[1];
    blue = m_clearColor[2];
    alpha = m_clearColor[3];
}

void GphWindow::setCaption(const std::string& caption) {
    m_caption = caption;
    applyCaption();
}

void GphWindow::setIconTitle(const std::string& iconTitle) {
    m_iconTitle = iconTitle;
    applyCaption();
}

void GphWindow::applyCaption() {
    if (m_headless) {
        return;
    }
    SDL_WM_SetCaption(m_caption.empty() ? nullptr : m_caption.c_str(),
                      m_iconTitle.empty() ? nullptr : m_iconTitle.c_str());
}

void GphWindow::setCursor(GphCursor* cursor) {
    m_cursor = cursor;
    if (!m_headless && cursor != nullptr && cursor->getHandle() != nullptr) {
        SDL_SetCursor(cursor->getHandle());
    }
}

void GphWindow::showCursor() {
    if (!m_headless) {
        SDL_ShowCursor(1);
    }
}

void GphWindow::hideCursor() {
    if (!m_headless) {
        SDL_ShowCursor(0);
    }
}

bool GphWindow::isCursorShown() const {
    return !m_headless && SDL_ShowCursor(-1) == 1;
}

int GphWindow::iconify() {
    if (m_headless || SDL_WM_IconifyWindow() == 0) {
        KM_LOG("ERROR! Failed to iconify window!");
        return -1;
    }
    return 0;
}

void GphWindow::enableLighting() {
    if (glActive() && !m_lightingEnabled) {
        glShadeModel(GL_SMOOTH);
        glEnable(GL_LIGHTING);
        m_lightingEnabled = true;
    }
}

void GphWindow::disableLighting() {
    if (glActive() && m_lightingEnabled) {
        glShadeModel(GL_FLAT);
        glDisable(GL_LIGHTING);
        m_lightingEnabled = false;
    }
}

void GphWindow::enableBlending() {
    if (glActive() && !m_blendingEnabled) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        m_blendingEnabled = true;
    }
}

void GphWindow::disableBlending() {
    if (glActive() && m_blendingEnabled) {
        glDisable(GL_BLEND);
        m_blendingEnabled = false;
    }
}

void GphWindow::enableTexturing() {
    if (glActive() && !m_texturingEnabled) {
        glEnable(GL_TEXTURE_2D);
        m_texturingEnabled = true;
    }
}

void GphWindow::disableTexturing() {
    if (glActive() && m_texturingEnabled) {
        glDisable(GL_TEXTURE_2D);
        m_texturingEnabled = false;
    }
}

void GphWindow::enableDepthTest() {
    if (glActive() && !m_depthTestEnabled) {
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        m_depthTestEnabled = true;
    }
}

void GphWindow::disableDepthTest() {
    if (glActive() && m_depthTestEnabled) {
        glDisable(GL_DEPTH_TEST);
        m_depthTestEnabled = false;
    }
}

void GphWindow::enableStencilTest() {
    if (glActive() && !m_stencilTestEnabled) {
        glClear(GL_STENCIL_BUFFER_BIT);
        glEnable(GL_STENCIL_TEST);
        m_stencilTestEnabled = true;
    }
}

void GphWindow::disableStencilTest() {
    if (glActive() && m_stencilTestEnabled) {
        glDisable(GL_STENCIL_TEST);
        m_stencilTestEnabled = false;
    }
}

void GphWindow::enableDepthWrite() {
    if (glActive()) {
        glDepthMask(GL_TRUE);
    }
}

void GphWindow::disableDepthWrite() {
    if (glActive()) {
        glDepthMask(GL_FALSE);
    }
}

void GphWindow::setColorEnabled(bool on) {
    if (!glActive()) {
        return;
    }
    if (!on) {
        glColor4f(1.0f, 1.0f, 1.0f, m_currentAlpha);
    }
    m_colorEnabled = on;
}
