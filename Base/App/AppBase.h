#pragma once
// The application skeleton. The entry point constructs the application,
// calls startUp, and only when it returned 0 calls run and then tearDown.
//
// run is the main loop: each pass measures the milliseconds since the
// previous pass (clamped to 30), drains the event queue into the current
// listener window (pollEvents), calls update when the step is above 0, retires
// finished sound-effect channels and sleeps 1 ms. Time beyond the clamp is
// dropped, so after a stall the game slows down instead of catching up. Any
// exception ends the loop with the log line "Received unknown exception!".
//
// The clock is an AppTickSource: SDL's by default, replaceable by tests.

#include <cstdint>

class GphWindow;
class UiWindow;
class AppTickSource;
struct _SDL_Joystick;
union SDL_Event;

class AppBase {
public:
    AppBase();
    virtual ~AppBase();
    AppBase(const AppBase&) = delete;
    AppBase& operator=(const AppBase&) = delete;

    // The application's hooks.
    virtual void init() {}
    virtual void update(std::uint32_t ms) { (void)ms; }
    virtual void shutdown() {}
    // A minimum frame time in ms; false (the default) means none.
    virtual bool getFrameTime(std::uint32_t& minimum) {
        (void)minimum;
        return false;
    }

    // Starts SDL (video, audio, joystick), opens joystick 0 when there is
    // one, registers SDL_Quit at exit and calls init. SIGHUP (the terminal
    // closed), SIGINT and SIGTERM then end the game as a close of its window
    // does, with a log line that names the signal (pollEvents), unless they
    // were ignored when the program started. 0 when init created the
    // window and did not fail the start (failStart), else -1; a failure of
    // SDL's is reported on stderr
    // (FatalError), init reports its own. With SDL_VIDEODRIVER unset the
    // window is asked of X only (it is set to "x11"): SDL's text-terminal
    // drivers, its fallbacks, would take the terminal over, and
    // SDL_VIDEODRIVER naming one of them is refused. A display that drops the
    // connection right after SDL's probe of it is asked up to three times.
    int startUp();
    // The main loop; an exception ends it, logged and reported on stderr
    // (stoppedByError).
    void run();
    bool stoppedByError() const { return m_stoppedByError; }
    // init failed the start (failStart).
    bool hasStartFailed() const { return m_startFailed; }
    void tearDown();

    void quit() { m_quitRequested = true; }
    bool isQuitRequested() const { return m_quitRequested; }
    bool isActive() const { return m_active; }

    GphWindow* getWindow() const { return m_window; }
    // Takes ownership of the window (the application creates it in init).
    void setWindow(GphWindow* window) { m_window = window; }
    void setListener(UiWindow* listener) { m_listener = listener; }
    UiWindow* getListener() const { return m_listener; }

    // Replaces the clock of the main loop; nullptr restores SDL's.
    void setTickSource(AppTickSource* source);

    // Drains SDL's event queue into the listener, asks the loop to quit
    // when an ending signal came (logged), then polls the joystick axes
    // when a joystick is open.
    void pollEvents();

    // One reading of joystick axis 0 (x) or 1 (y): delivers the direction
    // presses and releases of crossing the dead zone and keeps the reading.
    void handleAxisReading(int axis, std::int32_t value);

protected:
    // For init: the start fails although the window was made (init reports
    // why); the window goes with the application.
    void failStart() { m_startFailed = true; }

    GphWindow* m_window = nullptr;
    UiWindow* m_listener = nullptr;

private:
    void handleEvent(const SDL_Event& event);

    bool m_quitRequested = false;
    bool m_stoppedByError = false;
    bool m_startFailed = false;
    _SDL_Joystick* m_joystick = nullptr;
    std::int32_t m_lastX = 0;
    std::int32_t m_lastY = 0;
    bool m_active = true;
    AppTickSource* m_clock;
};
