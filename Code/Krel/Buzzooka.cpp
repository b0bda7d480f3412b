/*
 * Adds a gun to the patrol that MachinePatrol drives. beforeStep charges a timer and, once it is
 * full and the player is lined up ahead, raises a flag that takeFireRequest hands over once. Timer
 * and flag are saved ahead of the character block, so a charge or an uncollected shot survives a
 * reload.
 */
#include "Code/Krel/Buzzooka.h"

#include <istream>
#include <ostream>

#include "Base/App/Log.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Base/Shp/TagText.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/CreatureBehaviours.h"
#include "Code/Krel/Player.h"

namespace CS = CharacterState;

namespace {

constexpr double insetY = 15.0;
// How far beyond its front edge it fires.
constexpr double range = 300.0;
constexpr int frameMs = 25;

}  // namespace

Buzzooka::Buzzooka(Map* map, Player* player, double x, double y, double z, double leftLimit,
                   double rightLimit, int state, bool facingLeft)
    : MachinePatrol(map, player, CharacterType::Buzzooka, 0.0, insetY, true, range, leftLimit, rightLimit,
                    state, facingLeft, false, Facing::Turns),
      m_turretSound("turret.ogg") {
    makeMachineBody(x, y, z, side);
}

Buzzooka::~Buzzooka() = default;

void Buzzooka::loadAnimations() {
    using CreatureBehaviours::makeAnimation;
    // "buzzooka_right01.pcx" to "buzzooka_right08.pcx".
    addAnimation(CS::RunRight, makeAnimation("buzzooka_right0", 1, 8, frameMs));
    addAnimation(CS::RunLeft, makeAnimation("buzzooka_left0", 1, 8, frameMs));
    addAnimation(CS::AsleepRight, makeAnimation("buzzooka_offright.pcx"));
    addAnimation(CS::AsleepLeft, makeAnimation("buzzooka_offleft.pcx"));
}

void Buzzooka::beforeStep(int ms, bool left) {
    // The timer stops growing once it reaches the period and keeps that value until a shot. From
    // 2520, steps of 50 ms arm it at 3070 on the 11th.
    if (m_fireTimer < firePeriodMs) {
        m_fireTimer += ms;
        if (m_fireTimer < firePeriodMs) {
            return;
        }
    }
    // Above the period it waits, armed, for the player.
    const Player* player = m_player;
    // The two boxes must overlap in height, and edges that just touch count as level. Leaving here
    // keeps the timer armed.
    if (player == nullptr || player->isDying() || getBottom() > player->getTop() ||
        getTop() < player->getBottom()) {
        return;
    }
    const double px = player->getX();
    const bool inRange =
        left ? px < getX() && px >= getLeft() - m_sightRange : px > getX() && px <= getRight() + m_sightRange;
    if (!inRange) {
        return;
    }
    // Starts from 0, so any overshoot past the period is dropped and not carried into the next
    // wait.
    m_fireTimer = 0;
    m_fireRequest = true;
    if (m_graphic && m_graphic->isVisible()) {
        m_turretSound.playAt(getX(), getY());
    }
}

void Buzzooka::draw() {
    if (!m_graphic || getTexture() == nullptr) {
        return;
    }
    // The shift is undone after drawing; otherwise the picture would sink another 15 px with each
    // draw.
    m_graphic->move(0.0, -pictureDrop, 0.0);
    Character::draw();
    m_graphic->move(0.0, pictureDrop, 0.0);
}

void Buzzooka::setSwitchedOff(bool off) {
    if (isVisible()) {
        m_switchedOff = off;
    }
}

bool Buzzooka::takeFireRequest() {
    const bool raised = m_fireRequest;
    m_fireRequest = false;
    return raised;
}

int Buzzooka::read(std::istream& in) {
    // Held in locals until the character block has been read too, so a failure there leaves the
    // timer and flag as they were.
    int fireTimer = 0;
    bool fireRequest = false;
    if (!TagText::readValues(in, fireTimer, fireRequest)) {
        KM_LOG("Failed to read buzzooka record");
        return -1;
    }
    const int result = CreatureBehaviours::readCharacterPart(*this, in);
    if (result != 0) {
        return result;
    }
    m_fireTimer = fireTimer;
    m_fireRequest = fireRequest;
    return 0;
}

int Buzzooka::write(std::ostream& out) {
    // Timer before flag, the order in which read takes them back.
    out << "<BUZZOOKA> " << m_fireTimer << ' ' << (m_fireRequest ? 1 : 0) << ' ';
    return CreatureBehaviours::writeCharacterPart(*this, out, "</BUZZOOKA>");
}
