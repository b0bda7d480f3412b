#pragma once
// Small steps that many kinds of creature repeat inside their update with
// their own parameters: building the animation table from picture files,
// the random turn of a creature standing idle, and the fall under the map's
// gravity. The mechanisms with state of their own are classes beside this
// one: SleepZs (the Zs rising from a sleeper), AlertTimer (the watch on the
// player and its reaction picture) and ComradeAlarm (a downed or alarmed
// comrade nearby).
//
//   // standing, facing left, turning by walking off to the right:
//   if (CreatureBehaviours::takeIdleTurn(m_idleTimer, ms, 50)) { ...turn... }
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

// One update of a creature standing idle. Below GameConstants::idleTurnDelayMs
// (2500 ms) the idle
// timer grows by ms. From then on each update draws Random::next() %
// divisor: on idleTurnDraw the creature turns now (true, and the timer is 0);
// otherwise the timer grows by ms. The caller changes state and facing.
bool takeIdleTurn(int& idleTimer, int ms, int divisor);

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
