/*
 * Turns a route's text into a time-ordered list of key presses and releases, with the settings
 * that go with it. load reads the file and hands its text to parse, which splits each line into
 * words, picks a branch by the first word and converts frame numbers to milliseconds as it meets
 * them. That makes the order of lines matter: the step has to be known before the limit or a key
 * is read. An error stops the reading at once, and its message carries a line number, which load
 * turns into a file position.
 */
#include "tools/harness/Route.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Base/App/SpecialKey.h"

namespace {

struct KeyName {
    const char* name;
    int key;  // SpecialKey, or -1 for a character
    char character;
};

// Searched by name in findKey and by code in keyName. Fire is the only row told by its character,
// so its key is -1.
const KeyName kKeys[] = {
    {"left", SK_LEFT, 0}, {"right", SK_RIGHT, 0}, {"up", SK_UP, 0},   {"down", SK_DOWN, 0},
    {"jump", SK_CTRL, 0}, {"fire", -1, ' '},      {"alt", SK_ALT, 0}, {"cancel", SK_TAB, 0},
};

const KeyName* findKey(const std::string& name) {
    for (const KeyName& key : kKeys) {
        if (name == key.name) {
            return &key;
        }
    }
    return nullptr;
}

// A whole number from 0 to limit; false when the text is anything else.
bool parseCount(const std::string& text, long limit, long& value) {
    // Nine digits at most keep strtol in range even where long has 32 bits, and the digit test
    // shuts out signs and spaces.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    value = std::strtol(text.c_str(), nullptr, 10);
    return value <= limit;
}

// A time or a length: N frames of the route's step, or N ms ("450ms"); in
// ms, no more than Route::kMaxMs. False when the text is anything else.
bool parseTime(const std::string& text, int stepMs, long& ms) {
    // With the size test, a bare "ms" is not taken as a time: it goes to parseCount whole and
    // fails there.
    const bool inMs = text.size() > 2 && text.compare(text.size() - 2, 2, "ms") == 0;
    long value = 0;
    if (!parseCount(inMs ? text.substr(0, text.size() - 2) : text, 999999999L, value)) {
        return false;
    }
    // At step 30, "40" becomes 1200, while "450ms" stays 450.
    ms = inMs ? value : value * stepMs;
    return ms <= Route::kMaxMs;
}

std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string word;
    while (in >> word) {
        // A # starts a comment only at the start of a word; a#b stays one word. A blank or comment
        // line gives an empty list.
        if (word[0] == '#') {
            break;
        }
        words.push_back(word);
    }
    return words;
}

}  // namespace

long Route::lastMs() const {
    if (limitMs > 0) {
        return limitMs;
    }
    // back() is the latest key because parse leaves the events sorted. With step 30 and a last key
    // at 24500, the result is 24500 + 45000 = 69500 ms; without keys it is 45000.
    return (events.empty() ? 0 : events.back().timeMs) + kDefaultRunOut * stepMs;
}

const char* Route::keyName(const RouteEvent& event) {
    for (const KeyName& key : kKeys) {
        if (key.key == event.key && (key.key != -1 || key.character == event.character)) {
            return key.name;
        }
    }
    return "?";
}

bool Route::parse(const std::string& text, Route& route, std::string& error) {
    // Settings from an earlier parse are dropped first. On failure the route keeps whatever was
    // read up to the bad line, so use it only after true.
    route = Route();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    long previous = 0;  // the time of the line before, ms
    bool keysSeen = false;
    bool seen[5] = {false, false, false, false, false};  // level, random, step, limit, exit
    bool seenDeaths = false;
    // Returns false so that a branch can report and leave in one statement; number is taken by
    // reference and so holds the current line.
    auto fail = [&](const std::string& message) {
        error = "line " + std::to_string(number) + ": " + message;
        return false;
    };
    auto once = [&](int which, const std::string& what) {
        if (seen[which]) {
            return fail("'" + what + "' is given twice");
        }
        seen[which] = true;
        return true;
    };
    while (std::getline(in, line)) {
        ++number;
        const std::vector<std::string> words = wordsOf(line);
        if (words.empty()) {
            continue;
        }
        const std::string& head = words[0];
        long value = 0;
        if (head == "level") {
            if (!once(0, head)) {
                return false;
            }
            if (words.size() != 2) {
                return fail("'level' takes the level file: level level1-1.xml");
            }
            route.level = words[1];
        } else if (head == "random") {
            if (!once(1, head)) {
                return false;
            }
            if (words.size() != 2 || !parseCount(words[1], 2147483647L, value)) {
                return fail("'random' takes a whole number");
            }
            route.randomStart = static_cast<std::uint32_t>(value);
        } else if (head == "step") {
            if (!once(2, head)) {
                return false;
            }
            if (words.size() != 2 || !parseCount(words[1], kMaxStepMs, value) || value < 1) {
                return fail("'step' takes the frame's milliseconds, 1 to 30");
            }
            // The limit and the key times are stored in ms as soon as they are read: a limit of
            // 3000 at step 30 is already 90000, and a later step would leave it counted in the old
            // frames.
            if (keysSeen || seen[3]) {
                return fail("'step' comes before the limit and the keys: their frames count its steps");
            }
            route.stepMs = static_cast<int>(value);
        } else if (head == "limit") {
            if (!once(3, head)) {
                return false;
            }
            // Zero is refused because limitMs 0 stands for no limit given.
            if (words.size() != 2 || !parseTime(words[1], route.stepMs, value) || value < 1) {
                return fail("'limit' takes a number of frames or a time in ms (90000ms), up to " +
                            std::to_string(kMaxMs) + " ms");
            }
            route.limitMs = value;
        } else if (head == "expect") {
            if (words.size() != 3) {
                return fail("'expect' takes 'exit main|secret|CODE' or 'deaths N'");
            }
            if (words[1] == "exit") {
                if (!once(4, "expect exit")) {
                    return false;
                }
                if (words[2] == "main") {
                    route.exitCode = 1;
                } else if (words[2] == "secret") {
                    route.exitCode = 2;
                } else if (parseCount(words[2], 1000000, value) && value >= 1) {
                    route.exitCode = static_cast<int>(value);
                } else {
                    return fail("the exit is main, secret or a code of 1 or more");
                }
            } else if (words[1] == "deaths") {
                if (seenDeaths) {
                    return fail("'expect deaths' is given twice");
                }
                seenDeaths = true;
                if (!parseCount(words[2], 100, value)) {
                    return fail("'expect deaths' takes a number, 0 to 100");
                }
                route.deaths = static_cast<int>(value);
            } else {
                return fail("'expect' takes 'exit main|secret|CODE' or 'deaths N'");
            }
        } else if (std::isdigit(static_cast<unsigned char>(head[0])) || head[0] == '+') {
            const bool relative = head[0] == '+';
            if (!parseTime(relative ? head.substr(1) : head, route.stepMs, value)) {
                return fail("'" + head +
                            "' is not a time (a frame, a time in ms like 1200ms, or +N or +Nms after the "
                            "line before)");
            }
            // At step 30, +40 after a line at 1200 gives 1200 + 1200 = 2400. previous starts at 0,
            // so a leading +N counts from the start.
            const long time = relative ? previous + value : value;
            if (time < previous) {
                return fail("'" + head + "' (" + std::to_string(time) +
                            " ms) comes before the line before (" + std::to_string(previous) +
                            " ms): keys are written in time order");
            }
            // parseTime bounds each part alone; the sum of two allowed parts can still pass the
            // bound.
            if (time > kMaxMs) {
                return fail("'" + head + "' is past the last frame a route may have");
            }
            if (words.size() < 3) {
                return fail("a key line is TIME press|release|tap|hold KEY [LENGTH]");
            }
            const std::string& action = words[1];
            const KeyName* key = findKey(words[2]);
            if (key == nullptr) {
                return fail("unknown key '" + words[2] +
                            "' (left, right, up, down, jump, fire, alt, cancel)");
            }
            RouteEvent down;
            down.timeMs = time;
            down.key = key->key;
            down.character = key->character;
            down.line = number;
            RouteEvent up = down;
            up.press = false;
            long held = 0;
            if (action == "press" || action == "release") {
                if (words.size() != 3) {
                    return fail("'" + action + "' takes one key");
                }
                down.press = action == "press";
                route.events.push_back(down);
            } else if (action == "tap" || action == "hold") {
                held = route.stepMs;
                // For a hold, parseTime puts the given length over the tap's one step. The upper
                // bound is 100000 frames, 3000000 ms at step 30.
                if (action == "hold" && (words.size() != 4 || !parseTime(words[3], route.stepMs, held) ||
                                         held < 1 || held > 100000L * route.stepMs)) {
                    return fail(
                        "'hold' takes a key and how long it is held, in frames or ms: hold jump 14, "
                        "hold jump 420ms");
                }
                if (action == "tap" && words.size() != 3) {
                    return fail("'tap' takes one key");
                }
                up.timeMs = time + held;
                route.events.push_back(down);
                route.events.push_back(up);
            } else {
                return fail("unknown action '" + action + "' (press, release, tap, hold)");
            }
            // The press time, not the release: after a 14-frame hold at 1200 ms with step 30, +30
            // counts from 1200 and gives 2100, even though the key goes up at 1620.
            previous = time;
            keysSeen = true;
        } else {
            return fail("unknown statement '" + head + "'");
        }
    }
    if (route.level.empty()) {
        number = 1;
        return fail("the route names no level: level level1-1.xml");
    }
    // The releases of holds go to their own times; one time keeps the
    // written order.
    std::stable_sort(route.events.begin(), route.events.end(),
                     [](const RouteEvent& a, const RouteEvent& b) { return a.timeMs < b.timeMs; });
    // Checked only now because the limit may stand below the keys, and a hold's release may be
    // what passes it. A key exactly at the limit is allowed.
    if (route.limitMs > 0 && !route.events.empty() && route.events.back().timeMs > route.limitMs) {
        number = route.events.back().line;
        return fail("a key comes after the limit of " + std::to_string(route.limitMs) + " ms");
    }
    return true;
}

bool Route::load(const std::string& path, Route& route, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the file";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!parse(text.str(), route, error)) {
        // "line N: ..." becomes "path:N: ...".
        if (error.compare(0, 5, "line ") == 0) {
            const std::size_t colon = error.find(':');
            error = path + ":" + error.substr(5, colon - 5) + error.substr(colon);
        } else {
            error = path + ": " + error;
        }
        return false;
    }
    return true;
}
