#pragma once
// The program's own codes for the keys that do not stand for a character,
// delivered to UiWindow::dispatchKeyDown / dispatchKeyUp. Every other key
// arrives as an 8-bit character (see AppKeyMap).

#include <cstdint>

enum SpecialKey : std::int32_t {
    SK_SHIFT = 0,
    SK_CTRL = 1,
    SK_ALT = 2,
    SK_TAB = 3,
    SK_LEFT = 4,
    SK_RIGHT = 5,
    SK_UP = 6,
    SK_DOWN = 7,
    SK_INSERT = 8,
    SK_DELETE = 9,
    SK_HOME = 10,
    SK_END = 11,
    SK_PAGE_UP = 12,
    SK_PAGE_DOWN = 13,
    SK_F1 = 14,
    SK_F12 = 25,
};
