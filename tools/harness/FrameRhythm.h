#pragma once
// The lengths of the frames a route is played in: steady (every frame the
// same whole number of ms), or uneven, as a display gives them: whole ms drawn
// evenly from lo to hi by a generator of its own, started from a seed, so the
// same seed gives the same frames and the game's random source is untouched.
//
//   FrameRhythm steady(17);            // 17, 17, 17, ...
//   FrameRhythm display(16, 17, 3);    // 16 or 17, seed 3
//   int ms = display.next();

#include <cstdint>
#include <string>

class FrameRhythm {
public:
    // Every frame ms long (held to 1 to 30).
    explicit FrameRhythm(int ms = 30);
    // Frames drawn evenly from lo to hi (each held to 1 to 30, hi at least lo).
    FrameRhythm(int lo, int hi, std::uint32_t seed);

    // The next frame's length in ms.
    int next();

    int lo() const { return m_lo; }
    int hi() const { return m_hi; }
    std::uint32_t seed() const { return m_seed; }
    bool isSteady() const { return m_lo == m_hi; }
    // "17 ms", or "2-30 ms, seed 4".
    std::string describe() const;

    // Reads "LO-HI" (whole ms, 1 <= LO <= HI <= 30); false when it does not.
    static bool parseRange(const std::string& text, int& lo, int& hi);

private:
    int m_lo;
    int m_hi;
    std::uint32_t m_seed;
    std::uint64_t m_state;
};
