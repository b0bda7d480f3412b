// The main loop under a scripted clock, the event pump fed through SDL's own
// queue, and the joystick axis dead zones.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "Base/App/AppBase.h"
#include "Base/App/AppTickSource.h"
#include "Base/App/FatalError.h"
#include "Base/App/JoystickCode.h"
#include "Base/App/SpecialKey.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Ui/UiWindow.h"
#include "tests/support/TestSupport.h"

namespace {

// Gives the scripted tick values in order (the last one repeats) and counts
// the 1 ms sleeps, one per pass.
class ScriptedClock : public AppTickSource {
public:
    std::deque<std::uint32_t> values;
    std::uint32_t current = 0;
    int sleeps = 0;
    std::vector<std::uint32_t> delays;

    // Once the script has run out, time stands still at the last value, so further passes see a
    // step of 0. Before any value is given it reads 0.
    std::uint32_t ticks() override {
        if (!values.empty()) {
            current = values.front();
            values.pop_front();
        }
        return current;
    }
    // Records the request and returns at once, so the loop tests take no real time.
    void delay(std::uint32_t ms) override {
        ++sleeps;
        delays.push_back(ms);
    }
};

// An application that logs each update step and counts shutdowns, running on its own scripted
// clock. It can be told to throw from a chosen update.
class LoopApp : public AppBase {
public:
    ScriptedClock clock;
    std::vector<std::uint32_t> steps;
    int passesBeforeQuit = -1;  // quit once this many passes have slept
    int throwAtUpdate = -1;     // update number (0-based) that throws
    int shutdowns = 0;

    LoopApp() { setTickSource(&clock); }
    // The clock is a member, so it is destroyed before the AppBase part. Taking it out here keeps
    // the base from holding a pointer to a dead clock.
    ~LoopApp() override { setTickSource(nullptr); }

    void update(std::uint32_t ms) override {
        // Taken before the push, so the first update is number 0. The step is recorded even when
        // the update then throws, and the default of -1 matches no update.
        const int number = static_cast<int>(steps.size());
        steps.push_back(ms);
        if (number == throwAtUpdate) {
            throw std::runtime_error("update failed");
        }
    }
    void shutdown() override { ++shutdowns; }
};

// Starts SDL with the dummy drivers for each test and shuts it down afterwards, so events can be
// pushed without a display and none are left over for the next test.
class SdlEvents : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_Event event;
        // Empties the queue of whatever SDL_Init put there, so a test sees just the events it
        // pushes.
        while (SDL_PollEvent(&event) != 0) {
        }
    }
    void TearDown() override { SDL_Quit(); }
};

// Runs the loop; the clock's delay hook ends it after `passes` passes.
void runPasses(LoopApp& app, int passes) {
    // Wraps the application's own clock: ticks pass straight through, and the sleep that closes a
    // pass is where the count is checked. Quitting there rather than in update also counts passes
    // that make no update.
    struct StopClock : public AppTickSource {
        LoopApp* app;
        int passes;
        std::uint32_t ticks() override { return app->clock.ticks(); }
        void delay(std::uint32_t ms) override {
            app->clock.delay(ms);
            if (app->clock.sleeps >= passes) {
                app->quit();
            }
        }
    } stop;
    stop.app = &app;
    stop.passes = passes;
    app.setTickSource(&stop);
    app.run();
    // The wrapper lives on this function's stack, so the application must be back on its own clock
    // before the return.
    app.setTickSource(&app.clock);
}

struct LoopCase {
    const char* what;
    // One value is read before the loop and one in each pass, so a case needs passes + 1 of them.
    std::vector<std::uint32_t> ticks;  // first value: before the loop
    int passes;
    // The expected update steps in ms. A pass with a step of 0 makes no update, so this list can
    // be shorter than the number of passes.
    std::vector<std::uint32_t> updates;
};

TEST(AppBaseLoop, FrameStepsFromScriptedClock) {
    // In the 500 ms case the readings 0, 10, 510, 520 differ by 10, 500 and 10. The middle step is
    // cut to 30 and the other 470 ms are not made up later. In the wrap case unsigned subtraction
    // carries across zero: 16 ticks up to the wrap and 5 after it make 21.
    const LoopCase cases[] = {
        {"two passes in one millisecond", {100, 101, 101}, 2, {1}},
        {"first pass at the same tick", {7, 7, 12}, 2, {5}},
        {"500 ms pass gives 30, rest dropped", {0, 10, 510, 520}, 3, {10, 30, 10}},
        {"step above 30 clamped", {0, 31}, 1, {30}},
        {"step of exactly 30 kept", {0, 30}, 1, {30}},
        {"tick counter wrap", {0xFFFFFFF0u, 5}, 1, {21}},
    };
    for (const LoopCase& c : cases) {
        LoopApp app;
        app.clock.values.assign(c.ticks.begin(), c.ticks.end());
        runPasses(app, c.passes);
        EXPECT_EQ(app.steps, c.updates) << c.what;
        EXPECT_EQ(app.clock.sleeps, c.passes) << c.what;
        // One entry of 1 for each pass: the loop asks for a 1 ms sleep even in a pass that made no
        // update.
        EXPECT_EQ(app.clock.delays, std::vector<std::uint32_t>(c.passes, 1)) << c.what;
    }
}

TEST(AppBaseLoop, QuitFromUpdateFinishesThePass) {
    struct QuitApp : public LoopApp {
        void update(std::uint32_t ms) override {
            LoopApp::update(ms);
            // Quitting in the middle of a pass does not cut it short. The sleep still follows, and
            // the reading of 20 never becomes an update.
            quit();
        }
    } app;
    app.clock.values = {0, 10, 20, 30};
    app.run();
    EXPECT_EQ(app.steps, std::vector<std::uint32_t>{10});
    EXPECT_EQ(app.clock.sleeps, 1);  // the pass still slept
}

TEST(AppBaseLoop, ExceptionFromUpdateEndsLoopWithOneLogLineAndTheReason) {
    // The fatal reason is reached through static calls, not through the application, so it is
    // cleared both before and after the test to keep tests apart.
    FatalError::reset();
    LogCapture log;
    LoopApp app;
    app.clock.values = {0, 10, 20, 30, 40};
    app.throwAtUpdate = 1;
    app.run();  // must return on its own
    // Readings 0, 10 and 20 give two steps of 10. The second update, number 1, throws after
    // recording its step, before its pass can sleep.
    EXPECT_EQ(app.steps, (std::vector<std::uint32_t>{10, 10}));
    EXPECT_EQ(app.clock.sleeps, 1);  // the rest of the failing pass is skipped
    EXPECT_FALSE(app.isQuitRequested());
    EXPECT_TRUE(app.stoppedByError());
    EXPECT_EQ(log.messages(), (std::vector<std::string>{"Received unknown exception!",
                                                        "Stopping: the game stopped on an unexpected error"}));
    EXPECT_EQ("the game stopped on an unexpected error", FatalError::text());
    // The loop does not shut the application down itself after an error; the count is checked
    // after this call.
    app.tearDown();
    EXPECT_EQ(app.shutdowns, 1);
    FatalError::reset();
}

// A start-up that cannot reach a display fails with one plain reason, and
// never takes SDL's text-terminal drivers: unset, the driver becomes x11.
TEST(AppBaseStartUp, FailuresGiveOnePlainReason) {
    struct Case {
        const char* driver;  // SDL_VIDEODRIVER, null: unset
        const char* display;  // DISPLAY, null: unset
        const char* reason;   // the start of the reported line
        const char* driverAfter;
    };
    // Each row sets the two environment variables and gives the start of the expected message and
    // the driver name left behind. The terminal drivers are refused whatever the case of their
    // letters, and the message keeps the spelling that was given.
    const Case cases[] = {
        {nullptr, nullptr, "no graphical display (DISPLAY is not set)", "x11"},
        {"", ":9876", "cannot open the display :9876", "x11"},
        {"aalib", ":0", "SDL_VIDEODRIVER=aalib draws in the terminal", "aalib"},
        {"caca", nullptr, "SDL_VIDEODRIVER=caca draws in the terminal", "caca"},
        {"AAlib", nullptr, "SDL_VIDEODRIVER=AAlib draws in the terminal", "AAlib"},
        // A driver SDL does not have: named as the player's choice, not as
        // a display that cannot be opened.
        {"nosuchdriver", ":0", "SDL_VIDEODRIVER=nosuchdriver: SDL cannot start that video driver", "nosuchdriver"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        FatalError::reset();
        // Both variables are set or removed for every row, so nothing from the row before can leak
        // in.
        c.driver != nullptr ? setenv("SDL_VIDEODRIVER", c.driver, 1) : unsetenv("SDL_VIDEODRIVER");
        c.display != nullptr ? setenv("DISPLAY", c.display, 1) : unsetenv("DISPLAY");
        struct CountingApp : public AppBase {
            int inits = 0;
            void init() override { ++inits; }
        } app;
        LogCapture log;
        EXPECT_EQ(-1, app.startUp());
        // The failure has to come before init, so no game set-up runs without a display.
        EXPECT_EQ(0, app.inits);
        // rfind with position 0 can match only at the start, so a result of 0 means the text
        // begins with the reason; whatever follows is free.
        EXPECT_EQ(0u, FatalError::text().rfind(c.reason, 0)) << FatalError::text();
        // A failed start must leave no SDL subsystem running, or the next row would begin from a
        // different state.
        EXPECT_EQ(0u, SDL_WasInit(SDL_INIT_EVERYTHING));
        EXPECT_STREQ(c.driverAfter, std::getenv("SDL_VIDEODRIVER"));
        EXPECT_FALSE(log.contains("Trying the display again"));
    }
    FatalError::reset();
}

TEST_F(SdlEvents, QuitEventDuringPassStillUpdatesOnce) {
    LoopApp app;  // no listener: the quit event still ends the loop
    app.clock.values = {0, 10, 20, 30};
    SDL_Event event{};
    event.type = SDL_QUIT;
    // The event waits in the queue until the first pass polls it. That pass still makes its update
    // of 10 ms before the loop ends.
    ASSERT_EQ(SDL_PushEvent(&event), 0);
    app.run();
    EXPECT_EQ(app.steps, std::vector<std::uint32_t>{10});
    EXPECT_TRUE(app.isQuitRequested());
}

TEST_F(SdlEvents, StartUpFailsWhenInitMakesNoWindow) {
    struct NoWindowApp : public AppBase {
        int inits = 0;
        void init() override { ++inits; }
    } app;
    // init runs and returns normally here, but it has set no window, and that alone makes the
    // start fail.
    EXPECT_EQ(app.startUp(), -1);
    EXPECT_EQ(app.inits, 1);
    app.pollEvents();  // no joystick attached: nothing to poll, nothing breaks
}

TEST_F(SdlEvents, StartUpSucceedsWhenInitMakesTheWindow) {
    struct WindowApp : public AppBase {
        void init() override {
            // Headless mode is switched on just around the creation, so the setting does not stay
            // on for windows made later.
            GphWindow::setHeadless(true);
            setWindow(GphWindow::create(800, 600, 24, false, true, 1.0, 10000.0, 45.0, 512.0, "", true));
            GphWindow::setHeadless(false);
        }
    } app;
    EXPECT_EQ(app.startUp(), 0);
    EXPECT_NE(app.getWindow(), nullptr);
    app.tearDown();
}  // the window goes with the application

// SIGHUP (the terminal closed), SIGINT (Ctrl-C) and SIGTERM each end the
// loop as a close of the window does: the pass that sees it still updates,
// and one log line names the signal. A signal ignored when the program
// started (nohup) stays ignored. The real signal, raised in this process.
TEST(AppBaseSignals, EndingSignalsEndTheLoopWithALogLine) {
    // This test does not use the SdlEvents fixture, so it chooses the dummy drivers itself and
    // calls SDL_Quit at the end.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    struct WindowApp : public LoopApp {
        void init() override {
            GphWindow::setHeadless(true);
            setWindow(GphWindow::create(800, 600, 24, false, true, 1.0, 10000.0, 45.0, 512.0, "", true));
            GphWindow::setHeadless(false);
        }
    };
    // With a null new action, sigaction only reports the current handler and changes nothing.
    const auto handlerOf = [](int signal) {
        struct sigaction action {};
        sigaction(signal, nullptr, &action);
        return action.sa_handler;
    };
    // A known starting point: the test process may itself have been started with one of these
    // signals ignored, which would change what startUp does.
    for (const int signal : {SIGHUP, SIGINT, SIGTERM}) {
        std::signal(signal, SIG_DFL);
    }
    // Set before startUp, as nohup would do it. SIGTERM is checked beside it to show that handlers
    // were installed and just the ignored signal was passed over.
    std::signal(SIGHUP, SIG_IGN);
    {
        WindowApp app;
        ASSERT_EQ(0, app.startUp());
        EXPECT_EQ(SIG_IGN, handlerOf(SIGHUP));
        EXPECT_NE(SIG_DFL, handlerOf(SIGTERM));
        app.tearDown();
    }
    // Without this the SIGHUP row below would find the signal ignored and the loop would not end
    // on it.
    std::signal(SIGHUP, SIG_DFL);

    const struct {
        int signal;
        const char* line;
    } cases[] = {
        {SIGHUP, "Ending on a signal: SIGHUP (the terminal was closed)"},
        {SIGINT, "Ending on a signal: SIGINT (Ctrl-C)"},
        {SIGTERM, "Ending on a signal: SIGTERM"},
    };
    for (const auto& c : cases) {
        WindowApp app;
        ASSERT_EQ(0, app.startUp()) << c.line;
        // Capturing starts after startUp, so the exact comparison below sees just the lines from
        // the signal and the run.
        LogCapture log;
        app.clock.values = {0, 10, 20, 30};
        // raise returns once the handler has run, so the signal is already noted when the loop
        // starts. With no handler in place the default action would end the whole test process.
        ASSERT_EQ(0, raise(c.signal)) << c.line;
        app.run();  // must return on its own
        EXPECT_EQ(app.steps, std::vector<std::uint32_t>{10}) << c.line;
        EXPECT_TRUE(app.isQuitRequested()) << c.line;
        EXPECT_FALSE(app.stoppedByError()) << c.line;
        EXPECT_EQ(log.messages(), std::vector<std::string>{c.line});
        app.tearDown();
        EXPECT_EQ(app.shutdowns, 1) << c.line;
    }
    SDL_Quit();
    // Gives the signals back their default effect, so that Ctrl-C, for one, ends the test program
    // again during later tests.
    for (const int signal : {SIGHUP, SIGINT, SIGTERM}) {
        std::signal(signal, SIG_DFL);
    }
}

// Records every handler the window itself receives, in order.
class RecordingWindow : public UiWindow {
public:
    explicit RecordingWindow(AppBase* app) : UiWindow(app, 1, true) {}
    std::vector<std::string> calls;

    // Writes a call as its name, a space and a number, the form the expected lists use. Handlers
    // whose arguments do not matter pass 0.
    void note(const std::string& what, long value) { calls.push_back(what + " " + std::to_string(value)); }
    // Going through unsigned char keeps characters above 127 positive where char is signed.
    void onCharDown(char c) override { note("charDown", static_cast<unsigned char>(c)); }
    void onCharUp(char c) override { note("charUp", static_cast<unsigned char>(c)); }
    void onKeyDown(std::int32_t key) override { note("keyDown", key); }
    void onKeyUp(std::int32_t key) override { note("keyUp", key); }
    void onJoyButtonDown(std::int32_t code) override { note("joyDown", code); }
    void onJoyButtonUp(std::int32_t code) override { note("joyUp", code); }
    void onMouseMove(double, double) override { note("move", 0); }
    // Local coordinates, rounded: the pixel went through the window's view.
    void onLeftButtonDown(double x, double y) override {
        calls.push_back("leftDown " + std::to_string(std::lround(x)) + "," + std::to_string(std::lround(y)));
    }
    void onLeftButtonUp(double, double) override { note("leftUp", 0); }
    void onMiddleButtonDown(double, double) override { note("middleDown", 0); }
    void onRightButtonUp(double, double) override { note("rightUp", 0); }
    void onInputFocusGained() override { note("focusGained", 0); }
    void onInputFocusLost() override { note("focusLost", 0); }
    void onAppActivated() override { note("activated", 0); }
    void onAppDeactivated() override { note("deactivated", 0); }
};

// Takes plain ints so that a character such as 'a' and an SDLK constant can both be passed. A
// failed ASSERT in this and the other push helpers leaves just the helper; the test itself goes
// on.
void pushKey(bool down, int symbol, int modifiers) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = static_cast<SDLKey>(symbol);
    event.key.keysym.mod = static_cast<SDLMod>(modifiers);
    ASSERT_EQ(SDL_PushEvent(&event), 0);
}

// The press is always at pixel (10, 20), which the listener test relies on for its local
// coordinates.
void pushButton(bool down, int button) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = static_cast<Uint8>(button);
    event.button.x = 10;
    event.button.y = 20;
    ASSERT_EQ(SDL_PushEvent(&event), 0);
}

void pushJoyButton(bool down, int button) {
    SDL_Event event{};
    event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    event.jbutton.button = static_cast<Uint8>(button);
    ASSERT_EQ(SDL_PushEvent(&event), 0);
}

// A gain of 0 means lost and 1 means gained; state is a bit mask, so one event can report several
// kinds of focus at once.
void pushActive(int gain, int state) {
    SDL_Event event{};
    event.type = SDL_ACTIVEEVENT;
    event.active.gain = static_cast<Uint8>(gain);
    event.active.state = static_cast<Uint8>(state);
    ASSERT_EQ(SDL_PushEvent(&event), 0);
}

TEST_F(SdlEvents, PushedEventsReachTheListenerInOrder) {
    AppBase app;
    GphWindow::setHeadless(true);  // 800 by 600, menu view of 1024 by 768
    app.setWindow(GphWindow::create(800, 600, 24, false, true, 1.0, 10000.0, 45.0, 512.0, "", true));
    GphWindow::setHeadless(false);
    RecordingWindow window(&app);
    app.setListener(&window);

    pushKey(true, 'a', KMOD_CAPS);
    pushKey(false, 'a', KMOD_CAPS);
    pushKey(true, SDLK_CAPSLOCK, KMOD_CAPS);  // nothing at all
    pushKey(true, SDLK_F3, 0);
    pushKey(false, SDLK_LEFT, 0);
    pushKey(true, SDLK_KP_ENTER, 0);
    pushButton(true, 1);
    pushButton(true, 4);  // wheel: ignored
    pushButton(false, 5);
    pushButton(true, 2);
    pushButton(false, 3);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    ASSERT_EQ(SDL_PushEvent(&motion), 0);
    pushJoyButton(true, 0);
    pushJoyButton(false, 9);
    pushJoyButton(true, 10);  // beyond button 9: ignored
    pushActive(0, SDL_APPINPUTFOCUS);
    pushActive(1, SDL_APPINPUTFOCUS | SDL_APPACTIVE);  // activity only
    pushActive(0, SDL_APPMOUSEFOCUS);                  // nothing
    pushActive(0, SDL_APPACTIVE);

    // One call takes the whole queue, so the order of the pushes is also the order of the calls.
    app.pollEvents();

    // Of the 19 events pushed, 14 reach the window. With Caps Lock the press arrives as 'A' (65)
    // but the release as 'a' (97). The click at pixel (10, 20) is scaled by 1024 / 800 = 1.28 and
    // measured from the centre with y upwards: 12.8 - 512 = -499.2 and 384 - 25.6 = 358.4.
    // Joystick buttons arrive as their number plus 4, so 0 gives 4 and 9 gives 13.
    const std::vector<std::string> expected = {
        "charDown 65",       "charUp 97",    "keyDown 16",  "keyUp 4",       "charDown 15",
        "leftDown -499,358", "middleDown 0", "rightUp 0",   "move 0",        "joyDown 4",
        "joyUp 13",          "focusLost 0",  "activated 0", "deactivated 0",
    };
    EXPECT_EQ(window.calls, expected);
    // The last event that counts was the loss of SDL_APPACTIVE, so the flag ends up false.
    EXPECT_FALSE(app.isActive());
    EXPECT_FALSE(app.isQuitRequested());
}

TEST_F(SdlEvents, ActivationWithoutListenerStillTracksActiveFlag) {
    AppBase app;
    // Losing the input focus is enough to read as inactive, and gaining SDL_APPACTIVE is enough to
    // read as active again.
    pushActive(0, SDL_APPINPUTFOCUS);
    app.pollEvents();
    EXPECT_FALSE(app.isActive());
    pushActive(1, SDL_APPACTIVE);
    app.pollEvents();
    EXPECT_TRUE(app.isActive());
}

// One axis (0 for x, 1 for y), the readings fed to it in turn, and the exact calls the listener
// should get.
struct AxisCase {
    const char* what;
    int axis;
    std::vector<std::int32_t> readings;
    std::vector<std::string> calls;
};

TEST(AppBaseAxes, DeadZonesGiveOnePressAndOneRelease) {
    // The limits, 10000 for x and 15000 for y, still belong to the dead zone; 10001 would be a
    // press. In the held case 20000 presses, 30000 adds nothing, 5000 releases and 0 adds nothing.
    // A swing straight across presses the new side without a release for the old one.
    const AxisCase cases[] = {
        {"edge of x dead zone is inside", 0, {10000, -10000, 0}, {}},
        {"x right held then released", 0, {20000, 30000, 5000, 0}, {"joyDown 1", "joyUp 1"}},
        {"x left held then released", 0, {-10001, -20000, 10000}, {"joyDown 0", "joyUp 0"}},
        {"x swing from right to left", 0, {20000, -20000, 0}, {"joyDown 1", "joyDown 0", "joyUp 0"}},
        {"edge of y dead zone is inside", 1, {15000, -15000, 14999}, {}},
        {"y up then down", 1, {-15001, 0, 16000, 0}, {"joyDown 2", "joyUp 2", "joyDown 3", "joyUp 3"}},
        {"y beyond x limit only", 1, {12000, -12000}, {}},
    };
    for (const AxisCase& c : cases) {
        // A new application for each row, because the last reading is remembered and would decide
        // what the next one means.
        AppBase app;
        RecordingWindow window(&app);
        app.setListener(&window);
        for (std::int32_t value : c.readings) {
            app.handleAxisReading(c.axis, value);
        }
        EXPECT_EQ(window.calls, c.calls) << c.what;
    }
}

TEST(AppBaseAxes, ReadingsAreKeptWithoutListener) {
    AppBase app;
    app.handleAxisReading(0, 20000);  // pressed, but nobody listens
    RecordingWindow window(&app);
    app.setListener(&window);
    app.handleAxisReading(0, 25000);  // still held: no second press
    app.handleAxisReading(0, 0);
    // The press at 20000 was remembered though it was not reported, so the listener gets a release
    // with no press before it.
    EXPECT_EQ(window.calls, std::vector<std::string>{"joyUp 1"});
}

}  // namespace
