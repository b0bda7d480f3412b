/*
 * Works out the running steps of a thief, times his shots and ends the life of one who runs away.
 * A step is first asked of the map in probe, then held against the running limit in canRun, and
 * taken by run only if both agree. Gun turns elapsed time into a flag that stays up until it is
 * taken. For a runaway the first refused step leads to vanish, and m_deedDone, raised there and in
 * read, keeps his deed from being repeated.
 */
#include "Code/Krel/Thief.h"

#include <istream>
#include <memory>
#include <string>

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphTexture.h"
#include "Code/Common/Map.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CreatureBehaviours.h"

namespace CS = CharacterState;

namespace {

constexpr double speed = 210.0;
constexpr double nearRange = 250.0;
constexpr double sightRange = 310.0;
constexpr int runFrameMs = 50;
// The idle-turn and wander values every thief passes (none reads them).
constexpr int idleTurn = 2;
constexpr int wanderMode = 2;
constexpr int runawayHitPoints = 1;

std::unique_ptr<GphAnimatedTexture> makeRun(const std::string& stem) {
    // The frames are numbered 01 to 10.
    auto animation = CreatureBehaviours::makeAnimation(stem + "0", 1, 9, runFrameMs);
    // Added singly because the stem handed over above already ends in 0: "thief_runleft" gives
    // thief_runleft01 to 09 there and thief_runleft10.pcx here.
    animation->addFrame(new GphTexture(stem + "10.pcx", true, false));
    return animation;
}

}  // namespace

// ------------------------------------------------------------ Thief

Thief::Thief(Map* map, Player* player, int type, int hitPoints, double leftLimit, double rightLimit,
             int state, bool facingLeft, bool (*knowsState)(int))
    : Character(map, player, type, 0.0, 0.0, SpriteAnchorBottomMiddle, false, true, hitPoints, speed, speed,
                nearRange, sightRange, false, idleTurn, wanderMode,
                settledState(state, facingLeft, knowsState), facingLeft, true),
      m_leftLimit(leftLimit),
      m_rightLimit(rightLimit),
      m_knowsState(knowsState) {}

void Thief::addCostume(bool armed) {
    using CreatureBehaviours::makeAnimation;
    addAnimation(CS::StandLeft, makeAnimation("thief_faceleft.pcx"));
    addAnimation(CS::StandRight, makeAnimation("thief_faceright.pcx"));
    addAnimation(CS::RunLeft, makeRun("thief_runleft"));
    addAnimation(CS::RunRight, makeRun("thief_runright"));
    if (armed) {
        addAnimation(CS::AttackLeft, makeAnimation("thief_shootleft.pcx"));
        addAnimation(CS::AttackRight, makeAnimation("thief_shootright.pcx"));
    }
}

bool Thief::probe(int direction, double dt, bool moving, double& dx, double& dy, int& contact) const {
    // With a run speed of 210 and a dt of 0.03, a step to the left asks for dx = -6.3.
    dx = direction * dt * getRunSpeed();
    dy = 0.0;
    contact = Map::contactNone;
    // Without a map no step is granted, so a runaway vanishes on his first one.
    if (m_map == nullptr) {
        return false;
    }
    return m_map->collideWithTerrainAndCharacters(getX(), getY(), getLeft(), getRight(), getTop(),
                                                  getBottom(), moving, true, false, dx, dy, contact);
}

bool Thief::staysWithin(int direction, double dx) const {
    // With a left limit of 100, a left edge at 105 and dx -6.3, the edge would come to 98.7 and
    // the step is refused; landing exactly on 100 is refused too.
    return direction < 0 ? getLeft() + dx > m_leftLimit : getRight() + dx < m_rightLimit;
}

bool Thief::canRun(int direction, double dt, double& dx, double& dy, int& contact) const {
    // The probe must come first: it fills dx, and the limit is tested with the step as the map
    // left it, which a wall may have shortened.
    return probe(direction, dt, true, dx, dy, contact) && staysWithin(direction, dx);
}

void Thief::startRunning(bool left) {
    if (left) {
        enterState(CS::RunLeft, true);
        faceLeft();
    } else {
        enterState(CS::RunRight, true);
        faceRight();
    }
}

// ------------------------------------------------------------ Thief::Gun

void Thief::Gun::load() {
    sound = SndEffectHandle("gun.ogg");
}

bool Thief::Gun::fire(int ms, double x, double y) {
    // From the starting 120, a step of 40 ms reaches 160: a shot, with 10 kept towards the next.
    // One call fires at most once, however long ms is.
    if (!CreatureBehaviours::elapse(fireTimer, ms, shotIntervalMs)) {
        return false;
    }
    fireFlag = true;
    sound.playAt(x, y);
    ++shotCount;
    return true;
}

bool Thief::Gun::takeFireFlag() {
    // Two shots fired before the flag is taken are reported as one here, though shotCount has
    // both.
    const bool raised = fireFlag;
    fireFlag = false;
    return raised;
}

// ------------------------------------------------------------ RunawayThief

RunawayThief::RunawayThief(Map* map, Player* player, int type, double leftLimit, double rightLimit, int state,
                           bool facingLeft, bool (*knowsState)(int))
    : Thief(map, player, type, runawayHitPoints, leftLimit, rightLimit, state, facingLeft, knowsState),
      m_madeFacingLeft(facingLeft) {}

void RunawayThief::run(int direction, double dt) {
    double dx = 0.0;
    double dy = 0.0;
    int contact = 0;
    // Whatever refuses the step, be it a wall, missing floor or his limit, he is gone.
    if (canRun(direction, dt, dx, dy, contact)) {
        move(dx, dy, 0.0);
        return;
    }
    // Set directly: he has left, not fallen asleep (hit points and depth
    // stay).
    m_state = direction < 0 ? CS::AsleepLeft : CS::AsleepRight;
    vanish();
}

// May be called repeatedly: update does so each time while he is gone, and the outcome stays the
// same.
void RunawayThief::vanish() {
    if (m_graphic) {
        m_graphic->setTexture(nullptr);
    }
    // Nobody stands where he was.
    setCanFly(true);
    m_deedDone = true;
}

void RunawayThief::draw() {
    if (!isAsleep() && isVisible()) {
        Character::draw();
    }
}

int RunawayThief::read(std::istream& in) {
    const int result = CreatureBehaviours::readCharacterPart(*this, in);
    if (result != 0) {
        return result;
    }
    // Must precede the tests below: a saved state his kind does not know is replaced here, and
    // they have to see the replacement.
    settleReadState(m_knowsState, runawayHitPoints);
    // Asked of the home state too. Made facing left and saved standing to the right, he counts as
    // having run, unless his home state is itself a run, in which case the facing decides nothing.
    const auto running = [](int state) { return state == CS::RunLeft || state == CS::RunRight; };
    if (running(m_state)) {
        m_deedDone = true;
    } else if (isAsleep()) {
        vanish();
    } else if (m_facingLeft != m_madeFacingLeft && !running(m_homeState)) {
        // Only his run turns him: the map put him back home after it.
        m_deedDone = true;
    }
    return 0;
}
