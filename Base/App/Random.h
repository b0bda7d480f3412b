#pragma once
// The one process-wide source of random whole numbers from 0 to 32767, the
// range the game's rules are written for ("rand() % n"). The entry point starts
// it from the clock; tests restart it at a known state or script the exact
// values it returns.

#include <cstdint>
#include <vector>

class Random {
public:
    static constexpr int kMax = 32767;

    // A value from 0 to kMax: the next scripted value while any are left,
    // otherwise the next value of the generator.
    static int next();
    static void restart(std::uint32_t state);
    // Values returned, in order, before the generator takes over again.
    // Each is reduced into 0..kMax.
    static void script(const std::vector<int>& values);
    static void clearScript();
};
