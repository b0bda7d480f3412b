#include "Code/Krel/Thief3.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "Base/App/Log.h"
#include "Base/App/Random.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphTexture.h"
#include "Base/Shp/TagText.h"
#include "Code/Common/GameConstants.h"
#include "Code/Common/Map.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/CreatureBehaviours.h"
#include "Code/Krel/Player.h"

namespace CS = CharacterState;

namespace {

// The values of his first show.
constexpr double firstTurnBackX = 100.0;
constexpr double firstPassX = 200.0;
// Close in height: within this of the player's box.
constexpr double closeHeight = 100.0;
// After a burst that ended standing, the next first shot comes this long into
// his shooting (the 38th frame of 30 ms, as the levels were timed): the fire
// timer starts from the shot gap less this.
constexpr int stoodFireWaitMs = 1140;
// Random idle turns, facing left only, a draw per 30 ms of idle time past
// the delay: one draw in this many turns him, another keeps the timer as it
// is.
constexpr int idleTurnDivisor = 50;
constexpr int idleHoldDraw = 2;
constexpr int gassedFrameMs = 150;
// Where a Z starts: inside the edge he lies towards, above his feet.
constexpr double zInset = 25.0;
constexpr double zHeight = 60.0;
// The idle timer read from a saved game is held to 0 .. this (an hour).
constexpr int savedTimerCapMs = 3600000;

std::unique_ptr<GphAnimatedTexture> makeGassed(const std::string& stem) {
    // Coughing: 1, 2, 1, 2, 1, 2, 2, 2.
    auto animation = std::make_unique<GphAnimatedTexture>();
    for (int frame : {1, 2, 1, 2, 1, 2, 2, 2}) {
        animation->addFrame(new GphTexture(stem + std::to_string(frame) + ".pcx", true, false));
    }
    animation->setMillisecondsPerFrame(gassedFrameMs);
    return animation;
}

}  // namespace

Thief3::Thief3(Map* map, Player* player, double x, double y, double z, double leftLimit, double rightLimit,
               int state, bool facingLeft)
    : Thief(map, player, CharacterType::Thief3, maxHitPoints, leftLimit, rightLimit, state, facingLeft,
            &knowsState) {
    makeBody(x, y, z, m_state, side, side);
    m_coughSound = SndEffectHandle("cough.ogg");
    m_gun.load();
}

Thief3::~Thief3() = default;

bool Thief3::knowsState(int state) {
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
            return true;
        default:
            return false;
    }
}

void Thief3::loadAnimations() {
    addCostume(true);
    addAnimation(CS::GassedRight, makeGassed("thief_gassedright"));
    addAnimation(CS::GassedLeft, makeGassed("thief_gassedleft"));
    addAnimation(CS::AsleepRight, CreatureBehaviours::makeAnimation("thief_sleepright.pcx"));
    addAnimation(CS::AsleepLeft, CreatureBehaviours::makeAnimation("thief_sleepleft.pcx"));
}

// ------------------------------------------------------------ the frame

void Thief3::update(int ms, double dt) {
    if (!isVisible()) {
        return;
    }
    if (m_notYetShown) {
        showFirstTime();
    }
    m_sleepZs.fadeAndRise(dt);
    if (!isPlayerDying()) {
        m_retreatingFromDying = false;
    }
    if (m_lastHitPoints > m_hitPoints) {
        // A grenade took a hit point.
        m_lastHitPoints = m_hitPoints;
        m_state = m_facingLeft ? CS::GassedLeft : CS::GassedRight;
    }
    if (ms <= 0) {
        // Put to sleep by the map's entry, he shows it at once.
        if (isAsleep()) {
            showState(m_state, false);
        }
        return;
    }
    switch (m_state) {
        case CS::StandLeft:
            standLeft(ms, dt);
            break;
        case CS::StandRight:
            standRight(ms, dt);
            break;
        case CS::AttackLeft:
        case CS::AttackRight:
            shoot(ms, dt);
            break;
        case CS::RunLeft:
            runLeft(ms, dt);
            break;
        case CS::RunRight:
            runRight(ms, dt);
            break;
        case CS::GassedLeft:
        case CS::GassedRight:
            stagger();
            break;
        case CS::AsleepLeft:
        case CS::AsleepRight:
            sleep(ms);
            break;
        default:
            // Dazed: he stands still with his last picture.
            break;
    }
    advanceAnimation(ms);
}

void Thief3::showFirstTime() {
    m_notYetShown = false;
    setHarmsOnContact(true);
    setGasImmune(false);
    if (!m_pointsRestored) {
        m_turnBackX = firstTurnBackX;
        m_passX = firstPassX;
    }
}

// ------------------------------------------------------------ views

bool Thief3::isPlayerDying() const {
    return m_player != nullptr && m_player->isDying();
}

bool Thief3::isLevelWithPlayer() const {
    return m_player != nullptr && getBottom() <= m_player->getTop() && getTop() >= m_player->getBottom();
}

bool Thief3::isCloseInHeight() const {
    return m_player != nullptr && getBottom() < m_player->getTop() + closeHeight &&
           getTop() > m_player->getBottom() - closeHeight;
}

bool Thief3::seesPlayerOnLeft() const {
    if (isPlayerDying() || !isLevelWithPlayer()) {
        return false;
    }
    const double px = m_player->getX();
    return px < getX() && px >= getLeft() - m_sightRange;
}

bool Thief3::seesPlayerOnRight() const {
    if (isPlayerDying() || !isLevelWithPlayer()) {
        return false;
    }
    const double px = m_player->getX();
    return px > getX() && px <= getRight() + m_sightRange;
}

// ------------------------------------------------------------ moves

void Thief3::aim(bool left) {
    showState(left ? CS::StandLeft : CS::StandRight, true);
    m_state = left ? CS::AttackLeft : CS::AttackRight;
}

void Thief3::retreat() {
    turnToRetreat();
    m_passX = retreatStopBase + Random::next() % retreatStopSpread;
    // From a dying player he goes on retreating, his stop drawn anew.
    m_retreatingFromDying = isPlayerDying();
    m_retreatDraws.clear();
}

void Thief3::keepRetreating(int ms) {
    if (!m_retreatingFromDying) {
        retreat();
        return;
    }
    turnToRetreat();
    m_retreatDraws.gather(ms);
    while (m_retreatDraws.next()) {
        m_passX = retreatStopBase + Random::next() % retreatStopSpread;
    }
}

void Thief3::turnToRetreat() {
    showState(CS::RunLeft, false);
    m_state = CS::RunLeft;
    faceLeft();
    m_turnBackX = -1.0;
    m_runDistance = -aimAfterRun;
}

void Thief3::turnBack(bool left) {
    startRunning(left);
    m_turnBackX = -1.0;
    m_runDistance = 0.0;
}

void Thief3::stopShort(int direction, double dx, int contact, int standState) {
    if (contact == Map::contactWall) {
        // The wall brought the step short: the shortened step is taken when
        // it is clear itself (floor under it, nothing else in the way) and
        // keeps him within his limit.
        double shortDx = dx;
        double shortDy = 0.0;
        int shortContact = Map::contactNone;
        const bool clear = m_map != nullptr && shortDx * direction > 0.0 &&
                           m_map->collideWithTerrainAndCharacters(getX(), getY(), getLeft(), getRight(),
                                                                  getTop(), getBottom(), true, true, false,
                                                                  shortDx, shortDy, shortContact);
        if (clear && staysWithin(direction, shortDx)) {
            move(shortDx, shortDy, 0.0);
        }
    }
    showState(standState, false);
    m_state = standState;
    m_sightRange = stoppedSight;
}

// ------------------------------------------------------------ standing

void Thief3::standLeft(int ms, double dt) {
    if (m_alertTimer > 0 || seesPlayerOnLeft()) {
        double dx = 0.0;
        double dy = 0.0;
        int contact = 0;
        const bool free = probe(-1, dt, false, dx, dy, contact);
        // Where the floor ends just ahead, the way counts as clear.
        const bool clear = free || contact == Map::contactNoFloor;
        if ((m_alertTimer > 0 || clear) && runAlert(ms)) {
            aim(true);
            m_idleTimer = 0;
            m_alertTimer = 0;
        }
        return;
    }
    if (isLevelWithPlayer() && m_player->getX() < getX()) {
        // The player is in front of him, however far.
        return;
    }
    if (m_idleTimer < GameConstants::idleTurnDelayMs) {
        m_idleDraws.clear();
        m_idleTimer += ms;
        return;
    }
    bool held = false;
    m_idleDraws.gather(ms);
    while (m_idleDraws.next()) {
        const int draw = Random::next() % idleTurnDivisor;
        if (draw == CreatureBehaviours::idleTurnDraw) {
            enterState(CS::StandRight, true);
            faceRight();
            m_idleTimer = 0;
            m_idleDraws.clear();
            return;
        }
        held = held || draw == idleHoldDraw;
    }
    if (!held) {
        m_idleTimer += ms;
    }
}

void Thief3::standRight(int ms, double dt) {
    m_runDistance = 0.0;
    m_turnBackX = -1.0;
    m_passX = -1.0;
    if (m_alertTimer > 0 || seesPlayerOnRight()) {
        double dx = 0.0;
        double dy = 0.0;
        int contact = 0;
        const bool free = probe(1, dt, false, dx, dy, contact);
        const bool clear = free || contact == Map::contactNoFloor;
        if ((m_alertTimer > 0 || clear) && runAlert(ms)) {
            aim(false);
            m_idleTimer = 0;
            m_alertTimer = 0;
        }
    }
    // Facing right he never turns at random.
}

bool Thief3::runAlert(int ms) {
    if (m_alertTimer < aimAfterMs) {
        m_alertTimer += ms;
    }
    return m_alertTimer >= aimAfterMs;
}

// ------------------------------------------------------------ shooting

void Thief3::shoot(int ms, double dt) {
    const bool left = m_state == CS::AttackLeft;
    if (m_gun.shotCount >= shotsPerBurst) {
        // The burst is over.
        if (isPlayerDying()) {
            retreat();
            return;
        }
        const int direction = left ? -1 : 1;
        double dx = 0.0;
        double dy = 0.0;
        int contact = 0;
        if (canRun(direction, dt, dx, dy, contact)) {
            // The chase starts; he moves from the next update on.
            enterState(left ? CS::RunLeft : CS::RunRight, true);
            m_idleTimer = 0;
            m_runDistance = 0.0;
            m_gun.shotCount = 0;
            m_sightRange = chaseSight;
        } else {
            // He stands, keeping the picture he shows.
            m_state = left ? CS::StandLeft : CS::StandRight;
            m_runDistance = 0.0;
            m_gun.shotCount = 0;
            m_gun.fireTimer = shotIntervalMs - stoodFireWaitMs;
            m_sightRange = stoppedSight;
        }
        return;
    }
    m_gun.fire(ms, getX(), getY());
}

// ------------------------------------------------------------ running

void Thief3::runLeft(int ms, double dt) {
    double dx = 0.0;
    double dy = 0.0;
    int contact = 0;
    if (!canRun(-1, dt, dx, dy, contact)) {
        if (m_turnBackX != -1.0 && getLeft() > m_turnBackX) {
            turnBack(false);
        } else {
            stopShort(-1, dx, contact, CS::StandLeft);
        }
        return;
    }
    move(dx, dy, 0.0);
    m_runDistance += dx;
    const double px = m_player != nullptr ? m_player->getX() : getX();
    if (m_runDistance <= -aimAfterRun && seesPlayerOnLeft()) {
        aim(true);
        m_idleTimer = 0;
        m_gun.fireTimer = readyFireTimer;
    } else if (m_turnBackX == -1.0 && m_passX != -1.0 && getX() <= m_passX) {
        // His stop point: on while the player is close ahead.
        if (isCloseInHeight() && px < getLeft() && px >= getLeft() - chaseOnReach) {
            m_passX = -1.0;
        } else {
            showState(CS::StandLeft, false);
            m_state = CS::StandLeft;
            m_passX = -1.0;
        }
    } else if (m_turnBackX == -1.0 && getX() <= px) {
        // He has run past the player.
        m_turnBackX = std::max(0.0, getX() - turnBackDistance);
        m_passX = std::max(0.0, getX());
    } else if (m_turnBackX != -1.0 && getLeft() <= m_turnBackX) {
        turnBack(false);
    }
    if (isPlayerDying()) {
        keepRetreating(ms);
    }
}

void Thief3::runRight(int ms, double dt) {
    double dx = 0.0;
    double dy = 0.0;
    int contact = 0;
    if (!canRun(1, dt, dx, dy, contact)) {
        if (m_turnBackX != -1.0 && getRight() < m_turnBackX) {
            turnBack(true);
        } else {
            stopShort(1, dx, contact, CS::StandRight);
        }
        return;
    }
    move(dx, dy, 0.0);
    m_runDistance += dx;
    const double px = m_player != nullptr ? m_player->getX() : getX();
    const double width = m_map != nullptr ? m_map->width() : 0.0;
    if (m_player != nullptr && getTop() <= m_player->getBottom() && !m_player->isJumping()) {
        // The player stands wholly above him.
        retreat();
    } else if (m_runDistance >= aimAfterRun && seesPlayerOnRight()) {
        aim(false);
        m_idleTimer = 0;
        m_gun.fireTimer = readyFireTimer;
    } else if (m_turnBackX == -1.0 && m_passX != -1.0 && getX() >= m_passX) {
        if (isCloseInHeight() && px > getRight() && px <= getRight() + chaseOnReach) {
            m_passX = -1.0;
        } else {
            showState(CS::StandRight, false);
            m_state = CS::StandRight;
            m_passX = -1.0;
        }
    } else if (m_turnBackX == -1.0 && getX() >= px) {
        m_turnBackX = std::min(width, getX() + turnBackDistance);
        m_passX = std::min(width, getX());
    } else if (m_turnBackX != -1.0 && getRight() >= m_turnBackX) {
        turnBack(true);
    }
    if (isPlayerDying()) {
        keepRetreating(ms);
    }
}

// ------------------------------------------------------------ gassed and asleep

void Thief3::stagger() {
    showState(m_state, false);
    if (!m_coughed) {
        m_coughSound.playAt(getX(), getY());
        m_coughed = true;
        return;
    }
    GphAnimatedTexture* animation = findAnimation(m_state);
    if (animation == nullptr || animation->getCurrentFrame() + 1 < animation->getFrameCount()) {
        return;
    }
    animation->setCurrentFrame(0);
    if (m_hitPoints <= 0) {
        fallAsleep();
        return;
    }
    if (m_state == CS::GassedRight && m_player != nullptr && getTop() < m_player->getY()) {
        // The player's feet are above his head.
        retreat();
    } else if (m_player != nullptr && getX() > m_player->getX()) {
        aim(true);
        faceLeft();
    } else {
        aim(false);
        faceRight();
    }
    m_idleTimer = 0;
    m_gun.shotCount = 0;
    m_gun.fireTimer = readyFireTimer;
    m_coughed = false;
}

void Thief3::sleep(int ms) {
    showState(m_state, false);
    const double zx = m_state == CS::AsleepLeft ? getRight() - zInset : getLeft() + zInset;
    m_sleepZs.count(ms, zx, getY() + zHeight);
}

// ------------------------------------------------------------ drawing

void Thief3::draw() {
    if (isVisible()) {
        Character::draw();
    }
}

void Thief3::drawExtras() {
    if (isVisible()) {
        m_sleepZs.draw();
    }
}

// ------------------------------------------------------------ saved block

int Thief3::read(std::istream& in) {
    double turnBackX = 0.0;
    double passX = 0.0;
    int idleTimer = 0;
    bool coughed = false;
    if (!TagText::readValues(in, turnBackX, passX, idleTimer, coughed)) {
        KM_LOG("Failed to read thief record");
        return -1;
    }
    // Where the level put him: a thief saved before his first show is still
    // there.
    const double madeX = getX();
    const double madeY = getY();
    const int madeState = m_homeState;
    const int result = CreatureBehaviours::readCharacterPart(*this, in);
    if (result != 0) {
        return result;
    }
    const double width = m_map != nullptr ? m_map->width() : 0.0;
    const auto point = [width](double value) { return value < 0.0 ? -1.0 : std::min(value, width); };
    m_turnBackX = point(turnBackX);
    m_passX = point(passX);
    // A thief who has never been shown saves exactly what the level made
    // him with; his first show is still to come and gives him its points.
    // Any other keeps the points he saved.
    const bool neverShown = m_turnBackX == -1.0 && m_passX == -1.0 && idleTimer == 0 && !coughed &&
                            m_hitPoints == maxHitPoints && m_state == madeState && getX() == madeX &&
                            getY() == madeY;
    m_pointsRestored = !neverShown;
    m_idleTimer = std::clamp(idleTimer, 0, savedTimerCapMs);
    m_coughed = coughed;
    settleReadState(m_knowsState, maxHitPoints);
    // Hits taken before the save are not counted again.
    m_lastHitPoints = m_hitPoints;
    return 0;
}

int Thief3::write(std::ostream& out) {
    out << "<THIEF3> " << m_turnBackX << ' ' << m_passX << ' ' << m_idleTimer << ' ' << (m_coughed ? 1 : 0)
        << ' ';
    return CreatureBehaviours::writeCharacterPart(*this, out, "</THIEF3>");
}
