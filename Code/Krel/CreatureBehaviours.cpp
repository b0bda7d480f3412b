/*
 * Helpers that creature classes call from their constructors, updates and save routines. They keep
 * nothing between calls: each timer, draw counter and speed belongs to the caller and is changed
 * through a reference. The timing functions turn update steps of varying length into events at the
 * pace of 30 ms frames, either by spending gathered time one frame at a time (DesignFrameDraws,
 * used by takeIdleTurn) or by carrying the overshoot of a period (elapse). designFrameStart
 * prepares a timer once, before elapse or a similar count runs on it. The two CharacterPart
 * functions wrap the common block inside the record of a derived kind.
 */
#include "Code/Krel/CreatureBehaviours.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <istream>
#include <ostream>

#include "Base/App/Random.h"
#include "Base/App/Sprite.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphTexture.h"
#include "Base/Shp/TagText.h"
#include "Code/Common/GameConstants.h"
#include "Code/Krel/Character.h"

namespace CreatureBehaviours {

std::unique_ptr<GphAnimatedTexture> makeAnimation(const std::string& file) {
    auto animation = std::make_unique<GphAnimatedTexture>();
    animation->addFrame(new GphTexture(file, true, false));
    return animation;
}

std::unique_ptr<GphAnimatedTexture> makeAnimation(const std::string& stem, int first, int last,
                                                  int msPerFrame) {
    auto animation = std::make_unique<GphAnimatedTexture>();
    // A first above last adds no frames, and first equal to last adds one.
    for (int i = first; i <= last; ++i) {
        animation->addFrame(new GphTexture(stem + std::to_string(i) + ".pcx", true, false));
    }
    // Zero or a negative time leaves the animation's default frame time in place, and also keeps a
    // negative value from turning into a huge unsigned one.
    if (msPerFrame > 0) {
        animation->setMillisecondsPerFrame(static_cast<std::uint32_t>(msPerFrame));
    }
    return animation;
}

std::unique_ptr<GphAnimatedTexture> makeAnimation(std::initializer_list<std::string> files, int msPerFrame) {
    auto animation = std::make_unique<GphAnimatedTexture>();
    for (const std::string& file : files) {
        animation->addFrame(new GphTexture(file, true, false));
    }
    if (msPerFrame > 0) {
        animation->setMillisecondsPerFrame(static_cast<std::uint32_t>(msPerFrame));
    }
    return animation;
}

void DesignFrameDraws::gather(int ms) {
    if (ms <= 0) {
        return;
    }
    // Compared by subtraction so that a huge ms cannot overflow the sum. The pending time never
    // exceeds the cap, so the difference is never negative: with 990 held, 20 more gives 1000, not
    // 1010.
    m_pendingMs = ms >= maxPendingMs - m_pendingMs ? maxPendingMs : m_pendingMs + ms;
}

// Meant to be called in a loop after gather: 70 ms gathered gives two draws and leaves 10 ms for
// the next update.
bool DesignFrameDraws::next() {
    if (m_pendingMs < GameConstants::designFrameMs) {
        return false;
    }
    m_pendingMs -= GameConstants::designFrameMs;
    return true;
}

namespace {

// Held inside int: timers come back from saved records.
int grown(int timer, int ms) {
    // The limit is tested before adding, because signed overflow is undefined. A sum that would
    // leave the range stops at its end.
    if (ms > 0 && timer > INT_MAX - ms) {
        return INT_MAX;
    }
    if (ms < 0 && timer < INT_MIN - ms) {
        return INT_MIN;
    }
    return timer + ms;
}

}  // namespace

bool takeIdleTurn(int& idleTimer, DesignFrameDraws& draws, int ms, int divisor) {
    // The step that crosses the delay makes no draws: at 2490 a step of 30 only brings the timer
    // to 2520, and gathering begins with the next update.
    if (idleTimer < GameConstants::idleTurnDelayMs) {
        draws.clear();
        idleTimer = grown(idleTimer, ms);
        return false;
    }
    draws.gather(ms);
    while (draws.next()) {
        // A divisor of 0 or less skips the random call, which avoids a division by zero, but the
        // gathered time is still spent. A divisor of 1 never turns the creature, since the
        // remainder is always 0 and the draw sought is 1.
        if (divisor > 0 && Random::next() % divisor == idleTurnDraw) {
            idleTimer = 0;
            // Drops the draws still left from a long update, so one call turns the creature at
            // most once.
            draws.clear();
            return true;
        }
    }
    idleTimer = grown(idleTimer, ms);
    return false;
}

bool elapse(int& timer, int ms, int periodMs) {
    // Must be taken before the timer grows, to tell a timer that was ready beforehand from one
    // that crosses the period now. With period 150 and a step of 30, 140 becomes 170 and keeps 20,
    // while 150 becomes 180 and restarts from 0. One call reports one event at most: 0 plus 400
    // leaves 250, which counts as ready on the next call.
    const bool wasDue = timer >= periodMs;
    timer = grown(timer, ms);
    if (timer < periodMs) {
        return false;
    }
    timer = wasDue ? 0 : timer - periodMs;
    return true;
}

bool elapse(double& timer, int ms, double periodMs) {
    const bool wasDue = timer >= periodMs;
    timer += ms;
    // Written as a negated comparison so that a NaN timer returns false here instead of acting on
    // every call.
    if (!(timer >= periodMs)) {
        return false;
    }
    timer = wasDue ? 0.0 : timer - periodMs;
    return true;
}

double designFrameStart(double start, double pastMs, double periodMs) {
    if (!std::isfinite(start)) {
        return start;
    }
    const double frame = GameConstants::designFrameMs;
    if (start > pastMs) {
        // It acted on the first frame: a start that acts 30 ms in (one
        // already at the period or beyond acts at the end of the first
        // update whatever its length).
        return start >= periodMs ? start : periodMs - frame;
    }
    // The frame (counted from 1) on which the rule acted at 30 ms frames: the
    // first whose start saw the timer past pastMs. Far-off starts (broken
    // input) are held so the sum stays exact.
    const double waited = std::min(pastMs - start, 1.0e9);
    // One frame more than the whole frames in the wait brings the timer strictly past pastMs, and
    // the rule acts in the frame after that, hence 2. With pastMs 2000 and periodMs 2040, a start
    // of 25 waits 1975, acts on frame 67 and gives 2040 - 2010 = 30.
    const double actingFrame = std::floor(waited / frame) + 2.0;
    return periodMs - frame * actingFrame;
}

void accelerateFall(double& verticalSpeed, double gravity, double dt) {
    if (verticalSpeed > -GameConstants::maxFallSpeed) {
        verticalSpeed -= gravity * dt;
    }
}

bool isLostBelowMap(const Sprite& body) {
    return body.getTop() < -lostBelowMapDistance;
}

int readCharacterPart(Character& character, std::istream& in) {
    if (!TagText::skipToken(in)) {
        return -1;
    }
    // The qualified name bypasses virtual dispatch. A plain call would reach the derived kind's
    // own read, which calls this function, and recurse without end.
    const int result = character.Character::read(in);
    if (result != 0) {
        return result;
    }
    return TagText::skipToken(in) ? 0 : -1;
}

int writeCharacterPart(Character& character, std::ostream& out, const char* closingTag) {
    // Qualified for the same reason as in readCharacterPart.
    const int result = character.Character::write(out);
    if (result != 0) {
        return result;
    }
    // The flush makes a failed write show in the stream state tested next.
    out << closingTag << std::endl;
    return out ? 0 : -1;
}

}  // namespace CreatureBehaviours
