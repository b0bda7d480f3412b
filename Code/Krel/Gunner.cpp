/*
 * Drives a guard who fires bursts at the player, charges past him and turns back for more. update
 * first turns a loss of hit points into the gassed state, then lets the handler of the current
 * state act and choose the next one, mostly through turnTo; the animation advances last. Shots are
 * only flagged here, for the caller of takeShotRequest to collect. m_turnBackX and m_passX steer
 * the charge across frames and hold -1 while unset, and the saved block keeps both.
 */
#include "Code/Krel/Gunner.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "Base/App/Log.h"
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
constexpr double insetY = 0.0;
constexpr int hitPoints = 2;
constexpr double walkSpeed = GameConstants::slowSpeed;
constexpr double runSpeed = GameConstants::runSpeed;
// The reach of the comrade alarm.
constexpr double nearRange = 310.0;
constexpr int runFrameMs = 50;
constexpr int downedFrameMs = 1000;
constexpr double closeHeight = 100.0;
// A knocked-up gunner flies at twice his run speed.
constexpr double knockUpDrift = 2.0;
constexpr double zInset = 25.0;
constexpr double zHeight = 60.0;

// The same states as the switch in update. The constructor and read settle a given state against
// this list, so a new state belongs in both places.
bool takesState(int state) {
    switch (state) {
        case CS::StandLeft:
        case CS::StandRight:
        case CS::RunLeft:
        case CS::RunRight:
        case CS::AttackLeft:
        case CS::AttackRight:
        case CS::DazedLeft:
        case CS::DazedRight:
        case CS::GassedLeft:
        case CS::GassedRight:
        case CS::AsleepLeft:
        case CS::AsleepRight:
        case CS::KnockedUpLeft:
        case CS::KnockedUpRight:
            return true;
        default:
            return false;
    }
}

// The states that update skips when no time has passed. The downed ones still run then.
bool isAwakeState(int state) {
    return state == CS::StandLeft || state == CS::StandRight || state == CS::RunLeft ||
           state == CS::RunRight || state == CS::AttackLeft || state == CS::AttackRight;
}

// The picture a state shows: firing shows the standing picture, a
// knocked-up flight the gassed picture of the facing.
int pictureOf(int state, bool facingLeft) {
    switch (state) {
        case CS::AttackLeft:
            return CS::StandLeft;
        case CS::AttackRight:
            return CS::StandRight;
        case CS::KnockedUpLeft:
        case CS::KnockedUpRight:
            return facingLeft ? CS::GassedLeft : CS::GassedRight;
        default:
            return state;
    }
}

// The same picture twice gives a timer: frame 1 shows once the first 1000 ms are over, and gassed
// and dazed wait for that frame.
std::unique_ptr<GphAnimatedTexture> twice(const std::string& file) {
    return CreatureBehaviours::makeAnimation({file, file}, downedFrameMs);
}

}  // namespace

Gunner::Gunner(Map* map, Player* player, double x, double y, double z, double leftLimit, double rightLimit,
               int state, bool facingLeft)
    : Character(map, player, CharacterType::Gunner, insetX, insetY, SpriteAnchorBottomMiddle, true, false,
                hitPoints, walkSpeed, runSpeed, nearRange, sight, false, 2, 2,
                settledState(state, facingLeft, &takesState), facingLeft, true),
      m_leftLimit(leftLimit),
      m_rightLimit(rightLimit),
      m_lastHitPoints(hitPoints) {
    // m_state is already settled by the base class here, so the body starts with a picture that
    // loadAnimations provides, also for the attack and knocked-up states that have none of their
    // own.
    makeBody(x, y, z, pictureOf(m_state, m_facingLeft), side, side);
    m_coughSound = SndEffectHandle("cough.ogg");
    m_bonkSound = SndEffectHandle("bonk.ogg");
    m_clangwhizSound = SndEffectHandle("clangwhiz.ogg");
    m_gunSound = SndEffectHandle("gun.ogg");
}

Gunner::~Gunner() = default;

void Gunner::loadAnimations() {
    using CreatureBehaviours::makeAnimation;
    addAnimation(CS::StandRight, makeAnimation("tommygun_faceright.pcx"));
    addAnimation(CS::StandLeft, makeAnimation("tommygun_faceleft.pcx"));
    addAnimation(CS::RunRight, makeAnimation("tommygunn_runright", 1, 10, runFrameMs));
    addAnimation(CS::RunLeft, makeAnimation("tommygunn_runleft", 1, 10, runFrameMs));
    addAnimation(CS::GassedRight, twice("tommygun_gassedright.pcx"));
    addAnimation(CS::GassedLeft, twice("tommygun_gassedleft.pcx"));
    addAnimation(CS::DazedRight, twice("tommygun_gassedright.pcx"));
    addAnimation(CS::DazedLeft, twice("tommygun_gassedleft.pcx"));
    addAnimation(CS::AsleepRight, makeAnimation("tommygunn_sleepright.pcx"));
    addAnimation(CS::AsleepLeft, makeAnimation("tommygunn_sleepleft.pcx"));
}

// ------------------------------------------------------------ the frame

void Gunner::update(int ms, double dt) {
    m_sleepZs.fadeAndRise(dt);
    // He watches his hit points in every state, asleep included: a drop (a
    // grenade, or falling asleep, which takes them all) leaves him gassed.
    // One that fell asleep with hit points left is gassed again by this and
    // falls asleep once more; with none left there is nothing more to see.
    if (m_lastHitPoints > m_hitPoints) {
        // Taken over at once, so that one hit counts once: a drop from 2 to 1 gasses him here and
        // the next update sees no difference. The switch below already runs the gassed state in
        // this same frame.
        m_lastHitPoints = m_hitPoints;
        m_state = m_facingLeft ? CS::GassedLeft : CS::GassedRight;
    }
    if (ms <= 0 && isAwakeState(m_state)) {
        // No time, no step: a zero step would read as refused and stop a
        // run, a shot could go off and an idle draw turn him.
        return;
    }
    switch (m_state) {
        case CS::StandLeft:
            stand(-1, ms, dt);
            break;
        case CS::StandRight:
            stand(1, ms, dt);
            break;
        case CS::AttackLeft:
            fire(-1, ms, dt);
            break;
        case CS::AttackRight:
            fire(1, ms, dt);
            break;
        case CS::RunLeft:
            run(-1, dt);
            break;
        case CS::RunRight:
            run(1, dt);
            break;
        case CS::GassedLeft:
        case CS::GassedRight:
            gassed(dt);
            break;
        case CS::DazedLeft:
        case CS::DazedRight:
            dazed();
            break;
        case CS::KnockedUpLeft:
        case CS::KnockedUpRight:
            knockedUp(dt);
            break;
        case CS::AsleepLeft:
        case CS::AsleepRight:
            asleep(ms);
            break;
        default:
            break;
    }
    // Comes after the handler, so gassed and dazed test the frame that the previous update left.
    advanceAnimation(ms);
}

std::unique_ptr<Reaction> Gunner::createReaction() {
    return m_alert.createReaction(*this, m_player);
}

void Gunner::drawExtras() {
    m_sleepZs.draw();
}

bool Gunner::hasPictureFor(int state) const {
    return findAnimation(pictureOf(state, m_facingLeft)) != nullptr;
}

// Reading the request clears it, so a shot is handed over once. It is a single flag: two shots
// raised before a call count as one.
bool Gunner::takeShotRequest() {
    const bool raised = m_shotRequest;
    m_shotRequest = false;
    return raised;
}

void Gunner::knockUp(bool toRight) {
    // The side of the flight lives in the state alone. m_facingLeft stays as it was, and the
    // picture follows that, so he can fly right while facing left.
    m_state = toRight ? CS::KnockedUpRight : CS::KnockedUpLeft;
    m_verticalSpeed = knockUpSpeed;
}

// ------------------------------------------------------------ awake states

void Gunner::stand(int dir, int ms, double dt) {
    // Standing ends a charge: the distance and both points are cleared in each standing frame, so
    // the next run cannot inherit an old turn-back point.
    m_runDistance = 0.0;
    m_turnBackX = -1.0;
    m_passX = -1.0;
    // The alarm goes before his own sight of the player: if it is raised or turns him, the rest of
    // the frame is skipped.
    switch (m_alarm.check(*this, m_nearRange, ms)) {
        case ComradeAlarm::Outcome::Raised:
            return;
        case ComradeAlarm::Outcome::Turn:
            if (turnTo(standState(-dir), standState(-dir))) {
                // He now faces against dir, so coming from the right-facing way (dir 1) means
                // facing left. Facing and timer change only when the turn was accepted.
                m_facingLeft = dir > 0;
                m_idleTimer = 0;
            }
            return;
        case ComradeAlarm::Outcome::None:
            break;
    }
    // Sight is needed only to start the alert. Once some time has elapsed it runs on, even if the
    // player leaves his view.
    if (m_alert.elapsed() > 0 || isInSight(dir)) {
        double dx = 0.0;
        double dy = 0.0;
        int contact = Map::contactNone;
        const bool free = probe(dir, dt, false, dx, dy, contact);
        // No alert starts while the way ahead is blocked; the end of the
        // floor does not count as blocked.
        if (m_alert.elapsed() > 0 || free || contact == Map::contactNoFloor) {
            // The alert gathers time over many frames and turns to firing once alertMs is reached.
            // The attack state borrows the standing picture.
            if (m_alert.advance(ms, alertMs) &&
                turnTo(dir < 0 ? CS::AttackLeft : CS::AttackRight, standState(dir))) {
                m_idleTimer = 0;
                m_alert.reset();
            }
        }
        // Also left when the way is blocked, so he makes no idle turn away from a player he sees.
        return;
    }
    // Idle: no turns while the player stands in line in front, dying or not.
    if (isInLine() && isInFront(dir)) {
        return;
    }
    if (CreatureBehaviours::takeIdleTurn(m_idleTimer, m_idleDraws, ms, idleTurnDivisor) &&
        turnTo(standState(-dir), standState(-dir))) {
        m_facingLeft = dir > 0;
    }
}

// Fires one shot per shotGapMs until burstShots are out. The last shot still returns early, so the
// choice between running and standing falls in a later frame. That choice needs both a free step
// and room before his limit.
void Gunner::fire(int dir, int ms, double dt) {
    if (m_shotCount < burstShots) {
        if (CreatureBehaviours::elapse(m_fireTimer, ms, shotGapMs)) {
            m_shotRequest = true;
            play(m_gunSound);
            ++m_shotCount;
        }
        return;
    }
    // The burst is over.
    if (m_player->isDying()) {
        m_state = standState(dir);
        return;
    }
    double dx = 0.0;
    double dy = 0.0;
    int contact = Map::contactNone;
    if (probe(dir, dt, false, dx, dy, contact) && isWithinLimit(dir, dx)) {
        if (turnTo(dir < 0 ? CS::RunLeft : CS::RunRight, dir < 0 ? CS::RunLeft : CS::RunRight)) {
            m_idleTimer = 0;
            m_runDistance = 0.0;
            m_shotCount = 0;
            m_sightRange = sight;
        }
        return;
    }
    // He cannot run: he stays, and his next burst comes without a reaction
    // and after a longer wait.
    m_state = standState(dir);
    // Marking the reaction as shown suppresses the picture for the next alert, and longSight lets
    // him look with another range until a burst ends in a run again.
    m_alert.setReactionShown(true);
    m_runDistance = 0.0;
    m_shotCount = 0;
    m_fireTimer = restartGapMs;
    m_sightRange = longSight;
}

// Takes one step of the charge. A refused step turns him back early or stops him; after a step
// that fits, the first matching case wins: fire again, note the pass, turn back at the far point,
// or decide at the old pass point. A player who stays put is passed again on the way back, which
// sets new points on the other side, so the charge swings to and fro.
void Gunner::run(int dir, double dt) {
    double dx = 0.0;
    double dy = 0.0;
    int contact = Map::contactNone;
    const bool free = probe(dir, dt, true, dx, dy, contact);
    const int standing = standState(dir);
    if (!free || !isWithinLimit(dir, dx)) {
        // Blocked after the pass but short of the turn-back point, he turns here instead of
        // stopping; with no such point set he comes to a stand.
        if (m_turnBackX != -1.0 && (dir < 0 ? getLeft() > m_turnBackX : getRight() < m_turnBackX)) {
            if (turnTo(dir < 0 ? CS::RunRight : CS::RunLeft, dir < 0 ? CS::RunRight : CS::RunLeft)) {
                m_facingLeft = dir > 0;
                m_turnBackX = -1.0;
            }
            return;
        }
        // He stops where the query stopped him, but never off the floor or
        // past his limit.
        if (contact != Map::contactNoFloor && isWithinLimit(dir, dx)) {
            move(dx, dy, 0.0);
        }
        if (turnTo(standing, standing, false)) {
            m_sightRange = longSight;
        }
        return;
    }
    move(dx, dy, 0.0);
    // Signed and not reset by a turn: after 500 px to the right, a run to the left must first win
    // back those 500 before it counts toward -fireRun.
    m_runDistance += dx;
    const double x = getX();
    const double playerX = m_player->getX();
    const double mapWidth = m_map->width();
    const bool ranFar = dir < 0 ? m_runDistance <= -fireRun : m_runDistance >= fireRun;
    if (ranFar && isInSight(dir)) {
        if (turnTo(dir < 0 ? CS::AttackLeft : CS::AttackRight, standState(dir))) {
            m_idleTimer = 0;
            // m_shotCount is still 0 from the start of the run, so the full burst follows, with
            // the timer set ready for its first shot.
            m_fireTimer = readyFireTimer;
        }
    } else if (m_turnBackX == -1.0 && (dir < 0 ? x <= playerX : x >= playerX)) {
        // Held to the map so that a real point is never negative: one that came out at -150 would
        // become 0 and cannot be mistaken for the unset -1.
        m_turnBackX = std::clamp(x + dir * overrun, 0.0, mapWidth);
        // The place of the pass is kept for the way back, where the last case below compares his
        // position with it.
        m_passX = std::clamp(x, 0.0, mapWidth);
    } else if (m_turnBackX != -1.0 && (dir < 0 ? getLeft() <= m_turnBackX : getRight() >= m_turnBackX)) {
        if (turnTo(dir < 0 ? CS::RunRight : CS::RunLeft, dir < 0 ? CS::RunRight : CS::RunLeft)) {
            m_facingLeft = dir > 0;
            m_turnBackX = -1.0;
        }
    } else if (m_turnBackX == -1.0 && m_passX != -1.0 && (dir < 0 ? x <= m_passX : x >= m_passX)) {
        // Reached on the way back at the pass point if he has not passed the player again. Passing
        // at 600 going right, he looks once x is 600 or less: a player at 300 and close in height
        // keeps him running, otherwise he stands. m_passX is cleared either way, so he decides
        // once per pass.
        const bool ahead = dir < 0 ? getLeft() > playerX : getRight() < playerX;
        if (!(isCloseInHeight() && ahead)) {
            turnTo(standing, standing, false);
        }
        m_passX = -1.0;
    }
    // A dying player ends the charge as soon as he is reached or passed, whichever case ran above.
    if (m_player->isDying() && (dir < 0 ? playerX >= x : playerX <= x)) {
        // He stands the way he runs now, also after a turn just made.
        const int stand = m_state == CS::RunLeft    ? CS::StandLeft
                          : m_state == CS::RunRight ? CS::StandRight
                                                    : standing;
        if (turnTo(stand, stand, false)) {
            m_turnBackX = -1.0;
            m_passX = -1.0;
        }
    }
}

// ------------------------------------------------------------ downed states

void Gunner::gassed(double /*dt*/) {
    // Runs in three stages: the first frame coughs and leaves, the next ones wait for the second
    // picture, and then the hit points decide. With 1 left he gets up, with 0 he falls asleep.
    // Shown without a rewind, because restarting the picture in each frame would keep that second
    // one from ever coming.
    showState(m_state, false);
    if (!m_stateSoundPlayed) {
        play(m_coughSound);
        m_stateSoundPlayed = true;
        return;
    }
    GphAnimatedTexture* picture = findAnimation(m_state);
    if (picture == nullptr || picture->getCurrentFrame() != 1) {
        return;
    }
    // Put back to the first picture, so that a later gassing lasts its full time again.
    picture->setCurrentFrame(0);
    if (m_hitPoints <= 0) {
        fallAsleep();
        return;
    }
    // Back on his feet: he faces the player and fires at once.
    if (getX() > m_player->getX()) {
        if (turnTo(CS::AttackLeft, CS::StandLeft)) {
            m_facingLeft = true;
        }
    } else if (turnTo(CS::AttackRight, CS::StandRight)) {
        m_facingLeft = false;
    }
    m_idleTimer = 0;
    m_shotCount = 0;
    m_fireTimer = readyFireTimer;
    // Cleared so that the next downed state plays its sound again.
    m_stateSoundPlayed = false;
}

// Unlike the gassed state this one has no way back to his feet: hit points are not asked, and
// after the bonk and the first picture's time he falls asleep.
void Gunner::dazed() {
    showState(m_state, false);
    if (!m_stateSoundPlayed) {
        play(m_bonkSound);
        m_stateSoundPlayed = true;
    } else if (GphAnimatedTexture* picture = findAnimation(m_state);
               picture != nullptr && picture->getCurrentFrame() == 1) {
        fallAsleep();
    }
    // Dropped in each dazed frame, so an alert that was under way does not carry on.
    m_alert.reset();
}

// The first frame only plays the sound. After that he flies in an arc, drifting sideways until a
// barrier stops him, and from then on moves straight up or down; landing puts him to sleep in both
// cases.
void Gunner::knockedUp(double dt) {
    showState(m_facingLeft ? CS::GassedLeft : CS::GassedRight, false);
    if (!m_stateSoundPlayed) {
        play(m_clangwhizSound);
        m_stateSoundPlayed = true;
        return;
    }
    double dx = 0.0;
    // The step uses the speed from before this frame's gravity: at 400 px/s and 0.02 s he rises 8
    // px, and only then is the speed changed for the next frame.
    double dy = m_verticalSpeed * dt;
    if (!m_driftStopped) {
        const double drift = knockUpDrift * m_runSpeed * dt;
        dx = m_state == CS::KnockedUpLeft ? -drift : drift;
        // The floor is tested before the barriers, so touching down ends the flight before a wall
        // can stop the drift.
        if (m_map->landOnFloor(getX(), getY(), getBottom(), dx, dy)) {
            fallAsleep();
            return;
        }
        if (m_map->collideWithBarriers(getX(), getY(), getLeft(), getRight(), getTop(), getBottom(), false,
                                       dx, dy)) {
            move(dx, dy, 0.0);
        } else {
            move(0.0, dy, 0.0);
            // The sideways part is dropped from this frame on; without the flag he would push
            // against the barrier again in each later frame.
            m_driftStopped = true;
        }
        CreatureBehaviours::accelerateFall(m_verticalSpeed, m_map->gravity(), dt);
    } else {
        if (m_map->landOnFloor(getX(), getY(), getBottom(), dx, dy)) {
            fallAsleep();
            return;
        }
        const double step = dy;
        CreatureBehaviours::accelerateFall(m_verticalSpeed, m_map->gravity(), dt);
        move(0.0, step, 0.0);
    }
    if (CreatureBehaviours::isLostBelowMap(*this)) {
        // No floor met him: he is gone instead of falling for ever.
        m_verticalSpeed = 0.0;
        fallAsleep();
    }
}

void Gunner::asleep(int ms) {
    showState(m_state, false);
    // The Zs rise 25 px in from the edge opposite to his facing: asleep to the left with the right
    // edge at 500, they start at x 475.
    const double zX = m_state == CS::AsleepLeft ? getRight() - zInset : getLeft() + zInset;
    m_sleepZs.count(ms, zX, getY() + zHeight);
}

// ------------------------------------------------------------ helpers

bool Gunner::turnTo(int state, int picture, bool rewind) {
    // State and picture are separate because firing borrows the standing picture. A missing
    // picture refuses the turn before anything changes, which is why callers set facing, timers
    // and points only on true.
    if (findAnimation(picture) == nullptr) {
        return false;
    }
    showState(picture, rewind);
    m_state = state;
    return true;
}

int Gunner::standState(int dir) const {
    return dir < 0 ? CS::StandLeft : CS::StandRight;
}

// Asks the map about a full running step without taking it. stand and fire use it to look ahead,
// run to move; dx and dy come back as the query leaves them, and contact names what was met.
bool Gunner::probe(int dir, double dt, bool moving, double& dx, double& dy, int& contact) const {
    dx = dir * m_runSpeed * dt;
    dy = 0.0;
    contact = Map::contactNone;
    return m_map->collideWithTerrainAndCharacters(getX(), getY(), getLeft(), getRight(), getTop(),
                                                  getBottom(), moving, true, false, dx, dy, contact);
}

bool Gunner::isWithinLimit(int dir, double dx) const {
    return GuardView::isWithinLimit(*this, dir, dx, m_leftLimit, m_rightLimit);
}

bool Gunner::isInLine() const {
    return GuardView::isLevelWith(*this, *m_player);
}

bool Gunner::isInFront(int dir) const {
    return GuardView::isInFront(*this, *m_player, dir);
}

// m_sightRange is not fixed: it is sight after a run begins and longSight after he was stopped or
// could not run.
bool Gunner::isInSight(int dir) const {
    return GuardView::isInSight(*this, *m_player, dir, m_sightRange);
}

bool Gunner::isCloseInHeight() const {
    return GuardView::isCloseInHeight(*this, *m_player, closeHeight);
}

void Gunner::play(SndEffectHandle& sound) {
    sound.playAt(getX(), getY());
}

// ------------------------------------------------------------ saved block

int Gunner::read(std::istream& in) {
    // Read into locals first, so a record that fails in these values or in the character part
    // leaves the fields set below untouched.
    double turnBackX = -1.0;
    double passX = -1.0;
    int idleTimer = 0;
    bool stateSoundPlayed = false;
    if (!TagText::readValues(in, turnBackX, passX, idleTimer, stateSoundPlayed)) {
        KM_LOG("Failed to read gunner record");
        return -1;
    }
    const int result = CreatureBehaviours::readCharacterPart(*this, in);
    if (result != 0) {
        return result;
    }
    // Without a map the width is 0, which puts any point that is set at 0.
    const double mapWidth = m_map != nullptr ? m_map->width() : 0.0;
    m_turnBackX = GuardView::settledPoint(turnBackX, mapWidth);
    m_passX = GuardView::settledPoint(passX, mapWidth);
    m_idleTimer = std::clamp(idleTimer, 0, GameConstants::idleTurnDelayMs);
    m_stateSoundPlayed = stateSoundPlayed;
    settleReadState(&takesState);
    // Matched to the loaded value after the character part: a gunner saved with 1 of 2 hit points
    // would otherwise be gassed in his first frame.
    m_lastHitPoints = m_hitPoints;
    // Comes after the state is settled, since the picture is chosen from the state and facing.
    showState(pictureOf(m_state, m_facingLeft), false);
    return 0;
}

int Gunner::write(std::ostream& out) {
    // The order must match readValues in read. The run distance, shot count and fire timer are not
    // among these values.
    out << "<GUNNER> " << m_turnBackX << ' ' << m_passX << ' ' << m_idleTimer << ' '
        << (m_stateSoundPlayed ? 1 : 0) << ' ';
    return CreatureBehaviours::writeCharacterPart(*this, out, "</GUNNER>");
}
