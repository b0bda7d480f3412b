/*
 * Gives frame lengths in whole milliseconds, either one fixed length or a repeatable uneven
 * series. Both constructors hold their bounds to 1 to 30, and next() then either returns the fixed
 * length or steps the generator state and scales it onto the range. The state belongs to the
 * object, so a copy carries on the same series by itself.
 */
#include "tools/harness/FrameRhythm.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kShortest = 1;
constexpr int kLongest = 30;

int held(int ms) {
    return std::min(std::max(ms, kShortest), kLongest);
}

}  // namespace

FrameRhythm::FrameRhythm(int ms) : m_lo(held(ms)), m_hi(held(ms)), m_seed(0), m_state(1) {}

FrameRhythm::FrameRhythm(int lo, int hi, std::uint32_t seed)
    : m_lo(held(lo)),
      m_hi(std::max(held(lo), held(hi))),
      m_seed(seed),
      // splitmix64 of the seed: no seed gives the all-zero state.
      m_state(0) {
    std::uint64_t z = static_cast<std::uint64_t>(seed) + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    m_state = (z ^ (z >> 31)) | 1ULL;
}

int FrameRhythm::next() {
    if (m_lo == m_hi) {
        return m_lo;
    }
    // xorshift64*; the top bits scaled onto the range, so every length is as
    // likely as any other (to one part in 2^32).
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    const std::uint64_t bits = (m_state * 0x2545F4914F6CDD1DULL) >> 32;
    // Both ends count, so 16 to 17 gives a span of 2: bits below 2^31 give 16, the rest 17.
    const std::uint64_t span = static_cast<std::uint64_t>(m_hi - m_lo + 1);
    return m_lo + static_cast<int>((bits * span) >> 32);
}

std::string FrameRhythm::describe() const {
    if (isSteady()) {
        return std::to_string(m_lo) + " ms";
    }
    return std::to_string(m_lo) + "-" + std::to_string(m_hi) + " ms, seed " + std::to_string(m_seed);
}

bool FrameRhythm::parseRange(const std::string& text, int& lo, int& hi) {
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 >= text.size() || dash > 2 || text.size() - dash - 1 > 2) {
        return false;
    }
    const std::string a = text.substr(0, dash);
    const std::string b = text.substr(dash + 1);
    if (a.find_first_not_of("0123456789") != std::string::npos ||
        b.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    // Both outputs are written before the range test, so "20-10" returns false yet leaves 20 and
    // 10 in them.
    lo = std::atoi(a.c_str());
    hi = std::atoi(b.c_str());
    return kShortest <= lo && lo <= hi && hi <= kLongest;
}
