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
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    value = std::strtol(text.c_str(), nullptr, 10);
    return value <= limit;
}

std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string word;
    while (in >> word) {
        if (word[0] == '#') {
            break;
        }
        words.push_back(word);
    }
    return words;
}

}  // namespace

long Route::lastFrame() const {
    if (limit > 0) {
        return limit;
    }
    return (events.empty() ? 0 : events.back().frame) + kDefaultRunOut;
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
    route = Route();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    long previous = 0;
    bool seen[5] = {false, false, false, false, false};  // level, random, step, limit, exit
    bool seenDeaths = false;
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
            if (words.size() != 2 || !parseCount(words[1], 30, value) || value < 1) {
                return fail("'step' takes the frame's milliseconds, 1 to 30");
            }
            route.stepMs = static_cast<int>(value);
        } else if (head == "limit") {
            if (!once(3, head)) {
                return false;
            }
            if (words.size() != 2 || !parseCount(words[1], kMaxFrames, value) || value < 1) {
                return fail("'limit' takes a number of frames, 1 to " + std::to_string(kMaxFrames));
            }
            route.limit = value;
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
            if (!parseCount(relative ? head.substr(1) : head, kMaxFrames, value)) {
                return fail("'" + head + "' is not a frame (a number, or +N after the line before)");
            }
            const long frame = relative ? previous + value : value;
            if (frame < previous) {
                return fail("frame " + std::to_string(frame) + " comes before the line before's " +
                            std::to_string(previous) + ": keys are written in time order");
            }
            if (frame > kMaxFrames) {
                return fail("frame " + std::to_string(frame) + " is past the last frame a route may have");
            }
            if (words.size() < 3) {
                return fail("a key line is FRAME press|release|tap|hold KEY [FRAMES]");
            }
            const std::string& action = words[1];
            const KeyName* key = findKey(words[2]);
            if (key == nullptr) {
                return fail("unknown key '" + words[2] +
                            "' (left, right, up, down, jump, fire, alt, cancel)");
            }
            RouteEvent down;
            down.frame = frame;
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
                held = 1;
                if (action == "hold" &&
                    (words.size() != 4 || !parseCount(words[3], 100000, held) || held < 1)) {
                    return fail("'hold' takes a key and the frames it is held: hold jump 14");
                }
                if (action == "tap" && words.size() != 3) {
                    return fail("'tap' takes one key");
                }
                up.frame = frame + held;
                route.events.push_back(down);
                route.events.push_back(up);
            } else {
                return fail("unknown action '" + action + "' (press, release, tap, hold)");
            }
            previous = frame;
        } else {
            return fail("unknown statement '" + head + "'");
        }
    }
    if (route.level.empty()) {
        number = 1;
        return fail("the route names no level: level level1-1.xml");
    }
    // The releases of holds go to their own frames; one frame keeps the
    // written order.
    std::stable_sort(route.events.begin(), route.events.end(),
                     [](const RouteEvent& a, const RouteEvent& b) { return a.frame < b.frame; });
    if (route.limit > 0 && !route.events.empty() && route.events.back().frame > route.limit) {
        number = route.events.back().line;
        return fail("a key comes after the limit of " + std::to_string(route.limit) + " frames");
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
