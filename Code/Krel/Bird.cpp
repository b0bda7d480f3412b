#include "Code/Krel/Bird.h"

#include <istream>
#include <ostream>

#include "Base/App/Log.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Shp/TagText.h"
#include "Code/Common/Map.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/CreatureBehaviours.h"
#include "Code/Krel/Player.h"

namespace CS = CharacterState;

namespace {

constexpr int hitPoints = 1;
constexpr double walkSpeed = 105.0;
// Its flying speed.
constexpr double flySpeed = 170.0;
constexpr double range = 400.0;
constexpr int flyFrameMs = 30;
// The player is within reach from this far below the bird up to this far
// above its top.
constexpr double reachBelow = 400.0;
constexpr double reachAbove = 10.0;
// Flying right, it levels off in a band this much narrower at each end.
constexpr double rightBandInset = 40.0;
// Zs rise this far beside the edge it faces, at its middle.
constexpr double zOffsetX = 10.0;
// A creature asleep for good lies this much below where it stopped.
constexpr double sleepDrop = 1.0;

int flyState(int direction) {
    return direction < 0 ? CS::FlyLeft : CS::FlyRight;
}

}  // namespace

Bird::Bird(Map* map, Player* player, double x, double y, double z, int state, bool facingLeft)
    : Character(map, player, CharacterType::Bird, 0.0, 0.0, SpriteAnchorCenter, true, false, hitPoints,
                walkSpeed, flySpeed, range, range, true, 2, 2, state, facingLeft, false) {
    makeBody(x, y, z, state, side, side, SpriteAnchorCenter);
    m_screechSound = SndEffectHandle("bird_screech.ogg");
    m_crySound = SndEffectHandle("bird_cry.ogg");
}

Bird::~Bird() = default;

void Bird::loadAnimations() {
    using CreatureBehaviours::makeAnimation;
    addAnimation(CS::FlyRight, makeAnimation("bird_flyright", 1, 8, flyFrameMs));
    addAnimation(CS::FlyLeft, makeAnimation("bird_flyleft", 1, 8, flyFrameMs));
    addAnimation(CS::GassedRight, makeAnimation("bird_gassedright.pcx"));
    addAnimation(CS::GassedLeft, makeAnimation("bird_gassedleft.pcx"));
    addAnimation(CS::AsleepRight, makeAnimation("bird_sleepright.pcx"));
    addAnimation(CS::AsleepLeft, makeAnimation("bird_sleepleft.pcx"));
}

void Bird::update(int ms, double dt) {
    m_sleepZs.fadeAndRise(dt);
    switch (m_state) {
        case CS::FlyLeft:
            fly(-1, dt);
            break;
        case CS::FlyRight:
            fly(1, dt);
            break;
        case CS::GassedLeft:
        case CS::GassedRight:
        case CS::DazedLeft:
        case CS::DazedRight:
            fallDown(dt);
            break;
        case CS::AsleepLeft:
        case CS::AsleepRight:
            showState(m_state, false);
            if (!m_resting) {
                // Put to sleep in the air: it comes down first.
                if (fallStep(dt)) {
                    move(0.0, -sleepDrop, 0.0);
                    m_resting = true;
                } else if (CreatureBehaviours::isLostBelowMap(*this)) {
                    m_resting = true;
                    m_verticalSpeed = 0.0;
                }
            }
            if (m_state == CS::AsleepLeft) {
                m_sleepZs.count(ms, getLeft() - zOffsetX, getY());
            } else {
                m_sleepZs.count(ms, getRight() + zOffsetX, getY());
            }
            break;
        default:
            break;
    }
    advanceAnimation(ms);
}

bool Bird::spotsPlayer() const {
    if (m_player == nullptr || m_player->isDying()) {
        return false;
    }
    const double playerX = m_player->getX();
    return m_player->getTop() > getBottom() - reachBelow && m_player->getBottom() < getTop() + reachAbove &&
           playerX >= getLeft() - m_sightRange && playerX <= getRight() + m_sightRange;
}

void Bird::fly(int direction, double dt) {
    double dx = direction * m_runSpeed * dt;
    double dy = 0.0;
    const double mapWidth = m_map != nullptr ? m_map->width() : 0.0;
    if (!m_swooping) {
        if (spotsPlayer()) {
            m_swooping = true;
            m_points.setTurnBack(ChargePoints::onMap(m_player->getX() + direction * overrun, mapWidth));
            m_crySound.playAt(getX(), getY());
        }
    } else if (m_player != nullptr) {
        // Towards the player's height; flying right it levels off in a band
        // 40 px narrower at each end.
        const double inset = direction < 0 ? 0.0 : rightBandInset;
        if (getY() > m_player->getTop() - inset) {
            dy = -climbSpeed * dt;
        } else if (getY() < m_player->getBottom() + inset) {
            dy = climbSpeed * dt;
        }
    }
    const bool free = m_map == nullptr || m_map->collideWithBarriers(getX(), getY(), getLeft(), getRight(),
                                                                     getTop(), getBottom(), false, dx, dy);
    const double playerX = m_player != nullptr ? m_player->getX() : getX();
    if (!free) {
        // A wall, or a sloped floor under a diving bird: about turn. With
        // the player beyond, it comes back after a while.
        if (turnTo(flyState(-direction), false)) {
            m_facingLeft = direction > 0;
            m_points.clear();
            const bool playerBeyond = direction < 0 ? getLeft() > playerX : getRight() < playerX;
            if (playerBeyond) {
                m_points.setTurnBack(getX() - direction * comeback);
            }
        }
        return;
    }
    move(dx, dy, 0.0);
    if (!m_swooping || m_player == nullptr) {
        return;
    }
    const double x = getX();
    const double lead = direction < 0 ? getLeft() : getRight();
    if (!m_points.hasTurnBack() && ChargePoints::atOrBeyond(x, playerX, direction)) {
        m_points.notePass(x, direction, overrun, mapWidth);
    } else if (m_points.hasTurnBack()) {
        if (m_points.reachedTurnBack(lead, direction) && turnTo(flyState(-direction), true)) {
            m_facingLeft = direction > 0;
            m_points.clearTurnBack();
        }
    } else if (m_points.reachedPass(x, direction)) {
        const bool playerAhead = direction < 0 ? lead > playerX : lead < playerX;
        if (playerAhead) {
            m_points.clearPass();
        } else if (turnTo(flyState(-direction), false)) {
            m_facingLeft = direction > 0;
            m_points.clear();
        }
    }
}

void Bird::fallDown(double dt) {
    const bool left = m_state == CS::GassedLeft || m_state == CS::DazedLeft;
    showState(left ? CS::GassedLeft : CS::GassedRight, false);
    if (!m_screeched) {
        m_screechSound.playAt(getX(), getY());
        m_screeched = true;
    }
    if (fallStep(dt)) {
        // On the floor's surface; asleep for good.
        fallAsleep();
        m_resting = true;
    } else if (CreatureBehaviours::isLostBelowMap(*this)) {
        // No floor met it: gone, instead of falling for ever.
        fallAsleep();
        m_resting = true;
        m_verticalSpeed = 0.0;
    }
}

bool Bird::fallStep(double dt) {
    double dx = 0.0;
    double dy = m_verticalSpeed * dt;
    if (m_map != nullptr && !m_map->collideWithBarriers(getX(), getY(), getLeft(), getRight(), getTop(),
                                                        getBottom(), true, dx, dy)) {
        // The landing step brings its bottom onto the surface (the query
        // reports the floor once the bottom has reached into it).
        move(dx, dy, 0.0);
        m_verticalSpeed = 0.0;
        return true;
    }
    CreatureBehaviours::accelerateFall(m_verticalSpeed, m_map != nullptr ? m_map->gravity() : 0.0, dt);
    move(dx, dy, 0.0);
    return false;
}

void Bird::drawExtras() {
    m_sleepZs.draw();
}

int Bird::read(std::istream& in) {
    double turnBackX = 0.0;
    double passX = 0.0;
    bool swooping = false;
    if (!TagText::readValues(in, turnBackX, passX, swooping)) {
        KM_LOG("Failed to read bird record");
        return -1;
    }
    const int result = CreatureBehaviours::readCharacterPart(*this, in);
    if (result != 0) {
        return result;
    }
    m_points.restore(turnBackX, passX, m_map != nullptr ? m_map->width() : 0.0);
    m_swooping = swooping;
    return 0;
}

int Bird::write(std::ostream& out) {
    out << "<BIRD> " << m_points.turnBackX() << ' ' << m_points.passX() << ' ' << (m_swooping ? 1 : 0) << ' ';
    return CreatureBehaviours::writeCharacterPart(*this, out, "</BIRD>");
}
