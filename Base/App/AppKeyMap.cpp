/*
 * Turns an SDL key symbol into a special code, a character or nothing, without keeping any state
 * between calls. keyDown and keyUp both ask specialKey first, then isDropped, and only then cut
 * the symbol to its low byte. That order matters: the left arrow, 276, would otherwise come out as
 * character 20, and caps lock, 301, as '-' (45).
 */
#include "Base/App/AppKeyMap.h"

#include "Base/App/SpecialKey.h"

namespace {

constexpr int kModShift = 0x0001 | 0x0002;  // left or right shift
constexpr int kModCaps = 0x2000;

struct ShiftPair {
    char key;
    char shifted;
};

constexpr ShiftPair kShiftMap[] = {
    {'\'', '"'}, {',', '<'}, {'-', '_'}, {'.', '>'}, {'/', '?'}, {'[', '{'},  {']', '}'},
    {'0', ')'},  {'1', '!'}, {'2', '@'}, {'3', '#'}, {'4', '$'}, {'5', '%'},  {'6', '^'},
    {'7', '&'},  {'8', '*'}, {'9', '('}, {';', ':'}, {'=', '+'}, {'\\', '|'}, {'`', '~'},
};

// Plain ASCII arithmetic, so the result does not depend on the locale and bytes above 127 pass
// unchanged.
int toUpper(int c) {
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}
int toLower(int c) {
    return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c;
}

}  // namespace

std::int32_t AppKeyMap::specialKey(int symbol) {
    switch (symbol) {
        case 303:
        case 304:
            return SK_SHIFT;
        case 305:
        case 306:
            return SK_CTRL;
        case 307:
        case 308:
            return SK_ALT;
        case 9:
            return SK_TAB;
        case 276:
            return SK_LEFT;
        case 275:
            return SK_RIGHT;
        case 273:
            return SK_UP;
        case 274:
            return SK_DOWN;
        case 277:
            return SK_INSERT;
        case 127:
            return SK_DELETE;
        case 278:
            return SK_HOME;
        case 279:
            return SK_END;
        case 280:
            return SK_PAGE_UP;
        case 281:
            return SK_PAGE_DOWN;
        default:
            break;
    }
    // The function keys map as one run, 282 to 14 and 293 to 25, so their SpecialKey codes must
    // stay consecutive.
    if (symbol >= 282 && symbol <= 293) {
        return symbol - 268;
    }
    // Callers take any value of 0 or more as a special key, so no SpecialKey code may be negative.
    return -1;
}

bool AppKeyMap::isDropped(int symbol) {
    return symbol >= 300 && symbol <= 302;
}

int AppKeyMap::shifted(int c) {
    for (const ShiftPair& pair : kShiftMap) {
        if (pair.key == c) {
            return static_cast<unsigned char>(pair.shifted);
        }
    }
    return -1;
}

AppKeyMap::Key AppKeyMap::keyDown(int symbol, int modifiers) {
    const std::int32_t special = specialKey(symbol);
    if (special >= 0) {
        return {SPECIAL, special};
    }
    if (isDropped(symbol)) {
        return {NOTHING, 0};
    }
    int c = symbol & 0xFF;
    const bool caps = (modifiers & kModCaps) != 0;
    if ((modifiers & kModShift) != 0) {
        const int s = shifted(c);
        // A key in the map ignores caps lock: shift with '1' gives '!' either way. Shift with 'a'
        // gives 'A', or 'a' when caps lock is on.
        if (s >= 0) {
            c = s;
        } else {
            c = caps ? toLower(c) : toUpper(c);
        }
    } else if (caps) {
        c = toUpper(c);
    }
    return {CHARACTER, c};
}

AppKeyMap::Key AppKeyMap::keyUp(int symbol, int modifiers) {
    const std::int32_t special = specialKey(symbol);
    if (special >= 0) {
        return {SPECIAL, special};
    }
    if (isDropped(symbol)) {
        return {NOTHING, 0};
    }
    int c = symbol & 0xFF;
    // Uses the modifiers at the release, not those of the press. A letter pressed with shift
    // arrives as 'A' and is released as 'a', so a listener that pairs the two must ignore case.
    if ((modifiers & kModShift) != 0) {
        const int s = shifted(c);
        if (s >= 0) {
            c = s;
        }
    }
    return {CHARACTER, c};
}
