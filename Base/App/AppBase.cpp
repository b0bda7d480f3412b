/*
 * Drives the game from SDL 1.2: startUp brings SDL up and hands over to the init hook, run repeats
 * passes of timing, events and update, and tearDown undoes what a successful start opened. Input
 * takes one path: pollEvents drains SDL's queue through handleEvent, which turns each event into a
 * call on the current listener, then feeds the joystick axes to handleAxisReading. Ending is a
 * matter of flags: a signal handler sets a global that pollEvents reads, and quit sets the flag
 * run tests before each pass. Failures before the loop come back as -1, and those inside it are
 * caught in run.
 */
#include "Base/App/AppBase.h"

#include <SDL.h>
#include <strings.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "Base/App/AppKeyMap.h"
#include "Base/App/AppTickSource.h"
#include "Base/App/FatalError.h"
#include "Base/App/JoystickCode.h"
#include "Base/App/Log.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Snd/SndSoundEffect.h"
#include "Base/Ui/UiWindow.h"

namespace {

constexpr std::uint32_t kMaxStep = 30;
constexpr std::int32_t kDeadZoneX = 10000;
constexpr std::int32_t kDeadZoneY = 15000;

// A bare X server that resets when its last client leaves may drop the
// connection SDL makes right after its probe of the display: asked again, it
// answers.
constexpr int kVideoAttempts = 3;
constexpr std::uint32_t kVideoRetryMs = 300;

// Runs at process exit, so the joystick has to be closed before then, by tearDown or by the
// failure path of startUp.
void quitSdl() {
    SDL_Quit();
}

// The signal that asked the program to end (SIGHUP, SIGINT, SIGTERM), 0
// while none did. The handler only notes it; the main loop ends the game.
volatile std::sig_atomic_t g_endSignal = 0;

// Storing a volatile sig_atomic_t is all that is allowed here in practice: logging or calling quit
// on the application from a signal handler could interrupt code that is halfway through the same
// work. A second signal before the loop looks just replaces the number.
extern "C" void noteEndSignal(int signal) {
    g_endSignal = signal;
}

// SIGHUP (the terminal closed), SIGINT (Ctrl-C) and SIGTERM each end the
// game as a close of its window does. Put in place before SDL starts, which
// then leaves them (it would take only SIGINT and SIGTERM). A signal that
// was ignored when the program started (nohup, a background job) stays
// ignored.
void catchEndSignals() {
    for (const int signal : {SIGHUP, SIGINT, SIGTERM}) {
        struct sigaction old {};
        // Passing no new action only reads the current one. With SA_SIGINFO set the handler lives
        // in sa_sigaction, so sa_handler could not be compared meaningfully; that flag is tested
        // first. A handler somebody already installed is left alone just like an ignored signal.
        if (sigaction(signal, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) != 0 ||
            old.sa_handler != SIG_DFL) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = noteEndSignal;
        sigemptyset(&action.sa_mask);
        // System calls that a signal interrupts are restarted where the system allows it, so file
        // reads elsewhere need not fail with EINTR because of these handlers.
        action.sa_flags = SA_RESTART;
        sigaction(signal, &action, nullptr);
    }
}

const char* endSignalName(int signal) {
    switch (signal) {
        case SIGHUP:
            return "SIGHUP (the terminal was closed)";
        case SIGINT:
            return "SIGINT (Ctrl-C)";
        // Only the three signals of catchEndSignals can reach this, so the default is SIGTERM; a
        // signal added there needs a case here.
        default:
            return "SIGTERM";
    }
}

// SDL's drivers that draw with characters in the terminal (and take it over
// while they run); the game cannot show anything there.
bool isTextModeDriver(const char* name) {
    // SDL matches driver names in any case.
    return strcasecmp(name, "aalib") == 0 || strcasecmp(name, "caca") == 0;
}

// What the player reads when SDL does not start, by SDL's reason. userDriver:
// the video driver SDL_VIDEODRIVER named, when it is not X's.
std::string startFailure(const std::string& error, const std::string& userDriver) {
    // Tested before DISPLAY, because a driver the player chose that is not X's fails for reasons
    // DISPLAY does not explain.
    if (!userDriver.empty() && error.find("No available video device") != std::string::npos) {
        return "SDL_VIDEODRIVER=" + userDriver + ": SDL cannot start that video driver (" + error +
               "): unset SDL_VIDEODRIVER, or set it to x11";
    }
    const char* display = std::getenv("DISPLAY");
    const bool noDisplay = display == nullptr || *display == '\0';
    if (error.find("No available video device") != std::string::npos ||
        error.find("X11 display") != std::string::npos) {
        if (noDisplay) {
            return "no graphical display (DISPLAY is not set): the game needs a desktop session with "
                   "OpenGL; start it from there";
        }
        // display is not null here: the null and the empty case both returned just above.
        return std::string("cannot open the display ") + display + " (" + error +
               "): start the game from a desktop session with OpenGL, or check DISPLAY";
    }
    return "cannot start SDL (" + error + ")";
}

}  // namespace

// The clock pointer is valid from construction on, and setTickSource keeps it so, which is why the
// loop uses it without a test.
AppBase::AppBase() : m_clock(&AppTickSource::sdl()) {}

// Deletes the window but not the listener, which is only borrowed; the listener is cleared first
// so that nothing reached from the window's destructor finds it through this object. The shutdown
// hook is not run from here, so tearDown has to come before.
AppBase::~AppBase() {
    m_listener = nullptr;
    delete m_window;
    m_window = nullptr;
}

// The source is not owned: it must outlive its use by the loop, and the caller disposes of it.
void AppBase::setTickSource(AppTickSource* source) {
    m_clock = source != nullptr ? source : &AppTickSource::sdl();
}

int AppBase::startUp() {
    // Without an X display SDL 1.2 would go on to its text-terminal drivers,
    // which take the terminal over: the window is only ever asked of X,
    // unless SDL's own variable names another driver.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // The driver the player's SDL_VIDEODRIVER names, when it is not X's.
    std::string userDriver;
    if (driver == nullptr || *driver == '\0') {
        // An empty value counts as unset, and the overwrite flag of 1 is what replaces it. This
        // has to happen before SDL_Init, which reads the variable.
        setenv("SDL_VIDEODRIVER", "x11", 1);
    } else if (isTextModeDriver(driver)) {
        KM_LOG("ERROR! Text-mode video driver refused: ", driver);
        FatalError::report(std::string("SDL_VIDEODRIVER=") + driver +
                           " draws in the terminal; the game needs a graphical display with OpenGL "
                           "(unset SDL_VIDEODRIVER, or set it to x11)");
        // SDL has not been started yet, so there is nothing to undo.
        return -1;
    } else if (strcasecmp(driver, "x11") != 0) {
        userDriver = driver;
    }
    catchEndSignals();
    for (int attempt = 1;; ++attempt) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_JOYSTICK) >= 0) {
            break;
        }
        // Copied into a string at once, because the text belongs to SDL and is still needed after
        // SDL_Quit below.
        const std::string error = SDL_GetError();
        KM_LOG("ERROR! Failed to initialize SDL!");
        KM_LOG("       SDL returned error: ", error);
        SDL_Quit();
        // Only this one error is worth another try; others are reported at once. With three
        // attempts the waits come after the first and second failure, 600 ms in total, and the
        // third failure is reported.
        if (error.find("Couldn't open X11 display") == std::string::npos || attempt >= kVideoAttempts) {
            FatalError::report(startFailure(error, userDriver));
            return -1;
        }
        KM_LOG("Trying the display again");
        m_clock->delay(kVideoRetryMs);
    }
    if (SDL_NumJoysticks() > 0) {
        m_joystick = SDL_JoystickOpen(0);
    }
    // Registered only once SDL is up, and before init, so that SDL is also shut down at exit when
    // init fails the start.
    std::atexit(quitSdl);
    init();
    if (m_window != nullptr && !m_startFailed) {
        return 0;
    }
    // The caller skips tearDown after -1, so the joystick is closed here. A window that init made
    // before failing stays for the destructor.
    if (m_joystick != nullptr) {
        SDL_JoystickClose(m_joystick);
        m_joystick = nullptr;
    }
    return -1;
}

void AppBase::run() {
    try {
        std::uint32_t previous = m_clock->ticks();
        std::uint32_t minimum = 0;
        while (!m_quitRequested) {
            std::uint32_t now = m_clock->ticks();
            // Unsigned subtraction stays right when the counter wraps: from 4294967290 to 4 gives
            // 10.
            std::uint32_t step = now - previous;
            // Holds the pass until the minimum is reached: with a minimum of 20 and a step of 12
            // the clock is read again until the step is at least 20. An inactive application does
            // not wait. A replacement clock must advance between calls of ticks, or this loop does
            // not end.
            if (getFrameTime(minimum) && step < minimum && m_active) {
                while (step < minimum) {
                    now = m_clock->ticks();
                    step = now - previous;
                }
            }
            if (step > kMaxStep) {
                step = kMaxStep;
            }
            pollEvents();
            if (step > 0) {
                update(step);
            }
            SndSoundEffect::sweep();
            // Keeps the reading taken before the events and update, so the time they and the sleep
            // take counts towards the next step.
            previous = now;
            m_clock->delay(1);
        }
    } catch (...) {
        // The exception goes no further, so the caller learns of it through stoppedByError and can
        // still call tearDown.
        KM_LOG("Received unknown exception!");
        m_stoppedByError = true;
        FatalError::report("the game stopped on an unexpected error");
    }
}

void AppBase::tearDown() {
    // The hook comes first, while the joystick and SDL are still up.
    shutdown();
    if (m_joystick != nullptr) {
        SDL_JoystickClose(m_joystick);
        m_joystick = nullptr;
    }
}

void AppBase::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        handleEvent(event);
    }
    // Looked at once per pass, so a signal takes effect after the queue is drained, and the
    // current pass still runs its update before the loop ends.
    if (g_endSignal != 0) {
        const int signal = g_endSignal;
        g_endSignal = 0;
        KM_LOG("Ending on a signal: ", endSignalName(signal));
        quit();
    }
    if (m_joystick != nullptr) {
        SDL_JoystickUpdate();
        handleAxisReading(0, SDL_JoystickGetAxis(m_joystick, 0));
        handleAxisReading(1, SDL_JoystickGetAxis(m_joystick, 1));
    }
}

void AppBase::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_ACTIVEEVENT: {
            const bool gained = event.active.gain == 1;
            // Being minimised or restored outranks input focus: when one event carries both bits,
            // only the activation call is made. Either kind sets the same m_active, so the latest
            // event decides whether run holds the minimum frame time.
            if ((event.active.state & SDL_APPACTIVE) != 0) {
                m_active = gained;
                if (m_listener != nullptr) {
                    if (gained) {
                        m_listener->dispatchAppActivated();
                    } else {
                        m_listener->dispatchAppDeactivated();
                    }
                }
            } else if ((event.active.state & SDL_APPINPUTFOCUS) != 0) {
                m_active = gained;
                if (m_listener != nullptr) {
                    if (gained) {
                        m_listener->dispatchInputFocusGained();
                    } else {
                        m_listener->dispatchInputFocusLost();
                    }
                }
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            const int symbol = event.key.keysym.sym;
            const int modifiers = event.key.keysym.mod;
            const AppKeyMap::Key key =
                down ? AppKeyMap::keyDown(symbol, modifiers) : AppKeyMap::keyUp(symbol, modifiers);
            // The listener is read afresh for each event, so one that is replaced during a call
            // gets the next event.
            if (m_listener == nullptr || key.kind == AppKeyMap::NOTHING) {
                break;
            }
            const char c = static_cast<char>(key.code);
            if (key.kind == AppKeyMap::SPECIAL) {
                down ? m_listener->dispatchKeyDown(key.code) : m_listener->dispatchKeyUp(key.code);
            } else {
                down ? m_listener->dispatchCharDown(c) : m_listener->dispatchCharUp(c);
            }
            break;
        }
        case SDL_MOUSEMOTION:
            if (m_listener != nullptr) {
                m_listener->dispatchMouseMove(event.motion.x, event.motion.y);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (m_listener == nullptr) {
                break;
            }
            const double x = event.button.x;
            const double y = event.button.y;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // SDL numbers the buttons left, middle, right; the wheel arrives as buttons 4 and 5
            // and is ignored.
            switch (event.button.button) {
                case 1:
                    down ? m_listener->dispatchLeftButtonDown(x, y) : m_listener->dispatchLeftButtonUp(x, y);
                    break;
                case 2:
                    down ? m_listener->dispatchMiddleButtonDown(x, y)
                         : m_listener->dispatchMiddleButtonUp(x, y);
                    break;
                case 3:
                    down ? m_listener->dispatchRightButtonDown(x, y)
                         : m_listener->dispatchRightButtonUp(x, y);
                    break;
                default:
                    break;
            }
            break;
        }
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP: {
            const int button = event.jbutton.button;
            // Ten buttons have codes: button 3 becomes JC_BUTTON0 + 3, and button 10 and up are
            // dropped.
            if (m_listener == nullptr || button > 9) {
                break;
            }
            const std::int32_t code = JC_BUTTON0 + button;
            if (event.type == SDL_JOYBUTTONDOWN) {
                m_listener->dispatchJoyButtonDown(code);
            } else {
                m_listener->dispatchJoyButtonUp(code);
            }
            break;
        }
        case SDL_QUIT:
            quit();
            break;
        // Axis motion events end here too, since pollEvents reads the axes itself.
        default:
            break;
    }
}

void AppBase::handleAxisReading(int axis, std::int32_t value) {
    // The kept reading is either 0 or beyond the dead zone, so its sign tells which direction is
    // held.
    std::int32_t& last = axis == 0 ? m_lastX : m_lastY;
    const std::int32_t limit = axis == 0 ? kDeadZoneX : kDeadZoneY;
    const std::int32_t negative = axis == 0 ? JC_LEFT : JC_UP;
    const std::int32_t positive = axis == 0 ? JC_RIGHT : JC_DOWN;
    if (value < -limit || value > limit) {
        if (value < -limit) {
            // Pressed only on the way in: readings of 0, -12000 and -20000 on axis 0 give one
            // JC_LEFT press. A reading of exactly -10000 still counts as centred.
            if (last >= 0 && m_listener != nullptr) {
                m_listener->dispatchJoyButtonDown(negative);
            }
        } else if (last <= 0 && m_listener != nullptr) {
            m_listener->dispatchJoyButtonDown(positive);
        }
        // Kept even without a listener, so a listener set while the stick is held gets no late
        // press.
        last = value;
    } else if (last < -limit) {
        if (m_listener != nullptr) {
            m_listener->dispatchJoyButtonUp(negative);
        }
        last = 0;
    } else if (last > limit) {
        // After 12000 on axis 0, a reading of 5000 releases JC_RIGHT, and the 0 stored next keeps
        // the following centred readings silent.
        if (m_listener != nullptr) {
            m_listener->dispatchJoyButtonUp(positive);
        }
        last = 0;
    }
}
