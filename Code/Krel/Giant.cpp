/*
 * Drives a guard that watches, charges and staggers under hits until it sleeps. update first turns
 * a drop in hit points into a stagger, then runs the step for m_state: stand leads to a run, whose
 * steps come from ChargingBeast under the rules in charge, and stagger leads back to running or
 * standing, or to sleep. The alert timer is shared: stand advances it, stagger sets it to a fixed
 * value and daze resets it. m_stateSoundPlayed marks the cough or yell as done and is saved with
 * the giant.
 */
#include "Code/Krel/Giant.h"

#include <istream>
#include <ostream>
#include <string>

#include "Base/App/Log.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Shp/TagText.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/CreatureBehaviours.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Reaction.h"

namespace CS = CharacterState;

namespace {

constexpr double walkSpeed = 210.0;
constexpr double runSpeed = 245.0;
// The comrade alarm's reach and how far ahead it sees the player.
constexpr double nearRange = 310.0;
constexpr double sightRange = 310.0;
constexpr int runFrameMs = 50;
constexpr int staggerFrameMs = 150;
constexpr int dazeFrameMs = 1000;
// The player counts as in view up to this far below the giant's top.
constexpr double viewBelow = 100.0;
// Zs rise from the edge it faces, this far above its feet.
constexpr double zHeight = 60.0;

constexpr ChargingBeast::ChargeRules charge{
    Giant::overrun,
    100.0,  // chargeOnBelow
    200.0,  // chargeOnAbove
    false,  // passesOnlyLevelOrBelow
    true,   // ridesFloorWhenBlocked
    false,  // blockedStopClearsPoints
    true,   // stopsWhenPlayerDiesBehind
};

}  // namespace

Giant::Giant(Map* map, Player* player, double x, double y, double z, double leftLimit, double rightLimit,
             int state, bool facingLeft)
    : ChargingBeast(map, player, CharacterType::Giant, 0.0, 0.0, fullHitPoints, walkSpeed, runSpeed,
                    nearRange, sightRange, state, facingLeft, true, leftLimit, rightLimit, charge) {
    // The box is set before the graphic is made, which takes its size from
    // it; the outcome is the same 200 by 200 square.
    makeBody(x, y, z, state, side, side);
    m_cough2Sound = SndEffectHandle("cough2.ogg");
    m_bonkyellSound = SndEffectHandle("bonkyell.ogg");
}

Giant::~Giant() = default;

void Giant::loadAnimations() {
    using CreatureBehaviours::makeAnimation;
    addAnimation(CS::StandRight, makeAnimation("giant_faceright.pcx"));
    addAnimation(CS::StandLeft, makeAnimation("giant_faceleft.pcx"));
    addAnimation(CS::RunRight, makeAnimation("giant_runright", 1, 10, runFrameMs));
    addAnimation(CS::RunLeft, makeAnimation("giant_runleft", 1, 10, runFrameMs));
    // The stagger: pictures 1, 2, then 1, 2, 1, 2, 2, 2.
    const std::string r1 = "giant_gassedright1.pcx";
    const std::string r2 = "giant_gassedright2.pcx";
    const std::string l1 = "giant_gassedleft1.pcx";
    const std::string l2 = "giant_gassedleft2.pcx";
    // Eight frames of 150 ms. stagger ends as soon as the last one shows, so it lasts about 7 *
    // 150 = 1050 ms.
    addAnimation(CS::GassedRight, makeAnimation({r1, r2, r1, r2, r1, r2, r2, r2}, staggerFrameMs));
    addAnimation(CS::GassedLeft, makeAnimation({l1, l2, l1, l2, l1, l2, l2, l2}, staggerFrameMs));
    // Dazed: the second stagger picture twice, the second marking the end.
    addAnimation(CS::DazedRight, makeAnimation({r2, r2}, dazeFrameMs));
    addAnimation(CS::DazedLeft, makeAnimation({l2, l2}, dazeFrameMs));
    addAnimation(CS::AsleepRight, makeAnimation("giant_sleepright.pcx"));
    addAnimation(CS::AsleepLeft, makeAnimation("giant_sleepleft.pcx"));
}

void Giant::update(int ms, double dt) {
    m_sleepZs.fadeAndRise(dt);
    // A grenade hit that left hit points: the stagger.
    if (!isAsleep() && m_lastHitPoints > m_hitPoints) {
        // Remembered at once, so one hit staggers once; two hits between updates, 3 down to 1,
        // also make a single stagger. A hit during a stagger brings no second cough, as the sound
        // flag is still set.
        m_lastHitPoints = m_hitPoints;
        m_state = m_facingLeft ? CS::GassedLeft : CS::GassedRight;
    }
    // m_state may just have changed above, so the stagger starts in the same update that notices
    // the hit.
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
        case CS::GassedLeft:
        case CS::GassedRight:
            stagger(dt);
            break;
        case CS::DazedLeft:
        case CS::DazedRight:
            daze();
            break;
        case CS::AsleepLeft:
        case CS::AsleepRight:
            sleepWithZs(ms, 0.0, zHeight);
            break;
        default:
            break;
    }
    advanceAnimation(ms);
}

bool Giant::seesPlayer(int direction) const {
    if (m_player == nullptr) {
        return false;
    }
    const double playerX = m_player->getX();
    // With its feet at 0 and its top at 200, the player is seen while his top is at 0 or more and
    // his bottom at 300 or less.
    if (!(getBottom() <= m_player->getTop() && getTop() >= m_player->getBottom() - viewBelow)) {
        return false;
    }
    // The range counts from the edge it faces, but the side is judged by x. At x 1000 with edges
    // at 900 and 1100, looking left covers 590 up to just under 1000; a player at exactly 1000 is
    // seen neither way.
    return direction < 0 ? getX() > playerX && playerX >= getLeft() - m_sightRange
                         : getX() < playerX && playerX <= getRight() + m_sightRange;
}

void Giant::stand(int direction, int ms, double dt) {
    // Cleared on each standing update, so the next charge starts without a pass or turn-back point
    // left over from the last.
    m_points.clear();
    // The alarm goes before the watch: when it reports anything but None, the alert does not
    // advance in this update.
    switch (m_alarm.check(*this, m_nearRange, ms)) {
        case ComradeAlarm::Outcome::Raised:
            return;
        case ComradeAlarm::Outcome::Turn:
            turnAbout(direction);
            return;
        case ComradeAlarm::Outcome::None:
            break;
    }
    const bool dying = m_player == nullptr || m_player->isDying();
    // Sight is needed only to start the alert. Once it has begun, the player may leave the view
    // and it still goes on; a dying or absent player halts it without resetting it.
    if (dying || !(m_alert.elapsed() > 0 || seesPlayer(direction))) {
        return;
    }
    double dx = 0.0;
    double dy = 0.0;
    // Only a probe: dx and dy are thrown away. Without room in front the alert stands still, and
    // the charge waits.
    if (!tryStep(direction, dt, false, dx, dy)) {
        return;
    }
    // With updates of 30 ms a fresh alert needs 35 of them; after a stagger it starts from 1050 -
    // 900 = 150 and needs 30.
    if (m_alert.advance(ms, chargeAfterMs)) {
        turnTo(runState(direction), true);
    }
}

void Giant::stagger(double dt) {
    showState(m_state, false);
    GphAnimatedTexture* animation = findAnimation(m_state);
    if (!m_stateSoundPlayed) {
        m_cough2Sound.playAt(getX(), getY());
        m_stateSoundPlayed = true;
    } else if (animation != nullptr && animation->getCurrentFrame() + 1 >= animation->getFrameCount()) {
        // Rewound for the next stagger, which would otherwise find the last frame still showing
        // and end almost at once.
        animation->setCurrentFrame(0);
        if (m_hitPoints <= 0) {
            fallAsleep();
        } else {
            // Towards the player, or standing that way when the step there
            // does not fit.
            const double playerX = m_player != nullptr ? m_player->getX() : getX();
            // The old side is the default and stays when there is no player or he is at the same
            // x. Staggering left at x 1000 with the player at 1200, it turns right.
            int direction = m_state == CS::GassedLeft ? -1 : 1;
            if (m_state == CS::GassedLeft && playerX > getX()) {
                direction = 1;
            } else if (m_state == CS::GassedRight && playerX < getX()) {
                direction = -1;
            }
            double dx = 0.0;
            double dy = 0.0;
            const int next =
                tryStep(direction, dt, true, dx, dy) ? runState(direction) : standState(direction);
            // Facing and sound flag change only when the turn is accepted; clearing the flag lets
            // the next stagger cough again.
            if (turnTo(next, true)) {
                m_facingLeft = direction < 0;
                m_stateSoundPlayed = false;
            }
        }
    }
    // No reaction for the rest of this alert, and a charge only after 900 ms
    // of standing with room in front.
    m_alert.setElapsed(staggerAlertMs);
    m_alert.setReactionShown(true);
}

// Ends in sleep whatever hit points are left. The frame with index 1 comes up after 1000 ms; until
// then the giant neither watches nor runs.
void Giant::daze() {
    showState(m_state, false);
    GphAnimatedTexture* animation = findAnimation(m_state);
    if (!m_stateSoundPlayed) {
        m_bonkyellSound.playAt(getX(), getY());
        m_stateSoundPlayed = true;
    } else if (animation != nullptr && animation->getCurrentFrame() == 1) {
        fallAsleep();
    }
    m_alert.reset();
}

std::unique_ptr<Reaction> Giant::createReaction() {
    return m_alert.createReaction(*this, m_player);
}

int Giant::read(std::istream& in) {
    double turnBackX = 0.0;
    double passX = 0.0;
    int reserved = 0;
    bool stateSoundPlayed = false;
    // The values go into locals first, in the order write puts them out, so that a failure further
    // on cannot leave the giant half restored.
    if (!TagText::readValues(in, turnBackX, passX, reserved, stateSoundPlayed)) {
        KM_LOG("Failed to read giant record");
        return -1;
    }
    const int result = CreatureBehaviours::readCharacterPart(*this, in);
    if (result != 0) {
        return result;
    }
    restorePoints(turnBackX, passX);
    m_reserved = reserved;
    m_stateSoundPlayed = stateSoundPlayed;
    // Has to follow the character block, which brings m_hitPoints. Left at 3 with 2 read, it would
    // make update see a fresh hit.
    m_lastHitPoints = m_hitPoints;
    return 0;
}

int Giant::write(std::ostream& out) {
    // read takes the two points before the spare number and the flag, so writeHead has to come
    // first.
    writeHead(out, "<GIANT>") << m_reserved << ' ' << (m_stateSoundPlayed ? 1 : 0) << ' ';
    return CreatureBehaviours::writeCharacterPart(*this, out, "</GIANT>");
}
