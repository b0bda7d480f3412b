/*
 * Hands out scripted values first, then those of a generator whose state the script leaves
 * untouched.
 */
#include "Base/App/Random.h"

#include <cstddef>

namespace {
std::uint32_t g_state = 1;
std::vector<int> g_script;
std::size_t g_scriptPos = 0;
}  // namespace

int Random::next() {
    if (g_scriptPos < g_script.size()) {
        return g_script[g_scriptPos++];
    }
    // Linear congruential generator with the classic 15-bit output.
    g_state = g_state * 214013u + 2531011u;
    // Bits 16 to 30 are used. From state 1 the new state is 2745024, which gives 41.
    return static_cast<int>((g_state >> 16) & 0x7fffu);
}

void Random::restart(std::uint32_t state) {
    g_state = state;
}

void Random::script(const std::vector<int>& values) {
    g_script.clear();
    g_script.reserve(values.size());
    for (int value : values) {
        // The remainder keeps its sign: -1 stays -1 and becomes 32767, while 32768 becomes 0.
        int reduced = value % (kMax + 1);
        g_script.push_back(reduced < 0 ? reduced + kMax + 1 : reduced);
    }
    g_scriptPos = 0;
}

void Random::clearScript() {
    g_script.clear();
    g_scriptPos = 0;
}
