// Key translation: SDL 1.2 symbol and modifiers in, SpecialKey code or
// character out.

#include <gtest/gtest.h>

#include "Base/App/AppKeyMap.h"
#include "Base/App/SpecialKey.h"

namespace {

// Checks AppKeyMap in two ways: a table of single key events with the expected answer for each,
// and a sweep over the letters a to z plus a few other characters. A row of the table holds the
// arguments of one call and its result, and the first test feeds the rows one by one to keyDown or
// keyUp. The second test calls keyDown directly and compares codes alone. The modifiers are passed
// in with each call, so no row relies on a shift or caps lock event from an earlier row.
constexpr int kNone = 0;
// The modifier values are separate bits, as in SDL 1.2, so a row can join them with |: kLShift |
// kCaps is 0x2001.
constexpr int kLShift = 0x0001;
constexpr int kRShift = 0x0002;
constexpr int kCaps = 0x2000;

struct KeyCase {
    const char* what;
    bool down;
    int symbol;
    int modifiers;
    AppKeyMap::Kind kind;
    // Read according to kind: an SK_ value for SPECIAL, a character for CHARACTER, and not
    // compared for NOTHING, where the rows put 0.
    int code;
};

// Press and release differ for letters only: with shift, 'a' gives 'A' going down but 'a' coming
// up, while '2' gives '@' both ways. Shift and caps lock together cancel out for a letter. The cut
// to 8 bits comes before shift is applied: 311 & 0xFF is 55, which is '7', and shift turns that
// into '&'. Keypad 0 (256) becomes character 0, so a zero code does not mean that there is no key;
// only the kind tells.
const KeyCase kCases[] = {
    // Special keys, down and up alike, whatever the modifiers.
    {"left shift", true, 304, kNone, AppKeyMap::SPECIAL, SK_SHIFT},
    {"right shift up", false, 303, kLShift, AppKeyMap::SPECIAL, SK_SHIFT},
    {"right ctrl", true, 305, kNone, AppKeyMap::SPECIAL, SK_CTRL},
    {"left alt", true, 308, kNone, AppKeyMap::SPECIAL, SK_ALT},
    {"tab", true, 9, kLShift, AppKeyMap::SPECIAL, SK_TAB},
    {"left arrow", true, 276, kNone, AppKeyMap::SPECIAL, SK_LEFT},
    {"right arrow", false, 275, kNone, AppKeyMap::SPECIAL, SK_RIGHT},
    {"up arrow", true, 273, kNone, AppKeyMap::SPECIAL, SK_UP},
    {"down arrow", true, 274, kNone, AppKeyMap::SPECIAL, SK_DOWN},
    {"insert", true, 277, kNone, AppKeyMap::SPECIAL, SK_INSERT},
    {"delete", true, 127, kNone, AppKeyMap::SPECIAL, SK_DELETE},
    {"home", true, 278, kNone, AppKeyMap::SPECIAL, SK_HOME},
    {"end", true, 279, kNone, AppKeyMap::SPECIAL, SK_END},
    {"page up", true, 280, kNone, AppKeyMap::SPECIAL, SK_PAGE_UP},
    {"page down", true, 281, kNone, AppKeyMap::SPECIAL, SK_PAGE_DOWN},
    {"F1", true, 282, kNone, AppKeyMap::SPECIAL, SK_F1},
    {"F12", false, 293, kNone, AppKeyMap::SPECIAL, SK_F12},
    // Lock keys give nothing at all.
    {"num lock", true, 300, kNone, AppKeyMap::NOTHING, 0},
    {"caps lock down", true, 301, kCaps, AppKeyMap::NOTHING, 0},
    {"caps lock up", false, 301, kNone, AppKeyMap::NOTHING, 0},
    {"scroll lock", false, 302, kNone, AppKeyMap::NOTHING, 0},
    // Plain characters.
    {"a", true, 'a', kNone, AppKeyMap::CHARACTER, 'a'},
    {"backspace", true, 8, kNone, AppKeyMap::CHARACTER, 8},
    {"return", true, 13, kNone, AppKeyMap::CHARACTER, 13},
    {"escape", true, 27, kNone, AppKeyMap::CHARACTER, 27},
    {"space", true, 32, kLShift, AppKeyMap::CHARACTER, 32},
    // Caps lock and shift.
    {"caps a down", true, 'a', kCaps, AppKeyMap::CHARACTER, 'A'},
    {"caps a up", false, 'a', kCaps, AppKeyMap::CHARACTER, 'a'},
    {"shift a down", true, 'a', kRShift, AppKeyMap::CHARACTER, 'A'},
    {"shift a up keeps case", false, 'a', kRShift, AppKeyMap::CHARACTER, 'a'},
    {"shift caps a down", true, 'a', kLShift | kCaps, AppKeyMap::CHARACTER, 'a'},
    {"caps digit unchanged", true, '5', kCaps, AppKeyMap::CHARACTER, '5'},
    {"shift 2 down", true, '2', kLShift, AppKeyMap::CHARACTER, '@'},
    {"shift 2 up", false, '2', kRShift, AppKeyMap::CHARACTER, '@'},
    {"shift apostrophe", true, '\'', kLShift, AppKeyMap::CHARACTER, '"'},
    {"shift backslash", true, '\\', kLShift | kCaps, AppKeyMap::CHARACTER, '|'},
    {"shift grave", false, '`', kLShift, AppKeyMap::CHARACTER, '~'},
    {"shift 9", true, '9', kLShift, AppKeyMap::CHARACTER, '('},
    {"shift 0", true, '0', kLShift, AppKeyMap::CHARACTER, ')'},
    {"shift equals", true, '=', kLShift, AppKeyMap::CHARACTER, '+'},
    {"shift semicolon", true, ';', kLShift, AppKeyMap::CHARACTER, ':'},
    {"shift brackets", true, ']', kLShift, AppKeyMap::CHARACTER, '}'},
    {"shift return", true, 13, kLShift, AppKeyMap::CHARACTER, 13},
    // Everything else arrives as the low 8 bits of its symbol.
    {"keypad enter", true, 271, kNone, AppKeyMap::CHARACTER, 15},
    {"keypad 0", true, 256, kNone, AppKeyMap::CHARACTER, 0},
    {"left super", true, 311, kNone, AppKeyMap::CHARACTER, '7'},
    {"left super shifted", true, 311, kLShift, AppKeyMap::CHARACTER, '&'},
    {"F13", true, 294, kNone, AppKeyMap::CHARACTER, 294 & 0xFF},
};

TEST(AppKeyMap, TranslatesSymbolsAndModifiers) {
    for (const KeyCase& c : kCases) {
        const AppKeyMap::Key key =
            c.down ? AppKeyMap::keyDown(c.symbol, c.modifiers) : AppKeyMap::keyUp(c.symbol, c.modifiers);
        // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run names every
        // failing row.
        EXPECT_EQ(key.kind, c.kind) << c.what;
        if (key.kind != AppKeyMap::NOTHING) {
            EXPECT_EQ(key.code, c.code) << c.what;
        }
    }
}

TEST(AppKeyMap, EveryShiftedLetterIsUpperCaseAndOnlyLettersChangeCase) {
    for (int c = 'a'; c <= 'z'; ++c) {
        // The distance from 'a' is carried over to 'A': for 'c', 99 - 97 + 65 = 67, which is 'C'.
        EXPECT_EQ(AppKeyMap::keyDown(c, kLShift).code, c - 'a' + 'A');
        EXPECT_EQ(AppKeyMap::keyDown(c, kCaps).code, c - 'a' + 'A');
    }
    // Characters outside a-z keep their code under caps lock, shifted or not.
    for (int c : {int('['), int('{'), int('@'), int('~'), 200}) {
        // A negative answer from shifted() selects the characters that shift leaves alone. One
        // with a shifted partner, as ']' has '}' in the table, would change under kLShift and fail
        // the second check below.
        if (AppKeyMap::shifted(c) < 0) {
            EXPECT_EQ(AppKeyMap::keyDown(c, kCaps).code, c);
            EXPECT_EQ(AppKeyMap::keyDown(c, kCaps | kLShift).code, c);
        }
    }
}

}  // namespace
