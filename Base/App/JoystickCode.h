#pragma once
// The program's own codes for joystick directions and buttons, delivered to
// UiWindow::dispatchJoyButtonDown / dispatchJoyButtonUp.

#include <cstdint>

enum JoystickCode : std::int32_t {
    JC_LEFT = 0,   // axis 0 past its dead zone, negative side
    JC_RIGHT = 1,  // axis 0 past its dead zone, positive side
    JC_UP = 2,     // axis 1 past its dead zone, negative side
    JC_DOWN = 3,   // axis 1 past its dead zone, positive side
    JC_BUTTON0 = 4,
    JC_BUTTON9 = 13,  // buttons 0 to 9 are JC_BUTTON0 + button
};
