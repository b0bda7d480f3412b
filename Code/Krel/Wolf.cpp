/*
 * Drives a guard animal through standing, charging, being gassed and sleeping, with one update
 * call handling one state. Standing watches for the player and runs an alert; when the alert is
 * complete the state changes to running, and ChargingBeast's run carries the charge under the
 * rules set below. The gassed state is paced by its animation: the frame number decides when a
 * pluck sounds and when sleep begins. Standing clears the charge points and the gassed state
 * resets the alert, so neither carries over into the next charge or watch.
 */
#include "Code/Krel/Wolf.h"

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

constexpr int hitPoints = 1;
constexpr double insetX = 30.0;
constexpr double insetY = 35.0;
constexpr double walkSpeed = 210.0;
constexpr double runSpeed = 245.0;
// A player behind it within this reach turns it; one in front within sight
// alerts it.
constexpr double nearRange = 225.0;
constexpr double sightRange = 275.0;
constexpr int runFrameMs = 75;
constexpr int gassedFrameMs = 375;
// The gassed pictures that pluck, and the one on which it falls asleep.
constexpr unsigned firstPluckFrame = 1;
constexpr unsigned secondPluckFrame = 3;
// Frames count from 0, so this is the last of the seventh-picture sequence in loadAnimations. At
// 375 ms a picture it comes up after 6 x 375 = 2250 ms. Changing the number of pictures there
// means changing this too.
constexpr unsigned asleepFrame = 6;
// The player is level with it down to this far below its top.
constexpr double levelBelow = 200.0;
// Zs rise this far inside the edge it faces, this far above its feet.
constexpr double zInset = 25.0;
constexpr double zHeight = 20.0;

// These rules are handed to the ChargingBeast constructor and tune the shared charge for this
// animal; the values follow the member order of ChargeRules, so a reordering there would silently
// change their meaning.
constexpr ChargingBeast::ChargeRules charge{
    Wolf::overrun,
    100.0,  // chargeOnBelow
    100.0,  // chargeOnAbove
    false,  // passesOnlyLevelOrBelow
    false,  // ridesFloorWhenBlocked
    false,  // blockedStopClearsPoints
    true,   // stopsWhenPlayerDiesBehind
};

}  // namespace

Wolf::Wolf(Map* map, Player* player, double x, double y, double z, double leftLimit, double rightLimit,
           int state, bool facingLeft)
    : ChargingBeast(map, player, CharacterType::Wolf, insetX, insetY, hitPoints, walkSpeed, runSpeed,
                    nearRange, sightRange, state, facingLeft, false, leftLimit, rightLimit, charge) {
    makeBody(x, y, z, state, height, width);
    m_pluckSound = SndEffectHandle("pluck.ogg");
    m_wolfSound = SndEffectHandle("wolf.ogg");
}

Wolf::~Wolf() = default;

void Wolf::loadAnimations() {
    using CreatureBehaviours::makeAnimation;
    addAnimation(CS::StandRight, makeAnimation("wolf_faceright.pcx"));
    addAnimation(CS::StandLeft, makeAnimation("wolf_faceleft.pcx"));
    addAnimation(CS::RunRight, makeAnimation("wolf_runright", 1, 5, runFrameMs));
    addAnimation(CS::RunLeft, makeAnimation("wolf_runleft", 1, 5, runFrameMs));
    // Going down: pictures 1, 2, 1, 2, 1, 2, 1.
    const std::string r1 = "wolf_gassedright1.pcx";
    const std::string r2 = "wolf_gassedright2.pcx";
    const std::string l1 = "wolf_gassedleft1.pcx";
    const std::string l2 = "wolf_gassedleft2.pcx";
    addAnimation(CS::GassedRight, makeAnimation({r1, r2, r1, r2, r1, r2, r1}, gassedFrameMs));
    addAnimation(CS::GassedLeft, makeAnimation({l1, l2, l1, l2, l1, l2, l1}, gassedFrameMs));
    addAnimation(CS::AsleepRight, makeAnimation("wolf_sleepright.pcx"));
    addAnimation(CS::AsleepLeft, makeAnimation("wolf_sleepleft.pcx"));
}

void Wolf::update(int ms, double dt) {
    // Done before the switch and in every state, so Zs already in the air go on fading whatever
    // the wolf does next.
    m_sleepZs.fadeAndRise(dt);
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
            gassed();
            break;
        case CS::AsleepLeft:
        case CS::AsleepRight:
            sleepWithZs(ms, -zInset, zHeight);
            break;
        default:
            // Dazed: it stays as it is until the map is entered again.
            break;
    }
    advanceAnimation(ms);
}

// Both bounds are inclusive, and without a player the answer is false. With the wolf's bottom at
// 100 and its top at 180, the player's top must be at least 100 and their bottom at most 380.
bool Wolf::isLevelWithPlayer() const {
    return m_player != nullptr && getBottom() <= m_player->getTop() &&
           getTop() >= m_player->getBottom() - levelBelow;
}

void Wolf::stand(int direction, int ms, double dt) {
    m_points.clear();
    const bool watching = m_player != nullptr && !m_player->isDying() && isLevelWithPlayer();
    const double playerX = m_player != nullptr ? m_player->getX() : getX();
    // The player behind it: it turns about, the alert going on.
    const bool behind = direction < 0 ? getX() < playerX && playerX <= getRight() + m_nearRange
                                      : getX() > playerX && playerX >= getLeft() - m_nearRange;
    // A successful turn ends this update without touching the alert time. If the turn fails, the
    // code goes on, and an alert already running still advances.
    if (watching && behind && turnAbout(direction)) {
        return;
    }
    const bool inFront = direction < 0 ? getX() > playerX && playerX >= getLeft() - m_sightRange
                                       : getX() < playerX && playerX <= getRight() + m_sightRange;
    // Once some alert time has run, the player no longer has to be in view. A player exactly at
    // the wolf's x counts as neither behind nor in front, so cannot start an alert.
    if (m_alert.elapsed() > 0 || (watching && inFront)) {
        double dx = 0.0;
        double dy = 0.0;
        // Only the answer matters here: dx and dy are not used, and the wolf does not move while
        // it watches. The answer can stop an alert from starting, but not one that is under way.
        const bool fits = tryStep(direction, dt, false, dx, dy);
        if (m_alert.elapsed() == 0 && !fits) {
            return;
        }
        // The turn to running is tried only when the alert has reached 1050 ms. If it fails there
        // is no howl and no reset, so the next update can try again.
        if (m_alert.advance(ms, chargeAfterMs) && turnTo(runState(direction), true)) {
            m_wolfSound.playAt(getX(), getY());
            m_alert.reset();
        }
        return;
    }
    // A jump over it keeps the alert.
    if (m_player == nullptr || !m_player->isJumping()) {
        m_alert.reset();
    }
}

void Wolf::gassed() {
    showState(m_state, false);
    if (const GphAnimatedTexture* animation = findAnimation(m_state)) {
        // update advances the animation after this call, so a frame reached in one update is acted
        // on in the next.
        const unsigned frame = animation->getCurrentFrame();
        if (frame == firstPluckFrame || frame == secondPluckFrame) {
            // Once, as the picture comes up.
            if (m_pluckedFrame != static_cast<int>(frame) && m_pluckSound.loaded()) {
                m_pluckSound.playAt(getX(), getY());
                m_pluckedFrame = static_cast<int>(frame);
            }
        } else {
            // Forgetting the frame between plucks lets a later gassing sound again. Frames 0 to 6
            // give: none, pluck, none, pluck, none, none, asleep.
            m_pluckedFrame = -1;
            if (frame == asleepFrame) {
                fallAsleep();
            }
        }
    }
    m_alert.reset();
}

std::unique_ptr<Reaction> Wolf::createReaction() {
    return m_alert.createReaction(*this, m_player);
}

int Wolf::read(std::istream& in) {
    double turnBackX = 0.0;
    double passX = 0.0;
    if (!TagText::readValues(in, turnBackX, passX)) {
        KM_LOG("Failed to read wolf record");
        return -1;
    }
    const int result = CreatureBehaviours::readCharacterPart(*this, in);
    if (result != 0) {
        return result;
    }
    // Set only after the character block has been read, so a failed read leaves the old points
    // standing.
    restorePoints(turnBackX, passX);
    return 0;
}

int Wolf::write(std::ostream& out) {
    writeHead(out, "<WOLF>");
    return CreatureBehaviours::writeCharacterPart(*this, out, "</WOLF>");
}
