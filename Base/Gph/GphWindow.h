#pragma once
// The one window of the process: the SDL 1.2 video mode (an OpenGL context,
// or a plain SDL surface for the 2-D mode), the initial OpenGL state, the
// camera and viewport every drawable is projected through, and a cache of
// OpenGL switches so that drawables can ask for a state on every draw
// without redundant OpenGL calls.
//
// Mode without a window (tests of game logic): GphWindow::setHeadless(true)
// before create. create then opens no window and calls neither SDL video
// nor OpenGL, but the window object exists with its size, camera and
// viewport; isOpenGL() is true so that images are pixel buffers
// and textures keep their regions, coordinates and modes; every switch,
// clear, swapBuffers and cursor call does nothing. Drawing code makes
// OpenGL calls only when GphWindow::hasGL() is true.

#include <string>

struct SDL_Surface;
class GphCamera;
class GphCursor;
class GphViewport;

class GphWindow {
public:
    // Returns the existing instance unchanged when there is one; null, with
    // the reason on stderr (FatalError), when no window can be made: SDL's
    // video driver cannot show OpenGL (only X can), the display cannot show
    // the mode, or SDL fails to set it. Full screen asked of a display that
    // cannot show it (a screen smaller than the picture), that refuses it,
    // or whose pointer or keyboard another program keeps for two seconds (an
    // open menu, a screen locker, a full-screen game; SDL would wait for the
    // pointer without end, and go full screen without the keyboard) gives a
    // window instead, with a log line naming what is kept: isFullScreen()
    // tells.
    // X errors and a lost connection to the X server are logged from then on
    // (Xlib still ends the process on them; a lost server is said on stderr
    // too).
    static GphWindow* create(int width, int height, int bitsPerPixel, bool fullScreen, bool orthogonal,
                             double nearPlane, double farPlane, double fieldOfView, double orthoHalfSize,
                             const std::string& iconFile, bool openGL);
    static GphWindow* getInstance();

    // The mode without a window; see above. Set it before create.
    static void setHeadless(bool headless);
    static bool isHeadless();
    // A real OpenGL context exists: OpenGL calls are allowed.
    static bool hasGL();
    // Images are pixel buffers (OpenGL window, mode without a window, or no
    // window at all) rather than SDL surfaces (2-D window).
    static bool usesPixelBuffers();

    // Tests: what sets the video mode in place of SDL_SetVideoMode (null: SDL
    // itself), so that a driver refusing a mode it first accepted can be
    // played.
    using VideoModeSetter = SDL_Surface* (*)(int width, int height, int bitsPerPixel, unsigned flags);
    static void setVideoModeSetter(VideoModeSetter setter);

    virtual ~GphWindow();
    GphWindow(const GphWindow&) = delete;
    GphWindow& operator=(const GphWindow&) = delete;

    bool isOpenGL() const { return m_openGL; }
    GphCamera* getCamera() const { return m_camera; }
    GphViewport* getViewport() const { return m_viewport; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    int getColorDepth() const { return m_colorDepth; }
    bool isFullScreen() const { return m_fullScreen; }
    SDL_Surface* getScreen() const { return m_screen; }

    // Switches between full screen and a window: 0, or -1 with the window
    // still in its mode. A mode the display cannot show, and full screen
    // while another program keeps the pointer or the keyboard (tried for two
    // seconds), are refused before anything is touched. Otherwise every texture gives back its OpenGL name,
    // the mode is set and the camera and viewport are replaced (also as the
    // drawables' scene camera; pointers to the old ones must not be kept);
    // when SDL fails to set the new mode the old one is set again with the
    // same camera and viewport (the process ends, logged, when even that
    // fails). Either way every texture is uploaded again, the switch cache
    // and the texture bind cache start afresh and the current colour (white
    // with the current alpha) is given to OpenGL again.
    int toggleFullScreen();
    void clear();
    void swapBuffers();
    // The colour clear() fills the frame with; the window keeps the last one
    // set (black until then, and again once a new OpenGL context starts).
    void setClearColor(float red, float green, float blue, float alpha);
    void getClearColor(float& red, float& green, float& blue, float& alpha) const;

    void setCaption(const std::string& caption);
    void setIconTitle(const std::string& iconTitle);
    const std::string& getCaption() const { return m_caption; }
    const std::string& getIconTitle() const { return m_iconTitle; }
    void applyCaption();

    void setCursor(GphCursor* cursor);
    GphCursor* getCursor() const { return m_cursor; }
    void showCursor();
    void hideCursor();
    bool isCursorShown() const;
    int iconify();

    // Cached OpenGL switches: each issues its OpenGL calls only when the
    // cached flag differs from the state asked for.
    void enableLighting();
    void disableLighting();
    void enableBlending();
    void disableBlending();
    void enableTexturing();
    void disableTexturing();
    void enableDepthTest();
    void disableDepthTest();
    void enableStencilTest();
    void disableStencilTest();
    void enableDepthWrite();
    void disableDepthWrite();
    void setColorEnabled(bool on);

    bool isLightingEnabled() const { return m_lightingEnabled; }
    bool isBlendingEnabled() const { return m_blendingEnabled; }
    bool isTexturingEnabled() const { return m_texturingEnabled; }
    bool isColorEnabled() const { return m_colorEnabled; }
    bool isDepthTestEnabled() const { return m_depthTestEnabled; }
    bool isStencilTestEnabled() const { return m_stencilTestEnabled; }

    // Alpha of the colour last handed to glColor4f by a drawable; 2.0 means
    // "unknown, pass the colour again".
    void setCurrentAlpha(float alpha) { m_currentAlpha = alpha; }
    float getCurrentAlpha() const { return m_currentAlpha; }

private:
    GphWindow(int width, int height, int bitsPerPixel, bool fullScreen, bool orthogonal, double nearPlane,
              double farPlane, double fieldOfView, double orthoHalfSize, const std::string& iconFile,
              bool openGL);

    bool glActive() const;
    unsigned videoFlags(bool fullScreen) const;
    void placeAtTopLeft();
    void applyInitialGLState();
    void makeCameraAndViewport();
    void setGLAttributes();
    bool setModeAgain(int bitsPerPixel);
    void restoreMode();
    void forgetSwitches();

    bool m_openGL = true;
    bool m_headless = false;
    SDL_Surface* m_icon = nullptr;
    SDL_Surface* m_screen = nullptr;
    std::string m_caption;
    std::string m_iconTitle;
    int m_width = 0;
    int m_height = 0;
    int m_colorDepth = 0;
    bool m_fullScreen = false;
    bool m_orthogonal = true;
    double m_nearPlane = 0.0;
    double m_farPlane = 0.0;
    double m_orthoHalfSize = 0.0;
    double m_fieldOfView = 0.0;
    GphCursor* m_cursor = nullptr;
    GphCamera* m_camera = nullptr;
    GphViewport* m_viewport = nullptr;
    bool m_colorEnabled = false;
    bool m_blendingEnabled = false;
    bool m_lightingEnabled = false;
    bool m_texturingEnabled = false;
    bool m_depthTestEnabled = false;
    bool m_stencilTestEnabled = false;
    float m_currentAlpha = 1.0f;
    float m_clearColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};
