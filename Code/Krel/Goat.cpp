/*
 * Drives an animal that charges as soon as it sees the player in front of it with room to run,
 * without an alert delay. update turns a drop in hit points into a gassed state and then runs the
 * step for m_state: stand starts a charge or, once the goat is alerted, now and then a run the
 * other way, while recover leads from a hit back to running or to sleep. The running itself comes
 * from ChargingBeast under the rules in charge. m_alerted is set by a charge or a hit, is not
 * cleared in play, and is saved.
 */
#include "Code/Krel/Goat.h"

#include <algorithm>
#include <istream>
#include <memory>
#include <ostream>

#include "Base/App/Log.h"
#include "Base/App/Random.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Shp/TagText.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/CreatureBehaviours.h"
#include "Code/Krel/Player.h"

namespace CS = CharacterState;

namespace {

constexpr double walkSpeed = 210.0;
constexpr double runSpeed = 245.0;
constexpr double range = 400.0;
// Running right the picture changes every 50 ms, running left every 25 ms.
constexpr int runRightFrameMs = 50;
constexpr int runLeftFrameMs = 25;
constexpr int gassedFrameMs = 375;
// The player is level with the goat with this much to spare.
constexpr double levelSpare = 40.0;
// Zs rise this far beside the edge it faces, this far above its feet.
constexpr double zOffsetX = 20.0;
constexpr double zOffsetY = 20.0;

constexpr ChargingBeast::ChargeRules charge{
    Goat::overrun,
    100.0,  // chargeOnBelow
    100.0,  // chargeOnAbove
    true,   // passesOnlyLevelOrBelow
    true,   // ridesFloorWhenBlocked
    true,   // blockedStopClearsPoints
    false,  // stopsWhenPlayerDiesBehind
};

}  // namespace

Goat::Goat(Map* map, Player* player, double x, double y, double z, double leftLimit, double rightLimit,
           int state, bool facingLeft)
    : ChargingBeast(map, player, CharacterType::Goat, 0.0, 0.0, fullHitPoints, walkSpeed, runSpeed, range,
                    range, state, facingLeft, true, leftLimit, rightLimit, charge) {
    makeBody(x, y, z, state, side, side);
    m_goat2Sound = SndEffectHandle("goat2.ogg");
    m_goatSound = SndEffectHandle("goat.ogg");
}

Goat::~Goat() = default;

void Goat::loadAnimations() {
    using CreatureBehaviours::makeAnimation;
    addAnimation(CS::StandRight, makeAnimation("goat_faceright1.pcx"));
    addAnimation(CS::StandLeft, makeAnimation("goat_faceleft1.pcx"));
    addAnimation(CS::RunRight, makeAnimation("goat_runright", 1, 5, runRightFrameMs));
    addAnimation(CS::RunLeft, makeAnimation("goat_runleft", 1, 5, runLeftFrameMs));
    // Two frames of the same picture: the second marks the end of the daze.
    addAnimation(CS::GassedRight,
                 makeAnimation({"goat_gassedright.pcx", "goat_gassedright.pcx"}, gassedFrameMs));
    addAnimation(CS::GassedLeft,
                 makeAnimation({"goat_gassedleft.pcx", "goat_gassedleft.pcx"}, gassedFrameMs));
    addAnimation(CS::AsleepRight, makeAnimation("goat_sleepright.pcx"));
    addAnimation(CS::AsleepLeft, makeAnimation("goat_sleepleft.pcx"));
}

void Goat::update(int ms, double dt) {
    m_sleepZs.fadeAndRise(dt);
    // A grenade hit.
    if (!isAsleep() && m_lastHitPoints > m_hitPoints) {
        // Stored first, so one drop counts once. The cry is played here and not in recover, so it
        // needs no flag to keep it from repeating.
        m_lastHitPoints = m_hitPoints;
        m_goat2Sound.playAt(getX(), getY());
        m_state = m_facingLeft ? CS::GassedLeft : CS::GassedRight;
        m_alerted = true;
    }
    switch (m_state) {
        case CS::StandLeft:
            stand(-1, ms, dt);
            break;
        case CS::StandRight:
            stand(1, ms, dt);
            break;
        case CS::RunLeft:
            run(-1, dt);
            break;
        case CS::RunRight:
            run(1, dt);
            break;
        // Hit and daze share one step; recover tells them apart by m_state.
        case CS::GassedLeft:
        case CS::GassedRight:
        case CS::DazedLeft:
        case CS::DazedRight:
            recover(dt);
            break;
        case CS::AsleepLeft:
        case CS::AsleepRight:
            sleepWithZs(ms, zOffsetX, zOffsetY);
            break;
        default:
            break;
    }
    advanceAnimation(ms);
}

bool Goat::seesPlayer(int direction) const {
    if (m_player == nullptr) {
        return false;
    }
    // With its feet at 0, the player's top has to be above -40, and his bottom less than 40 above
    // the goat's top. Both tests are strict, so exactly 40 is already out.
    const bool level =
        getBottom() - levelSpare < m_player->getTop() && getTop() + levelSpare > m_player->getBottom();
    const double playerX = m_player->getX();
    // The range counts from the edge it faces: with the left edge at 900 and a sight range of 400,
    // a player at x 500 is still seen, one at 499 is not.
    return level && (direction < 0 ? getX() > playerX && playerX >= getLeft() - m_sightRange
                                   : getX() < playerX && playerX <= getRight() + m_sightRange);
}

void Goat::stand(int direction, int ms, double dt) {
    m_points.clear();
    if (m_player != nullptr && !m_player->isDying() && seesPlayer(direction)) {
        // While the player is in view, the time gathered for running off is dropped, so it starts
        // from nothing once he is out of sight.
        m_runOffDraws.clear();
        double dx = 0.0;
        double dy = 0.0;
        // The step is only a probe, its dx and dy unused. The bleat and the alert come only when
        // there is room and the turn is accepted; otherwise the goat stays and looks again next
        // update.
        if (tryStep(direction, dt, false, dx, dy) && turnTo(runState(direction), true)) {
            m_goatSound.playAt(getX(), getY());
            m_alerted = true;
        }
        return;
    }
    // Off the other way, now and then, once it has charged or been hit.
    if (!m_alerted) {
        return;
    }
    m_runOffDraws.gather(ms);
    // Draws are gathered from the time passed, so one update may make several or none. Each has
    // one chance in runOffDivisor, and the first hit ends the loop.
    while (m_runOffDraws.next()) {
        if (Random::next() % runOffDivisor == 0) {
            // Draws still left are dropped, so they do not count towards the next time it stands.
            m_runOffDraws.clear();
            turnBack(direction);
            return;
        }
    }
}

void Goat::recover(double dt) {
    const bool dazed = m_state == CS::DazedLeft || m_state == CS::DazedRight;
    const bool left = m_state == CS::GassedLeft || m_state == CS::DazedLeft;
    // The dazed states have no pictures of their own in loadAnimations, so they borrow the gassed
    // ones of the same side.
    const int picture = left ? CS::GassedLeft : CS::GassedRight;
    showState(picture, false);
    GphAnimatedTexture* animation = findAnimation(picture);
    // Frame 1 comes up after 375 ms; until then the goat stays put.
    if (animation == nullptr || animation->getCurrentFrame() != 1) {
        return;
    }
    // Rewound, or the next hit would find frame 1 showing and be over at once.
    animation->setCurrentFrame(0);
    // A daze ends in sleep even with hit points left; a hit does so only when none remain.
    if (dazed || m_hitPoints <= 0) {
        fallAsleep();
        return;
    }
    // Off in its facing, whatever the player's place; the other way when
    // that step does not fit.
    int direction = left ? -1 : 1;
    double dx = 0.0;
    double dy = 0.0;
    // Only the facing side is probed; the other is taken without a test of its own.
    if (!tryStep(direction, dt, true, dx, dy)) {
        direction = -direction;
    }
    // The facing follows only an accepted turn, so that it stays in step with the state.
    if (turnTo(runState(direction), true)) {
        m_facingLeft = direction < 0;
    }
}

int Goat::read(std::istream& in) {
    double turnBackX = 0.0;
    double passX = 0.0;
    int lastHitPoints = 0;
    bool alerted = false;
    if (!TagText::readValues(in, turnBackX, passX, lastHitPoints, alerted)) {
        KM_LOG("Failed to read goat record");
        return -1;
    }
    const int result = CreatureBehaviours::readCharacterPart(*this, in);
    if (result != 0) {
        return result;
    }
    restorePoints(turnBackX, passX);
    // The saved value is kept, not replaced by the hit points just read: if 3 was saved with 2 hit
    // points left, the hit still shows after loading. A negative number becomes 0.
    m_lastHitPoints = std::clamp(lastHitPoints, 0, fullHitPoints);
    m_alerted = alerted;
    return 0;
}

int Goat::write(std::ostream& out) {
    // The order has to match read: the tag and the two points from writeHead, then these two
    // values, then the character block.
    writeHead(out, "<GOAT>") << m_lastHitPoints << ' ' << (m_alerted ? 1 : 0) << ' ';
    return CreatureBehaviours::writeCharacterPart(*this, out, "</GOAT>");
}
