/*
 * Drives one guard as a state machine on m_state: update() hands each frame to the step of the
 * current state and then advances the picture. The awake steps ask the map how far a step may go,
 * then move, turn or change state, and run() leaves refused steps to runRefused(). Those two share
 * the turn-back and drop points, where -1 stands for no point. The gassed, dazed, slammed,
 * knocked-up and falling steps share one opening-sound flag and one vertical speed, and lead to
 * fallAsleep(). Most state changes go through turnTo() and switchTo(), which refuse a state
 * without an animation.
 */
#include "Code/Krel/Thug.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>

#include "Base/App/Log.h"
#include "Base/App/Random.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Base/Shp/TagText.h"
#include "Code/Common/GameConstants.h"
#include "Code/Common/Map.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/CreatureBehaviours.h"
#include "Code/Krel/GuardView.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Reaction.h"

namespace CS = CharacterState;

namespace {

constexpr double insetX = 30.0;
constexpr double insetY = 5.0;
constexpr int hitPoints = 1;
constexpr double walkSpeed = GameConstants::thugWalkSpeed;
constexpr double runSpeed = GameConstants::runSpeed;
// The reach of the comrade alarm.
constexpr double nearRange = 250.0;
constexpr double sightRange = 310.0;
constexpr int runFrameMs = 50;
constexpr int walkFrameMs = 80;
// This also serves as a clock: the downed steps wait for a given frame of the picture, so changing
// it changes how long the thug lies dazed, sticks to the wall or hangs in the air.
constexpr int downedFrameMs = 1000;
// The player counts as close in height within this much.
constexpr double closeHeight = 100.0;
// A slam ends at the wall's face, 20 px beyond where the query stops a
// walker; asleep, the thug lies this far back from the wall.
constexpr double slamReach = 20.0;
// Counted from the slam position, not from where the query stopped the thug: a charge stopped at x
// 700 slams at 720 and ends asleep at 680.
constexpr double slamRebound = 40.0;
// A knocked-up thug flies at twice its run speed.
constexpr double knockUpDrift = 2.0;
// Where a Z starts: inside the sleeper's box, above its feet.
constexpr double zInset = 25.0;
constexpr double zHeight = 60.0;
constexpr int noPicture = -1;

// How long a walk drawn to last wanderTime goes on: the walking time the
// levels were timed at, whole frames of 30 ms until the time walked had
// passed wanderTime (then the walk ends in the next update).
double walkingTime(double wanderTime) {
    // The + 1 adds a frame even when the time divides evenly, and otherwise rounds up: 5000 / 30
    // is 166.67, so the walk lasts 167 frames, or 5010 ms.
    const double frame = GameConstants::designFrameMs;
    return frame * (std::floor(wanderTime / frame) + 1.0);
}

// The states the thug has a step for.
bool takesState(int state) {
    // The constructor and read() use this list to settle a state given from outside, so a new
    // state needs an entry here as well as a step in update().
    switch (state) {
        case CS::StandLeft:
        case CS::StandRight:
        case CS::WalkLeft:
        case CS::WalkRight:
        case CS::RunLeft:
        case CS::RunRight:
        case CS::FallLeft:
        case CS::FallRight:
        case CS::DazedLeft:
        case CS::DazedRight:
        case CS::GassedLeft:
        case CS::GassedRight:
        case CS::AsleepLeft:
        case CS::AsleepRight:
        case CS::WallSlamLeft:
        case CS::WallSlamRight:
        case CS::KnockedUpLeft:
        case CS::KnockedUpRight:
            return true;
        default:
            return false;
    }
}

// The picture a state shows: its own, but the knocked-up states show the
// gassed picture of the facing.
int pictureOf(int state, bool facingLeft) {
    // The knocked-up states have no animation of their own, and the picture goes by the facing
    // because the thug may be thrown either way whichever side it faces.
    if (state == CS::KnockedUpLeft || state == CS::KnockedUpRight) {
        return facingLeft ? CS::GassedLeft : CS::GassedRight;
    }
    return takesState(state) ? state : noPicture;
}

int runState(int dir) {
    return dir < 0 ? CS::RunLeft : CS::RunRight;
}

// Both frames show the same image. The second exists so that knockedOut() and slammed() can tell,
// by the frame number, that the first has run its 1000 ms.
std::unique_ptr<GphAnimatedTexture> twice(const std::string& file) {
    return CreatureBehaviours::makeAnimation({file, file}, downedFrameMs);
}

// The fall: the first picture, then the second for the hang and the drop.
std::unique_ptr<GphAnimatedTexture> fallPicture(const std::string& side) {
    // The hanging image fills two of the three frames. falling() holds the thug in the air through
    // frames 0 and 1, about 2000 ms, and drops it on frame 2.
    const std::string hang = "thug1_fall1_" + side + ".pcx";
    return CreatureBehaviours::makeAnimation({"thug1_fall1_" + side + "1.pcx", hang, hang}, downedFrameMs);
}

}  // namespace

Thug::Thug(Map* map, Player* player, double x, double y, double z, double leftLimit, double rightLimit,
           int state, bool facingLeft)
    : Character(map, player, CharacterType::Thug, insetX, insetY, SpriteAnchorBottomMiddle, true, false,
                hitPoints, walkSpeed, runSpeed, nearRange, sightRange, false, 2, 2,
                settledState(state, facingLeft, &takesState), facingLeft, false),
      m_leftLimit(leftLimit),
      m_rightLimit(rightLimit) {
    // The base class has already settled m_state by now, so the picture is chosen for the state
    // the thug really starts in, not for the raw argument.
    makeBody(x, y, z, pictureOf(m_state, m_facingLeft), side, side);
    m_gaspSound = SndEffectHandle("gasp.ogg");
    m_bonkSound = SndEffectHandle("bonk.ogg");
    m_crash2Sound = SndEffectHandle("crash2.ogg");
    m_fallSound = SndEffectHandle("fall.ogg");
    m_clangwhizSound = SndEffectHandle("clangwhiz.ogg");
}

Thug::~Thug() = default;

// Having an animation is what lets turnTo() and switchTo() enter a state. The knocked-up states
// get none here, which is why knockUp() sets m_state itself and knockedUp() shows the gassed
// picture.
void Thug::loadAnimations() {
    using CreatureBehaviours::makeAnimation;
    addAnimation(CS::StandRight, makeAnimation("thug1_faceright.pcx"));
    addAnimation(CS::StandLeft, makeAnimation("thug1_faceleft.pcx"));
    addAnimation(CS::RunRight, makeAnimation("thug1_runright", 1, 10, runFrameMs));
    addAnimation(CS::RunLeft, makeAnimation("thug1_runleft", 1, 10, runFrameMs));
    addAnimation(CS::WalkRight, makeAnimation("thug1_walkright", 1, 10, walkFrameMs));
    addAnimation(CS::WalkLeft, makeAnimation("thug1_walkleft", 1, 10, walkFrameMs));
    addAnimation(CS::GassedRight, twice("thug1_gassedright.pcx"));
    addAnimation(CS::GassedLeft, twice("thug1_gassedleft.pcx"));
    addAnimation(CS::DazedRight, twice("thug1_gassedright.pcx"));
    addAnimation(CS::DazedLeft, twice("thug1_gassedleft.pcx"));
    addAnimation(CS::AsleepRight, makeAnimation("thug1_sleepright.pcx"));
    addAnimation(CS::AsleepLeft, makeAnimation("thug1_sleepleft.pcx"));
    addAnimation(CS::WallSlamRight, twice("thug_wallslam_right.pcx"));
    addAnimation(CS::WallSlamLeft, twice("thug_wallslam_left.pcx"));
    addAnimation(CS::FallRight, fallPicture("right"));
    addAnimation(CS::FallLeft, fallPicture("left"));
}

// ------------------------------------------------------------ the frame

void Thug::update(int ms, double dt) {
    // This comes before the zero-time return, so the Zs are handled whatever the state and the
    // time passed.
    m_sleepZs.fadeAndRise(dt);
    if (ms <= 0 && isAwake()) {
        // No time, no step: a zero step would read as refused (no floor
        // ahead) and stop a walk or a run, and an idle draw could turn it.
        return;
    }
    switch (m_state) {
        case CS::StandLeft:
            stand(-1, ms, dt);
            break;
        case CS::StandRight:
            stand(1, ms, dt);
            break;
        case CS::WalkLeft:
            walk(-1, ms, dt);
            break;
        case CS::WalkRight:
            walk(1, ms, dt);
            break;
        case CS::RunLeft:
            run(-1, dt);
            break;
        case CS::RunRight:
            run(1, dt);
            break;
        case CS::GassedLeft:
        case CS::GassedRight:
            knockedOut(m_gaspSound, dt);
            break;
        case CS::DazedLeft:
        case CS::DazedRight:
            knockedOut(m_bonkSound, dt);
            break;
        case CS::WallSlamLeft:
        case CS::WallSlamRight:
            slammed(dt);
            break;
        case CS::KnockedUpLeft:
        case CS::KnockedUpRight:
            knockedUp(dt);
            break;
        case CS::FallLeft:
        case CS::FallRight:
            falling(dt);
            break;
        case CS::AsleepLeft:
        case CS::AsleepRight:
            asleep(ms, dt);
            break;
        default:
            break;
    }
    // The picture advances after the step, so a step that waits for a frame sees the one reached
    // in the previous update.
    advanceAnimation(ms);
}

std::unique_ptr<Reaction> Thug::createReaction() {
    return m_alert.createReaction(*this, m_player);
}

void Thug::drawExtras() {
    m_sleepZs.draw();
}

// ------------------------------------------------------------ awake states

void Thug::stand(int dir, int ms, double dt) {
    // Standing ends any charge or walk, so their leftovers are cleared on each standing frame. A
    // walk drawn further down therefore starts with m_wanderElapsed at 0.
    m_turnBackX = -1.0;
    m_passX = -1.0;
    m_wanderTime = 0.0;
    m_wanderElapsed = 0.0;
    if (checkComrades(dir, ms)) {
        return;
    }
    // Once some alert time has run, the alert goes on even if the player leaves sight; sight is
    // needed only to begin it.
    if (m_alert.elapsed() > 0 || isInSight(dir)) {
        double dx = 0.0;
        double dy = 0.0;
        int contact = Map::contactNone;
        const bool free = ask(dir, m_runSpeed, dt, false, dx, dy, contact);
        // An alert begins only when the first running step could be taken.
        if (m_alert.elapsed() <= 0 && !(free && isWithinLimit(dir, dx) && contact == Map::contactNone)) {
            // With the player in sight but the way blocked, the thug keeps facing him: it returns
            // before the idle code, so it neither counts idle time nor draws a turn.
            return;
        }
        // The reset matters: alert time left over would count as a running alert when the thug
        // next stands, and it would charge again without seeing the player. If the run state is
        // refused, the alert is kept and tried again.
        if (m_alert.advance(ms, alertMs) && turnTo(runState(dir))) {
            m_idleTimer = 0;
            m_alert.reset();
        }
        return;
    }
    // The player stands in front at its height, however far: it keeps
    // watching.
    if (isLevelWithPlayer() && isInFront(dir)) {
        return;
    }
    // Draws gathered earlier are thrown away until the delay is over, so only idle time past it
    // earns draws.
    if (m_idleTimer < GameConstants::idleTurnDelayMs) {
        m_idleDraws.clear();
        m_idleTimer += ms;
        return;
    }
    // A turn or walk drawn but not taken leaves the idle time as it is.
    bool held = false;
    // The loop may run several times or not at all, since it takes one draw per 30 ms gathered and
    // not one per update. The chance to turn thus does not depend on the frame rate.
    m_idleDraws.gather(ms);
    while (m_idleDraws.next()) {
        // Two of the 50 results matter, one for a turn and one for a walk. At one draw per 30 ms,
        // a given result comes up about once in 1500 ms.
        const int draw = Random::next() % idleTurnDivisor;
        if (draw == CreatureBehaviours::idleTurnDraw) {
            if (turnTo(dir < 0 ? CS::StandRight : CS::StandLeft)) {
                // The facing changes only after turnTo() has accepted the state, which keeps the
                // two in agreement when a turn is refused.
                m_facingLeft = dir > 0;
                m_idleTimer = 0;
                m_idleDraws.clear();
                return;
            }
            held = true;
        } else if (draw == CreatureBehaviours::idleTurnDraw + 1 && m_wanderMode != 0) {
            // A walk, when the way is clear at walking pace; otherwise nothing.
            if (isWayClear(dir, m_walkSpeed, dt) && turnTo(dir < 0 ? CS::WalkLeft : CS::WalkRight)) {
                m_facingLeft = dir < 0;
                m_idleTimer = 0;
                m_idleDraws.clear();
                // A draw that leaves 7 gives 7 x 1000 + 3000 = 10000 ms, which walkingTime()
                // stretches to 10020 ms.
                m_wanderTime = (Random::next() % wanderDraws) * 1000.0 + wanderBaseMs;
                return;
            }
            held = true;
        }
    }
    if (!held) {
        m_idleTimer += ms;
    }
}

void Thug::walk(int dir, int ms, double dt) {
    // Time alone does not end the walk: while another character overlaps the thug's box it walks
    // on, so that it does not come to rest on top of a comrade.
    if (m_wanderElapsed >= walkingTime(m_wanderTime) &&
        !m_map->isOtherCharacterInBox(this, getLeft(), getRight(), getTop(), getBottom())) {
        switchTo(standingState());
        return;
    }
    m_wanderElapsed += ms;
    const double limit = dir < 0 ? m_leftLimit : m_rightLimit;
    // With a left limit of 1000 the test starts below x 1120 and looks for others between 880 and
    // 1120. If someone is already there, the thug stops short of the limit instead of joining him.
    const bool nearLimit = dir < 0 ? getX() < m_leftLimit + side : getX() > m_rightLimit - side;
    if (nearLimit && m_map->isOtherCharacterInBox(this, limit - side, limit + side, getTop(), getBottom())) {
        switchTo(standingState());
        return;
    }
    double dx = 0.0;
    double dy = 0.0;
    int contact = Map::contactNone;
    const bool free = ask(dir, m_walkSpeed, dt, true, dx, dy, contact);
    // The limit is tested with the dx the query has left, which may be shorter than the full step.
    if (!free || !isWithinLimit(dir, dx)) {
        moveStopped(dir, dx, dy, contact);
        switchTo(standingState());
        return;
    }
    move(dx, dy, 0.0);
    if (checkComrades(dir, ms)) {
        return;
    }
    // The player in sight: it stands, and the standing state raises the
    // alert on the next frame.
    if (isInSight(dir) && isWayClear(dir, m_runSpeed, dt) &&
        turnTo(dir < 0 ? CS::StandLeft : CS::StandRight)) {
        m_facingLeft = dir < 0;
        m_idleTimer = 0;
        m_alarm.reset();
    }
}

void Thug::run(int dir, double dt) {
    double dx = 0.0;
    double dy = 0.0;
    int contact = Map::contactNone;
    const bool free = ask(dir, m_runSpeed, dt, true, dx, dy, contact);
    if (!free || !isWithinLimit(dir, dx)) {
        runRefused(dir, dx, dy, contact);
        return;
    }
    move(dx, dy, 0.0);
    const double x = getX();
    const double playerX = m_player->getX();
    const double mapWidth = m_map->width();
    const bool passed = dir < 0 ? x <= playerX : x >= playerX;
    // Running right with the player at 500, a thug that gets to 503 sets the pass point to 503 and
    // the turn-back point to 703. It turns when its right edge reaches 703 and, back at 503,
    // decides whether to go on.
    if (m_turnBackX == -1.0 && passed) {
        // Past the player: the turn-back point 200 px on, kept inside the map.
        m_turnBackX = std::clamp(x + dir * overrun, 0.0, mapWidth);
        // The lower bound of 0 also protects the -1 marker: a thug running left at x 199 would
        // otherwise get a turn-back point of exactly -1, which reads as none.
        m_passX = std::clamp(x, 0.0, mapWidth);
    } else if (m_turnBackX != -1.0 && (dir < 0 ? getLeft() <= m_turnBackX : getRight() >= m_turnBackX)) {
        if (turnTo(runState(-dir))) {
            m_facingLeft = dir > 0;
        }
        m_turnBackX = -1.0;
    } else if (m_turnBackX == -1.0 && m_passX != -1.0 && (dir < 0 ? x <= m_passX : x >= m_passX)) {
        // Back at the pass point: on after the player while he is close in
        // height and still ahead, else it stands.
        const bool ahead = dir < 0 ? getLeft() > playerX : getRight() < playerX;
        // Going on needs no change of state: with both points cleared, the run is a fresh charge
        // that sets new ones when it passes the player again.
        if (!(isCloseInHeight() && ahead)) {
            switchTo(standingState());
        }
        m_passX = -1.0;
    }
    // This holds only when the dying player is level with the thug or behind it, so a charge still
    // runs up to him and then stops without the overrun.
    if (m_player->isDying() && (dir < 0 ? playerX >= x : playerX <= x)) {
        switchTo(standingState());
        m_turnBackX = -1.0;
        m_passX = -1.0;
    }
}

void Thug::runRefused(int dir, double dx, double dy, int contact) {
    const double x = getX();
    // True when the missing floor is the only thing against the step. This is what lets an
    // overrunning thug take a step that the query refused.
    const bool airborneStep = contact == Map::contactNoFloor && isWithinLimit(dir, dx);
    if (m_dropX != -1.0) {
        // Running on in the air after a floor edge: a wall makes it slam;
        // at the drop point, or refused by anything else, it falls.
        if (contact == Map::contactWall) {
            // The extra reach is added before the limit test below, so a slam that would cross the
            // limit changes the state but leaves the thug where it is.
            turnTo(dir < 0 ? CS::WallSlamLeft : CS::WallSlamRight);
            dx += dir * slamReach;
            m_turnBackX = -1.0;
            m_dropX = -1.0;
        } else if ((dir < 0 ? x <= m_dropX : x >= m_dropX) || !airborneStep) {
            turnTo(dir < 0 ? CS::FallLeft : CS::FallRight);
            m_turnBackX = -1.0;
            m_dropX = -1.0;
        }
        if (isWithinLimit(dir, dx)) {
            move(dx, dy, 0.0);
        }
        return;
    }
    // Only the stretch between the pass point and the turn-back point allows a slam or a run into
    // the air. A refusal before the player is passed, or on the way back, simply stops the thug.
    const bool overrunning =
        m_turnBackX != -1.0 && (dir < 0 ? getLeft() > m_turnBackX : getRight() < m_turnBackX);
    if (overrunning) {
        if (contact == Map::contactWall) {
            turnTo(dir < 0 ? CS::WallSlamLeft : CS::WallSlamRight);
            dx += dir * slamReach;
            if (isWithinLimit(dir, dx)) {
                move(dx, dy, 0.0);
            }
            m_turnBackX = -1.0;
        } else if (airborneStep) {
            // Over the edge it runs on into the air.
            m_dropX = x + dir * dropReach;
            // From here each step without floor is refused again and comes back to this method,
            // where the drop point takes over. Leaving the edge at x 400 to the right, the thug
            // runs on until x 520 and then falls.
            move(dx, dy, 0.0);
        } else {
            // Something other than a wall or a missing floor is in the way, such as the limit, so
            // the thug turns back early instead of stopping.
            if (turnTo(runState(-dir))) {
                m_facingLeft = dir > 0;
            }
            m_turnBackX = -1.0;
        }
        return;
    }
    moveStopped(dir, dx, dy, contact);
    switchTo(standingState());
}

// ------------------------------------------------------------ downed states

void Thug::knockedOut(SndEffectHandle& sound, double dt) {
    // The state is entered again without rewinding. A rewind in every update would hold the
    // picture on its first frame, and the thug would not fall asleep.
    switchTo(m_state);
    if (playOpeningSound(sound)) {
        return;
    }
    if (dropToGround(dt)) {
        return;
    }
    GphAnimatedTexture* picture = getTexture();
    // Frame 1 is the second of the two equal frames. The picture also advances during a drop, so
    // time spent in the air counts towards it.
    if (picture != nullptr && picture->getCurrentFrame() == 1) {
        fallAsleep();
    }
}

void Thug::slammed(double dt) {
    switchTo(m_state);
    if (playOpeningSound(m_crash2Sound)) {
        return;
    }
    if (dropToGround(dt)) {
        return;
    }
    GphAnimatedTexture* picture = getTexture();
    if (picture != nullptr && picture->getCurrentFrame() + 1 == picture->getFrameCount()) {
        // Worked out before fallAsleep(), because a sleeping thug's state no longer tells which
        // side the wall was on.
        const double rebound = m_state == CS::WallSlamLeft ? slamRebound : -slamRebound;
        fallAsleep();
        move(rebound, 0.0, 0.0);
    }
}

void Thug::knockedUp(double dt) {
    // The facing, not the way it flies, chooses the picture.
    showState(m_facingLeft ? CS::GassedLeft : CS::GassedRight, false);
    if (playOpeningSound(m_clangwhizSound)) {
        return;
    }
    if (!m_driftStopped) {
        // At 170 px/s and a step of 30 ms this is 2 x 170 x 0.03 = 10.2 px sideways, while the
        // first step upward is 630 x 0.03 = 18.9 px.
        const double drift = knockUpDrift * m_runSpeed * dt;
        double dx = m_state == CS::KnockedUpLeft ? -drift : drift;
        double dy = m_verticalSpeed * dt;
        // The thug falls asleep without taking this last step; whatever height is left is handled
        // by asleep() in the following updates.
        if (m_map->landOnFloor(getX(), getY(), getBottom(), dx, dy)) {
            fallAsleep();
            return;
        }
        if (m_map->collideWithBarriers(getX(), getY(), getLeft(), getRight(), getTop(), getBottom(), false,
                                       dx, dy)) {
            move(dx, dy, 0.0);
        } else {
            // A wall ends the drift for good; from here it only drops.
            move(0.0, dy, 0.0);
            m_driftStopped = true;
        }
        CreatureBehaviours::accelerateFall(m_verticalSpeed, m_map->gravity(), dt);
        if (CreatureBehaviours::isLostBelowMap(*this)) {
            fallAsleep();
        }
        return;
    }
    // Read before dropOnce() and fallAsleep(), since the direction of flight is known only from
    // the state.
    const bool flyingRight = m_state == CS::KnockedUpRight;
    double dy = 0.0;
    switch (dropOnce(dt, dy)) {
        case Drop::Landed:
            fallAsleep();
            if (flyingRight) {
                m_fallSound.stop(0);
            }
            break;
        case Drop::Lost:
            fallAsleep();
            break;
        case Drop::Falling:
            break;
    }
}

void Thug::falling(double dt) {
    switchTo(m_state);
    GphAnimatedTexture* picture = getTexture();
    if (picture == nullptr || picture->getFrameCount() == 0 ||
        picture->getCurrentFrame() + 1 < picture->getFrameCount()) {
        // It hangs in the air for the first pictures.
        return;
    }
    // Holding the last frame in every update keeps the picture's advance from leading back to the
    // hanging frames in the middle of the drop.
    picture->setCurrentFrame(picture->getFrameCount() - 1);
    // The sound takes one update of its own, so the drop starts in the next one. If the flag is
    // already set, the drop starts at once.
    if (playOpeningSound(m_fallSound)) {
        return;
    }
    double dy = 0.0;
    switch (dropOnce(dt, dy)) {
        case Drop::Landed:
            fallAsleep();
            m_fallSound.stop(0);
            // Played directly and not through playOpeningSound(), so the crash is heard even
            // though the opening sound has been used up.
            m_crash2Sound.playAt(getX(), getY());
            break;
        case Drop::Lost:
            fallAsleep();
            m_fallSound.stop(0);
            break;
        case Drop::Falling:
            break;
    }
}

void Thug::asleep(int ms, double dt) {
    switchTo(m_state);
    // Put to sleep in the air (the map does so on entering): it drops to
    // the ground.
    double dx = 0.0;
    double dy = 0.0;
    // The order of the tests matters: dropOnce() moves the body, so it may run only when the thug
    // is neither lost below the map nor on a floor.
    if (!CreatureBehaviours::isLostBelowMap(*this) &&
        !m_map->collideWithTerrain(getX(), getY(), getLeft(), getRight(), getTop(), getBottom(), true, false,
                                   false, dx, dy) &&
        dropOnce(dt, dy) != Drop::Falling) {
        // Any further drop then starts from rest instead of carrying the old speed on.
        m_verticalSpeed = 0.0;
    }
    const double zX = m_state == CS::AsleepLeft ? getRight() - zInset : getLeft() + zInset;
    m_sleepZs.count(ms, zX, getY() + zHeight);
}

Thug::Drop Thug::dropOnce(double dt, double& dy) {
    double dx = 0.0;
    // The step uses the speed from before this update's gravity, which is added only after the
    // floor test has failed.
    dy = m_verticalSpeed * dt;
    // On this return neither the body nor the speed has changed. The caller must deal with both:
    // dropToGround() moves by dy and clears the speed, while the others put the thug to sleep.
    if (m_map->landOnFloor(getX(), getY(), getBottom(), dx, dy)) {
        return Drop::Landed;
    }
    const double step = dy;
    CreatureBehaviours::accelerateFall(m_verticalSpeed, m_map->gravity(), dt);
    move(0.0, step, 0.0);
    if (CreatureBehaviours::isLostBelowMap(*this)) {
        m_verticalSpeed = 0.0;
        return Drop::Lost;
    }
    return Drop::Falling;
}

// ------------------------------------------------------------ map hooks

void Thug::knockUp(bool toRight) {
    // Set directly because switchTo() would refuse a state without an animation. The picture and
    // the sound follow in knockedUp().
    m_state = toRight ? CS::KnockedUpRight : CS::KnockedUpLeft;
    m_verticalSpeed = knockUpSpeed;
}

void Thug::slamIntoWall() {
    const int slam = m_facingLeft ? CS::WallSlamLeft : CS::WallSlamRight;
    // The slam has to happen even if the state change is refused, so m_state is then set by hand
    // and slammed() takes over in the next update.
    if (!turnTo(slam)) {
        m_state = slam;
    }
    m_turnBackX = -1.0;
    m_dropX = -1.0;
}

// ------------------------------------------------------------ helpers

bool Thug::turnTo(int state) {
    if (findAnimation(state) == nullptr) {
        return false;
    }
    return enterState(state, true);
}

bool Thug::switchTo(int state) {
    if (findAnimation(state) == nullptr) {
        return false;
    }
    return enterState(state, false);
}

bool Thug::isAwake() const {
    switch (m_state) {
        case CS::StandLeft:
        case CS::StandRight:
        case CS::WalkLeft:
        case CS::WalkRight:
        case CS::RunLeft:
        case CS::RunRight:
            return true;
        default:
            return false;
    }
}

int Thug::standingState() const {
    switch (m_state) {
        case CS::StandLeft:
        case CS::WalkLeft:
        case CS::RunLeft:
            return CS::StandLeft;
        case CS::StandRight:
        case CS::WalkRight:
        case CS::RunRight:
            return CS::StandRight;
        default:
            return m_facingLeft ? CS::StandLeft : CS::StandRight;
    }
}

// One flag serves every downed state and is saved with the thug. A thug that was gassed and is
// then knocked up makes no second sound, and neither does one loaded after its sound was played.
bool Thug::playOpeningSound(SndEffectHandle& sound) {
    if (m_stateSoundPlayed) {
        return false;
    }
    sound.playAt(getX(), getY());
    m_stateSoundPlayed = true;
    return true;
}

bool Thug::ask(int dir, double speed, double dt, bool moving, double& dx, double& dy, int& contact) const {
    // The full step goes in, and the query may change dx and dy. Callers must move by what comes
    // back and not by speed x dt, which at 170 px/s and 30 ms would be 5.1 px.
    dx = dir * speed * dt;
    dy = 0.0;
    contact = Map::contactNone;
    // Probes (not moving) also stop at a wall between the thug and the player.
    return m_map->collideWithTerrainAndCharacters(getX(), getY(), getLeft(), getRight(), getTop(),
                                                  getBottom(), moving, true, false, dx, dy, contact);
}

bool Thug::isWayClear(int dir, double speed, double dt) const {
    double dx = 0.0;
    double dy = 0.0;
    int contact = Map::contactNone;
    // Stricter than the step itself: walk() and run() accept a free step whatever the contact,
    // while a probe must also report none.
    const bool free = ask(dir, speed, dt, false, dx, dy, contact);
    return free && isWithinLimit(dir, dx) && contact == Map::contactNone;
}

bool Thug::isWithinLimit(int dir, double dx) const {
    return GuardView::isWithinLimit(*this, dir, dx, m_leftLimit, m_rightLimit);
}

void Thug::moveStopped(int dir, double dx, double dy, int contact) {
    if (contact == Map::contactNoFloor || !isWithinLimit(dir, dx)) {
        return;
    }
    move(dx, dy, 0.0);
}

bool Thug::checkComrades(int dir, int ms) {
    switch (m_alarm.check(*this, m_nearRange, ms)) {
        case ComradeAlarm::Outcome::Raised:
            return true;
        case ComradeAlarm::Outcome::Turn:
            // Turns about to stand facing the other way.
            if (turnTo(dir < 0 ? CS::StandRight : CS::StandLeft)) {
                m_facingLeft = dir > 0;
                m_idleTimer = 0;
            }
            // The step ends here even when the turn was refused, so a thug alarmed by a comrade
            // does not go on to look for the player or draw an idle turn.
            return true;
        case ComradeAlarm::Outcome::None:
            break;
    }
    return false;
}

bool Thug::isLevelWithPlayer() const {
    return GuardView::isLevelWith(*this, *m_player);
}

bool Thug::isInFront(int dir) const {
    return GuardView::isInFront(*this, *m_player, dir);
}

bool Thug::isInSight(int dir) const {
    return GuardView::isInSight(*this, *m_player, dir, m_sightRange);
}

bool Thug::isCloseInHeight() const {
    return GuardView::isCloseInHeight(*this, *m_player, closeHeight);
}

bool Thug::dropToGround(double dt) {
    double dx = 0.0;
    double rise = 0.0;
    if (m_map->collideWithTerrain(getX(), getY(), getLeft(), getRight(), getTop(), getBottom(), true, false,
                                  false, dx, rise)) {
        // On a floor; a drop that sank into it ends on its surface.
        if (rise > 0.0) {
            move(0.0, rise, 0.0);
        }
        m_verticalSpeed = 0.0;
        return false;
    }
    double dy = 0.0;
    switch (dropOnce(dt, dy)) {
        case Drop::Landed:
            // This puts the feet on the floor. The method still returns true, and the next update
            // finds the floor and lets the picture's clock decide about sleep.
            move(0.0, dy, 0.0);
            m_verticalSpeed = 0.0;
            break;
        case Drop::Lost:
            fallAsleep();
            break;
        case Drop::Falling:
            break;
    }
    return true;
}

// ------------------------------------------------------------ saved block

int Thug::read(std::istream& in) {
    // Values are read into locals first, so a broken record returns before any of the thug's own
    // fields are touched.
    double turnBackX = -1.0;
    double passX = -1.0;
    int idleTimer = 0;
    bool stateSoundPlayed = false;
    if (!TagText::readValues(in, turnBackX, passX, idleTimer, stateSoundPlayed)) {
        KM_LOG("Failed to read thug record");
        return -1;
    }
    // This has to come before the state is settled below, because the state and the facing are
    // part of the character block.
    const int result = CreatureBehaviours::readCharacterPart(*this, in);
    if (result != 0) {
        return result;
    }
    const double mapWidth = m_map != nullptr ? m_map->width() : 0.0;
    m_turnBackX = GuardView::settledPoint(turnBackX, mapWidth);
    m_passX = GuardView::settledPoint(passX, mapWidth);
    m_idleTimer = std::clamp(idleTimer, 0, GameConstants::idleTurnDelayMs);
    m_stateSoundPlayed = stateSoundPlayed;
    settleReadState(&takesState);
    // Comes last because settleReadState() may have replaced m_state, and the picture must match
    // the state that is kept.
    showState(pictureOf(m_state, m_facingLeft), false);
    return 0;
}

int Thug::write(std::ostream& out) {
    // The order of the four values must match the readValues() call in read(). The opening tag is
    // written here, but read() expects it to have been consumed already.
    out << "<THUG> " << m_turnBackX << ' ' << m_passX << ' ' << m_idleTimer << ' '
        << (m_stateSoundPlayed ? 1 : 0) << ' ';
    return CreatureBehaviours::writeCharacterPart(*this, out, "</THUG>");
}
