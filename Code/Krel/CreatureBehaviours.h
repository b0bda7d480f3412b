#pragma once
// Small steps that many kinds of creature repeat inside their update with
// their own parameters: building the animation table from picture files,
// the random turn of a creature standing idle, the rules kept at the pace of
// the frame the levels were timed at (draws once per such frame, timers with
// the period of that frame), and the fall under the map's gravity. The
// mechanisms with state of their own are classes beside this one: SleepZs
// (the Zs rising from a sleeper), AlertTimer (the watch on the player and its
// reaction picture) and ComradeAlarm (a downed or alarmed comrade nearby).
//
//   // standing, facing left, turning by walking off to the right:
//   if (CreatureBehaviours::takeIdleTurn(m_idleTimer, m_idleDraws, ms, 50)) { ...turn... }
//
//   // a shot every 150 ms, the rest of a step carried over:
//   if (CreatureBehaviours::elapse(m_fireTimer, ms, 150)) { ...shoot... }
//
//   // a falling body (dx 0), landing through Map::landOnFloor:
//   double dx = 0.0, dy = m_verticalSpeed * dt;
//   if (m_map->landOnFloor(getX(), getY(), getBottom(), dx, dy)) { ...land... }
//   else { CreatureBehaviours::accelerateFall(m_verticalSpeed, m_map->gravity(), dt); move(dx, dy, 0.0); }

#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <string>

class Character;
class GphAnimatedTexture;
class Sprite;

namespace CreatureBehaviours {

// A body is lost when its top lies this far below the map's bottom edge
// (y 0): nothing stops its fall any more.
inline constexpr double lostBelowMapDistance = 1000.0;
// The draw that turns a creature.
inline constexpr int idleTurnDraw = 1;

// A one-frame animation from a picture in the textures folder
// (transparency on, modulation off), at the default 1 ms per frame.
std::unique_ptr<GphAnimatedTexture> makeAnimation(const std::string& file);
// The frames stem + first + ".pcx" up to stem + last + ".pcx" in order,
// msPerFrame each ("rat_walkright", 1, 3, 50: rat_walkright1.pcx to
// rat_walkright3.pcx).
std::unique_ptr<GphAnimatedTexture> makeAnimation(const std::string& stem, int first, int last,
                                                  int msPerFrame);

// The listed frames in order, msPerFrame each (a picture may be listed
// more than once: {"thug1_gassedleft.pcx", "thug1_gassedleft.pcx"}, 1000).
std::unique_ptr<GphAnimatedTexture> makeAnimation(std::initializer_list<std::string> files, int msPerFrame);

// The random draws of a rule made once a frame at the frame the levels were
// timed at (GameConstants::designFrameMs, 30 ms): one draw per 30 ms of world
// time, whatever the step, the time short of a draw carried to the next
// update. At 30 ms steps that is one draw an update. A creature keeps one
// per such rule:
//
//   m_draws.gather(ms);
//   while (m_draws.next()) {
//       if (Random::next() % 500 == 0) { ...act...; m_draws.clear(); break; }
//   }
class DesignFrameDraws {
public:
    // The most time held toward draws: a long update (longer than the world
    // ever steps) gives at most this many ms worth of draws.
    static constexpr int maxPendingMs = 1000;

    // ms of world time (below 0 counts as 0) toward the next draws.
    void gather(int ms);
    // True, and one frame's time taken, while a whole frame has gathered.
    bool next();
    // The time gathered is dropped (the rule starts afresh).
    void clear() { m_pendingMs = 0; }
    int pending() const { return m_pendingMs; }

private:
    int m_pendingMs = 0;
};

// One update of a creature standing idle. Below GameConstants::idleTurnDelayMs
// (2500 ms) the idle timer grows by ms and no time gathers toward draws. From
// then on a draw Random::next() % divisor is made per 30 ms of idle time
// (DesignFrameDraws): on idleTurnDraw the creature turns now (true; the timer
// and the draws start afresh); otherwise the timer grows by ms. The caller
// changes state and facing.
bool takeIdleTurn(int& idleTimer, DesignFrameDraws& draws, int ms, int divisor);

// A timer of a rule timed at 30 ms frames, whose period is the one it had at
// those frames: the timer grows by ms; once it reaches periodMs it acts
// (true) and keeps what the step went past the period, so events come every
// periodMs at any step. A timer already at or past the period before this
// step (made ready, or read so) acts at the end of this step and starts again
// from 0. The int timer is held within int.
bool elapse(int& timer, int ms, int periodMs);
bool elapse(double& timer, int ms, double periodMs);

// A timer start a level gives, for a rule timed at 30 ms frames that acted
// on the first frame that began with the timer past pastMs (a frame's time
// added only while it did not act): the start from which a timer that acts
// on reaching periodMs (elapse) acts at the time it did at 30 ms frames, at
// any step. periodMs is the time to act from 0; a start at a whole number of
// frames stays as it is, one between frames goes to the frame boundary the
// 30 ms frames gave it, one past pastMs to periodMs - 30 (one at periodMs or
// beyond stays).
double designFrameStart(double start, double pastMs, double periodMs);

// After a fall step that did not land: the map's gravity x dt comes off the
// upward vertical speed while the speed is above -maxFallSpeed (so it may
// end a little beyond it and then stays).
void accelerateFall(double& verticalSpeed, double gravity, double dt);

// The body's top lies more than lostBelowMapDistance below the map's bottom
// edge.
bool isLostBelowMap(const Sprite& body);

// Saved blocks of kinds with fields of their own nest the "<CHARACTER>"
// block: "<KIND>" fields... "<CHARACTER>" ... "</CHARACTER>" "</KIND>".
// After the kind has read its fields: one token (the "<CHARACTER>" tag, not
// compared), the Character block, and, when that succeeded, the kind's
// closing tag (not compared). 0, or -1 (logged) when anything is missing or
// broken.
int readCharacterPart(Character& character, std::istream& in);
// After the kind has written its tag and fields: the Character block, the
// kind's closing tag and the end of the line. 0, or -1 when the stream has
// failed.
int writeCharacterPart(Character& character, std::ostream& out, const char* closingTag);

}  // namespace CreatureBehaviours
