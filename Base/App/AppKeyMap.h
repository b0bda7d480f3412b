#pragma once
// Translation of SDL 1.2 key symbols and modifier states into what the
// windows receive: a SpecialKey code, an 8-bit character, or nothing at all
// (num lock, caps lock, scroll lock). Characters come from the symbol and the
// modifiers alone with a fixed US-keyboard shift map; every symbol that is
// not special arrives as its low 8 bits (keypad Enter, 271, becomes 15).

#include <cstdint>

class AppKeyMap {
public:
    enum Kind { NOTHING, SPECIAL, CHARACTER };

    struct Key {
        Kind kind;
        std::int32_t code;  // SpecialKey code, or the character 0..255
    };

    // SpecialKey code of a symbol, or -1 when it is not a special key.
    static std::int32_t specialKey(int symbol);
    // True for num lock, caps lock and scroll lock, which produce nothing.
    static bool isDropped(int symbol);

    // Key down: shift uses the shift map, otherwise flips the letter case
    // (lower with caps lock, upper without); caps lock alone gives capitals.
    static Key keyDown(int symbol, int modifiers);
    // Key up: only the shift map applies; letters keep their case.
    static Key keyUp(int symbol, int modifiers);

    // The shifted character of a shift-map key, or -1.
    static int shifted(int c);
};
