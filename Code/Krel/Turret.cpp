/*
 * Fires a wall gun at a fixed period while it is visible and holds it still while it is hidden.
 * Each update first brings the state into line with the visibility, then acts on that state. An
 * attack state runs the fire timer, which raises a flag that stays up until takeFireFlag collects
 * it; the asleep states leave the timer alone. Saving puts the timer and flag ahead of the shared
 * character block, and reading takes them in the same order.
 */
#include "Code/Krel/Turret.h"

#include <istream>
#include <ostream>

#include "Base/App/Log.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Base/Shp/TagText.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/CreatureBehaviours.h"

namespace CS = CharacterState;

namespace {

constexpr int hitPoints = 1;
constexpr double speed = 210.0;
constexpr double nearRange = 250.0;
constexpr double sightRange = 310.0;

}  // namespace

Turret::Turret(Map* map, Player* player, double x, double y, double z, int fireTimer, int state,
               bool facingLeft)
    : Character(map, player, CharacterType::Turret, 0.0, 0.0, SpriteAnchorCenter, false, true, hitPoints,
                speed, speed, nearRange, sightRange, false, 2, 2, state, facingLeft, false),
      m_fireTimer(
          static_cast<int>(CreatureBehaviours::designFrameStart(fireTimer, levelStartPastMs, firePeriodMs))) {
    makeBody(x, y, z, state, side, side, SpriteAnchorCenter);
    m_turretSound = SndEffectHandle("turret.ogg");
}

Turret::~Turret() = default;

void Turret::loadAnimations() {
    addAnimation(CS::AttackRight, CreatureBehaviours::makeAnimation("turret_right.pcx"));
    addAnimation(CS::AttackLeft, CreatureBehaviours::makeAnimation("turret_left.pcx"));
}

void Turret::update(int ms, double /*dt*/) {
    // Switches hide and show the turret.
    if (!isVisible()) {
        // Swapping states within one side keeps the facing, so the turret wakes as it was. Any
        // other state is left alone.
        if (m_state == CS::AttackLeft) {
            m_state = CS::AsleepLeft;
        } else if (m_state == CS::AttackRight) {
            m_state = CS::AsleepRight;
        }
    } else if (m_state == CS::AsleepLeft) {
        m_state = CS::AttackLeft;
    } else if (m_state == CS::AsleepRight) {
        m_state = CS::AttackRight;
    }

    switch (m_state) {
        case CS::AttackLeft:
        case CS::AttackRight:
            showState(m_state, false);
            if (CreatureBehaviours::elapse(m_fireTimer, ms, firePeriodMs)) {
                // The flag goes up off screen too; only the sound depends on a visible graphic.
                m_fireFlag = true;
                if (m_graphic && m_graphic->isVisible()) {
                    m_turretSound.playAt(getX(), getY());
                }
            }
            break;
        case CS::AsleepLeft:
            // loadAnimations gives pictures to the two attack states only, so a sleeping turret
            // borrows the one for its side.
            showState(CS::AttackLeft, false);
            break;
        case CS::AsleepRight:
            showState(CS::AttackRight, false);
            break;
        default:
            break;
    }
    advanceAnimation(ms);
}

bool Turret::takeFireFlag() {
    const bool raised = m_fireFlag;
    m_fireFlag = false;
    return raised;
}

int Turret::read(std::istream& in) {
    int fireTimer = 0;
    bool fireFlag = false;
    if (!TagText::readValues(in, fireTimer, fireFlag)) {
        KM_LOG("Failed to read turret record");
        return -1;
    }
    const int result = CreatureBehaviours::readCharacterPart(*this, in);
    if (result != 0) {
        return result;
    }
    // Stored last, from locals, so a failed character block leaves the old timer and flag in
    // place.
    m_fireTimer = fireTimer;
    m_fireFlag = fireFlag;
    return 0;
}

int Turret::write(std::ostream& out) {
    out << "<TURRET> " << m_fireTimer << ' ' << (m_fireFlag ? 1 : 0) << ' ';
    return CreatureBehaviours::writeCharacterPart(*this, out, "</TURRET>");
}
