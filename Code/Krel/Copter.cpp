#include "Code/Krel/Copter.h"

#include <climits>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "Base/App/Log.h"
#include "Base/App/Random.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphTexture.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Shp/TagText.h"
#include "Code/Common/GameConstants.h"
#include "Code/Common/Map.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/CreatureBehaviours.h"
#include "Code/Krel/Player.h"

namespace CS = CharacterState;

namespace {

constexpr int hitPoints = 1;
// Its climbing and sinking speed.
constexpr double speed = GameConstants::walkSpeed;
constexpr double sightRange = 800.0;
constexpr int frameMs = 30;
// The blades over the upper half of the body, the windshield over all of
// it, a little nearer than the body.
constexpr double bladesHeight = 100.0;
constexpr double bladesDepth = 2.0;
constexpr double windshieldDepth = 1.0;
constexpr float windshieldAlpha = 0.4f;
// The guns: the one of an odd shot, then the one of an even shot.
constexpr double oddGunX = 10.0;
constexpr double oddGunY = 41.0;
constexpr double evenGunX = 77.0;
constexpr double evenGunY = 51.0;
// The levelling copter shoots once its bottom is this far below the
// player's feet at most.
constexpr double levelSlack = 20.0;
// The waits between the wreck's explosions after the first, the times the
// levels were timed at (the 17th, 17th, 11th, 7th and 11th frame of 30 ms);
// the last is set but never waited for.
constexpr double explosionDelays[Copter::explosionCountMax] = {510.0, 510.0, 330.0, 210.0, 330.0, 510.0};
// Smoke puffs: where they rise (from x, in turn), how high, how big, how
// opaque, and the depth they are drawn at.
constexpr double smokeSlotX[3] = {10.0, -30.0, 40.0};
constexpr double smokeHeight = 110.0;
constexpr int smokeSizeSpread = 25;
constexpr double smokeSizeMin = 20.0;
constexpr float smokeAlpha = 0.9f;
constexpr double smokeDepth = -200.0;
// The most puffs alive: each lives 0.9 / 0.21 s, about 4.3 s, and one comes
// every 60 ms.
constexpr std::size_t smokeCapacity = 96;

std::unique_ptr<GphAnimatedTexture> makeFrames(const std::string& stem, int first, int last) {
    return CreatureBehaviours::makeAnimation(stem, first, last, frameMs);
}

}  // namespace

Copter::Copter(Map* map, Player* player, double x, double y, double z, int variant, int state,
               bool facingLeft)
    : Character(map, player, CharacterType::Copter, 0.0, 0.0, SpriteAnchorBottomMiddle, true, true, hitPoints,
                speed, speed, sightRange, sightRange, true, 2, 2, ownState(state), false, false),
      m_variant(variant) {
    if (facingLeft) {
        // It has no left-facing states: facing left it could never be hit.
        KM_LOG("Copter turned to face right");
    }
    setAnchor(SpriteAnchorBottomMiddle);
    loadAnimations();
    setSize(height, width, true);
    // States 15 and 23 have no picture of their own: the hovering one.
    GphAnimatedTexture* first = findAnimation(m_state);
    createGraphic(x, y, z, first != nullptr ? first : findAnimation(CS::StandRight));
    setPosition(x, y, z);

    m_glassSound = SndEffectHandle("glass.ogg");
    m_gunSound = SndEffectHandle("gun.ogg");
    m_rotorSound = SndEffectHandle("copter.ogg");

    m_bladesTexture = makeFrames("copter_blades", 1, 4);
    const ShpCoord bladesAt(x, getTop() - bladesHeight / 2.0, z + bladesDepth);
    m_blades =
        std::make_unique<GphRect>(width, bladesHeight, &bladesAt, m_bladesTexture.get(), false, GphTypeRect);
    m_blades->draw();

    m_windshieldTexture = std::make_unique<GphAnimatedTexture>();
    m_windshieldTexture->addFrame(new GphTexture("copter_windshield.pcx", true, false));
    m_windshieldTexture->addFrame(new GphTexture("copter_windshield2.pcx", true, false));
    const ShpCoord windshieldAt(x, getTop() - height / 2.0, z + windshieldDepth);
    m_windshield = std::make_unique<GphRect>(width, height, &windshieldAt, m_windshieldTexture.get(), false,
                                             GphTypeRect);
    m_windshield->setAlpha(windshieldAlpha);
    m_windshield->draw();
}

Copter::~Copter() {
    // The pictures go before the textures they show.
    for (Puff& puff : m_smoke) {
        puff.rect.reset();
    }
    m_smoke.clear();
    m_windshield.reset();
    m_blades.reset();
}

int Copter::ownState(int state) {
    switch (state) {
        case CS::StandRight:
        case CS::AttackRight:
        case CS::FlyRight:
        case CS::GassedRight:
        case CS::AsleepRight:
            return state;
        case CS::StandLeft:
        case CS::AttackLeft:
        case CS::FlyLeft:
        case CS::GassedLeft:
        case CS::AsleepLeft:
            return state + 1;
        case CS::DazedLeft:
        case CS::DazedRight:
            // Hit by an obstacle: it goes down in its next update.
            return CS::DazedRight;
        default:
            KM_LOG("Copter state not used, it hovers: ", state);
            return CS::StandRight;
    }
}

void Copter::loadAnimations() {
    const std::string prefix = m_variant == 1 ? "copter_flyright" : "copter2_flyright";
    addAnimation(CS::StandRight, makeFrames(prefix, 1, 4));
    addAnimation(CS::GassedRight, makeFrames(prefix, 1, 4));
    addAnimation(CS::AsleepRight, makeFrames(prefix, 5, 8));
}

// ------------------------------------------------------------ the frame

void Copter::update(int ms, double dt) {
    fadeSmoke(dt);
    switch (m_state) {
        case CS::StandRight:
            hover(ms);
            break;
        case CS::AttackRight:
            shoot(ms);
            break;
        case CS::FlyRight:
            level(dt);
            break;
        case CS::DazedLeft:
        case CS::DazedRight:
            // An obstacle fell on it: it goes down as if hit.
            m_state = CS::GassedRight;
            fall(dt);
            break;
        case CS::GassedRight:
            fall(dt);
            break;
        case CS::AsleepRight:
            burn(ms);
            break;
        default:
            break;
    }

    if (CreatureBehaviours::elapse(m_rotorSoundTimer, ms, rotorPeriodMs)) {
        m_rotorSound.playAt(getX(), getY());
    }
    advanceAnimation(ms);
    if (ms > 0) {
        m_bladesTexture->advance(static_cast<std::uint32_t>(ms));
    }
}

bool Copter::playerBox(double& x, double& top, double& bottom) const {
    if (m_player == nullptr) {
        return false;
    }
    x = m_player->getX();
    top = m_player->getTop();
    bottom = m_player->getBottom();
    return true;
}

void Copter::hover(int ms) {
    double px = 0.0;
    double pTop = 0.0;
    double pBottom = 0.0;
    if (!playerBox(px, pTop, pBottom)) {
        return;
    }
    if (m_engageTimer <= 0) {
        // It looks for the player on its right, not above its own bottom.
        if (m_player->isDying() || getBottom() > pTop || px <= getX() || px > getRight() + m_sightRange) {
            return;
        }
    }
    if (m_engageTimer < engageDelayMs) {
        m_engageTimer += ms;
    }
    if (m_engageTimer >= engageDelayMs) {
        m_state = getTop() >= pBottom ? CS::AttackRight : CS::FlyRight;
    }
}

void Copter::shoot(int ms) {
    double px = 0.0;
    double pTop = 0.0;
    double pBottom = 0.0;
    if (!playerBox(px, pTop, pBottom)) {
        return;
    }
    if (m_burstCount >= burstLength) {
        if (m_player->isDying()) {
            m_state = CS::StandRight;
            return;
        }
        const double gunLine = getBottom() + gunLineHeight;
        if (gunLine > pTop || gunLine < pBottom) {
            m_state = CS::FlyRight;
            m_burstCount = 0;
            return;
        }
    }
    if (CreatureBehaviours::elapse(m_fireTimer, ms, shotPeriodMs)) {
        m_fireRequest = true;
        m_gunSound.playAt(getX(), getY());
        if (m_burstCount < INT_MAX) {
            ++m_burstCount;
        }
        m_gunToggle = !m_gunToggle;
    }
}

void Copter::level(double dt) {
    double px = 0.0;
    double pTop = 0.0;
    double pBottom = 0.0;
    if (!playerBox(px, pTop, pBottom)) {
        return;
    }
    double dx = 0.0;
    double dy = m_runSpeed * dt;
    if (getBottom() + gunLineHeight > pTop) {
        dy = -dy;
    }
    if (m_map == nullptr || !m_map->collideWithBarriers(getX(), getY(), getLeft(), getRight(), getTop(),
                                                        getBottom(), false, dx, dy)) {
        return;
    }
    move(dx, dy, 0.0);
    if (!m_player->isDying() && getBottom() + gunLineHeight <= pTop && getBottom() + levelSlack >= pBottom) {
        m_state = CS::AttackRight;
    }
}

void Copter::fall(double dt) {
    m_windshieldTexture->setCurrentFrame(1);
    if (!m_glassPlayed) {
        m_glassSound.playAt(getX(), getY());
        m_glassPlayed = true;
    }
    double dx = 0.0;
    double dy = m_fallSpeed * dt;
    if (m_map != nullptr && !m_map->collideWithBarriers(getX(), getY(), getLeft(), getRight(), getTop(),
                                                        getBottom(), true, dx, dy)) {
        // The floor met: onto its surface, and a wreck.
        move(dx, dy, 0.0);
        crash();
        return;
    }
    CreatureBehaviours::accelerateFall(m_fallSpeed, m_map != nullptr ? m_map->gravity() : 0.0, dt);
    move(dx, dy, 0.0);
    if (CreatureBehaviours::isLostBelowMap(*this)) {
        // Nothing below to land on: it is a wreck all the same.
        crash();
    }
}

void Copter::crash() {
    showAttached();
    fallAsleep();
}

void Copter::showAttached() {
    for (Sprite* sprite : m_attachedSprites) {
        sprite->setVisible(true);
    }
    m_attachedShown = true;
}

void Copter::burn(int ms) {
    showState(CS::AsleepRight, false);
    if (!m_attachedShown) {
        // However it became a wreck here (built as one, or the map entered
        // while it fell); a wreck read from a saved game has shown them.
        showAttached();
    }
    if (m_explosionCount < explosionCountMax &&
        CreatureBehaviours::elapse(m_explosionTimer, ms, m_explosionDelay)) {
        m_explosionDelay = explosionDelays[m_explosionCount];
        ++m_explosionCount;
        m_explosionRequest = true;
    }
    if (CreatureBehaviours::elapse(m_smokeTimer, ms, smokePeriodMs)) {
        makePuff();
    }
}

void Copter::makePuff() {
    // Four draws, in this order.
    const int r1 = Random::next();
    const int r2 = Random::next();
    const int r3 = Random::next();
    const int r4 = Random::next();
    const double scale = GameConstants::particleSpeedScale;
    double vx = (r1 % 20) * GameConstants::slowSpeed / 40.0 * scale;
    const double vy = (r2 % 20) * GameConstants::walkSpeed / 20.0 * scale;
    const double size = (r3 % smokeSizeSpread) + smokeSizeMin;
    if (r4 % 2 == 0) {
        vx = -vx;
    }
    const double x = getX() + smokeSlotX[m_smokeSlot];
    m_smokeSlot = (m_smokeSlot + 1) % 3;

    if (m_smoke.capacity() == 0) {
        m_smoke.reserve(smokeCapacity);
    }
    Puff puff;
    puff.texture = std::make_unique<GphAnimatedTexture>("smoke2.pcx", true, false);
    const ShpCoord at(x, getY() + smokeHeight, smokeDepth);
    puff.rect = std::make_unique<GphRect>(size, size, &at, puff.texture.get(), false, GphTypeRect);
    puff.rect->setAlpha(smokeAlpha);
    puff.vx = vx;
    puff.vy = vy;
    m_smoke.push_back(std::move(puff));
}

void Copter::fadeSmoke(double dt) {
    if (m_smoke.empty()) {
        return;
    }
    const float fade = static_cast<float>(GameConstants::smokeFadeRate * dt);
    // One pass that keeps the live puffs in order and drops the faded ones.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_smoke.size(); ++i) {
        Puff& puff = m_smoke[i];
        const float alpha = puff.rect->getAlpha();
        const float faded = alpha - fade;
        if (alpha <= 0.0f || faded < 0.0f) {
            puff.rect.reset();
            puff.texture.reset();
            continue;
        }
        puff.rect->setAlpha(faded);
        puff.rect->move(puff.vx * dt, puff.vy * dt, 0.0);
        if (kept != i) {
            m_smoke[kept] = std::move(puff);
        }
        ++kept;
    }
    m_smoke.resize(kept);
}

// ------------------------------------------------------------ drawing

void Copter::draw() {
    for (const Puff& puff : m_smoke) {
        puff.rect->draw();
    }
    Character::draw();
    const double top = getTop();
    m_blades->setPosition(ShpCoord(getX(), top - bladesHeight / 2.0, m_blades->getPosition()->z()));
    m_windshield->setPosition(ShpCoord(getX(), top - height / 2.0, m_windshield->getPosition()->z()));
    m_windshield->draw();
    m_blades->draw();
}

void Copter::onMapEvent(MapEvent event) {
    if (event == MapEvent::Paused || event == MapEvent::Left) {
        m_rotorSound.stop();
    }
}

// ------------------------------------------------------------ links and requests

void Copter::setAttachedSprites(std::vector<Sprite*> sprites) {
    m_attachedSprites = std::move(sprites);
    m_attachedShown = false;
    for (Sprite* sprite : m_attachedSprites) {
        sprite->setVisible(false);
    }
}

bool Copter::takeFireRequest() {
    const bool raised = m_fireRequest;
    m_fireRequest = false;
    return raised;
}

bool Copter::takeExplosionRequest() {
    const bool raised = m_explosionRequest;
    m_explosionRequest = false;
    return raised;
}

double Copter::gunX() const {
    return getX() + (m_gunToggle ? oddGunX : evenGunX);
}

double Copter::gunY() const {
    return getBottom() + (m_gunToggle ? oddGunY : evenGunY);
}

// ------------------------------------------------------------ saved block

int Copter::read(std::istream& in) {
    double spare1 = 0.0;
    double spare2 = 0.0;
    if (!TagText::readValues(in, spare1, spare2)) {
        KM_LOG("Failed to read copter record");
        return -1;
    }
    const int result = CreatureBehaviours::readCharacterPart(*this, in);
    if (result != 0) {
        return result;
    }
    m_spareValue1 = spare1;
    m_spareValue2 = spare2;
    settleState();
    // A wreck read back showed its linked objects when it crashed; each of
    // them has read the visibility it had when saved, which stays (a switch
    // may have hidden one since).
    m_attachedShown = m_state == CS::AsleepRight;
    return 0;
}

void Copter::settleState() {
    if (m_facingLeft) {
        KM_LOG("Copter turned to face right");
        m_facingLeft = false;
    }
    const int own = ownState(m_state);
    if (own != m_state) {
        m_state = own;
        if (findAnimation(own) != nullptr) {
            showState(own, false);
        }
    }
}

int Copter::write(std::ostream& out) {
    out << "<COPTER> " << m_spareValue1 << ' ' << m_spareValue2 << ' ';
    return CreatureBehaviours::writeCharacterPart(*this, out, "</COPTER>");
}
