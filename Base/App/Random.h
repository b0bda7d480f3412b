#pragma once
// The one process-wide source of random whole numbers from 0 to 32767, the
// range the game's rules are written for ("rand() % n"). The entry point seeds
// it from the clock; tests seed it or script the exact values it returns.

#include <cstdint>
#include <vector>

class Random {
public:
    static constexpr int kMax = 32767;

    // A value from 0 to kMax: the next scripted value while any are left,
    // otherwise the next value of the generator.
    static int next();
    static void seed(std::uint32_t seed);
    // Values returned, in order, before the generator takes over again.
    // Each is reduced into 0..kMax.
    static void script(const std::vector<int>& values);
    static void clearScript();
};
