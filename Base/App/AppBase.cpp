#include "Base/App/AppBase.h"

#include <SDL.h>

#include <cstdlib>

#include "Base/App/AppKeyMap.h"
#include "Base/App/AppTickSource.h"
#include "Base/App/JoystickCode.h"
#include "Base/App/Log.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Snd/SndSoundEffect.h"
#include "Base/Ui/UiWindow.h"

namespace {

constexpr std::uint32_t kMaxStep = 30;
constexpr std::int32_t kDeadZoneX = 10000;
constexpr std::int32_t kDeadZoneY = 15000;

void quitSdl() {
    SDL_Quit();
}

}  // namespace

AppBase::AppBase() : m_clock(&AppTickSource::sdl()) {}

AppBase::~AppBase() {
    m_listener = nullptr;
    delete m_window;
    m_window = nullptr;
}

void AppBase::setTickSource(AppTickSource* source) {
    m_clock = source != nullptr ? source : &AppTickSource::sdl();
}

int AppBase::startUp() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_JOYSTICK) < 0) {
        KM_LOG("ERROR! Failed to initialize SDL!");
        KM_LOG("       SDL returned error: ", SDL_GetError());
        return -1;
    }
    if (SDL_NumJoysticks() > 0) {
        m_joystick = SDL_JoystickOpen(0);
    }
    std::atexit(quitSdl);
    init();
    if (m_window != nullptr) {
        return 0;
    }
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
            std::uint32_t step = now - previous;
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
            previous = now;
            m_clock->delay(1);
        }
    } catch (...) {
        KM_LOG("Received unknown exception!");
    }
}

void AppBase::tearDown() {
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
        default:
            break;
    }
}

void AppBase::handleAxisReading(int axis, std::int32_t value) {
    std::int32_t& last = axis == 0 ? m_lastX : m_lastY;
    const std::int32_t limit = axis == 0 ? kDeadZoneX : kDeadZoneY;
    const std::int32_t negative = axis == 0 ? JC_LEFT : JC_UP;
    const std::int32_t positive = axis == 0 ? JC_RIGHT : JC_DOWN;
    if (value < -limit || value > limit) {
        if (value < -limit) {
            if (last >= 0 && m_listener != nullptr) {
                m_listener->dispatchJoyButtonDown(negative);
            }
        } else if (last <= 0 && m_listener != nullptr) {
            m_listener->dispatchJoyButtonDown(positive);
        }
        last = value;
    } else if (last < -limit) {
        if (m_listener != nullptr) {
            m_listener->dispatchJoyButtonUp(negative);
        }
        last = 0;
    } else if (last > limit) {
        if (m_listener != nullptr) {
            m_listener->dispatchJoyButtonUp(positive);
        }
        last = 0;
    }
}
