/*
 * Runs the states that stationary throwers have in common: throwing, gassed, asleep, and the turns
 * out of standing. The owner's standing step calls watch and, once a throw is due, startThrow;
 * stepThrow then raises a request that stays up until takeThrowRequest collects it. Turns and
 * throws go through enter, which needs an animation for the new state, and they change facing and
 * timers only after it succeeds.
 */
#include "Code/Krel/ThrowerCore.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <utility>

#include "Base/App/Log.h"
#include "Base/App/Random.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Base/Shp/TagText.h"
#include "Code/Common/GameConstants.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Character.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CreatureBehaviours.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Reaction.h"

namespace CS = CharacterState;

namespace {

// Where a Z starts: beside the anchor on the side it lies towards, above
// its feet.
constexpr double zOffsetX = 30.0;
constexpr double zOffsetY = 50.0;

// A missing player counts as not dying, so a throw is still released without one.
bool isPlayerDying(const Character& self) {
    const Player* player = self.getPlayer();
    return player != nullptr && player->isDying();
}

}  // namespace

ThrowerCore::ThrowerCore(Kind kind) : m_kind(std::move(kind)) {}

ThrowerCore::~ThrowerCore() = default;

void ThrowerCore::createSounds() {
    m_coughSound = SndEffectHandle(m_kind.coughFile);
    m_throwSound = SndEffectHandle(m_kind.throwFile);
}

bool ThrowerCore::knowsState(int state) {
    switch (state) {
        case CS::StandLeft:
        case CS::StandRight:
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

int ThrowerCore::initialState(int state, bool facingLeft) {
    if (knowsState(state)) {
        return state;
    }
    return facingLeft ? CS::StandLeft : CS::StandRight;
}

// The animation is looked up before anything is touched, so a failure leaves picture and state as
// they were. A thrower without a rect still changes state. Called for the current state without
// rewind, it shows that state's picture again at the frame it had reached.
bool ThrowerCore::enter(Character& self, int state, bool rewind) {
    GphAnimatedTexture* animation = self.findAnimation(state);
    if (animation == nullptr) {
        return false;
    }
    if (rewind) {
        animation->setCurrentFrame(0);
    }
    if (GphRect* body = self.getRect()) {
        body->setTexture(animation);
    }
    self.setState(state);
    return true;
}

// ------------------------------------------------------------ the frame

void ThrowerCore::settle(Character& self) {
    if (self.isAsleep()) {
        enter(self, self.getState(), false);
    }
}

void ThrowerCore::stepState(Character& self, int ms) {
    switch (self.getState()) {
        case CS::AttackLeft:
        case CS::AttackRight:
            stepThrow(self);
            break;
        case CS::GassedLeft:
        case CS::GassedRight:
            stepGassed(self);
            break;
        case CS::AsleepLeft:
        case CS::AsleepRight:
            stepAsleep(self, ms);
            break;
        default:
            // Dazed: the picture it last showed goes on.
            break;
    }
}

// The end of the animation is tested before the release, so a request needs at least nine frames:
// with eight, frame 7 is already the last and ends the throw. m_throwReleased keeps it to one
// request while frame 7 stays up over several updates, and is cleared on the way back to standing.
void ThrowerCore::stepThrow(Character& self) {
    const bool left = self.getState() == CS::AttackLeft;
    GphAnimatedTexture* animation = self.findAnimation(self.getState());
    if (animation != nullptr) {
        const int frame = static_cast<int>(animation->getCurrentFrame());
        if (frame + 1 >= static_cast<int>(animation->getFrameCount())) {
            // The throw is over: back to standing, the picture not rewound.
            if (enter(self, left ? CS::StandLeft : CS::StandRight, false)) {
                if (left) {
                    self.faceLeft();
                } else {
                    self.faceRight();
                }
                m_throwReleased = false;
            }
        } else if (frame == releaseFrame && !m_throwReleased && !isPlayerDying(self)) {
            m_throwRequest = true;
            m_throwReleased = true;
            if (m_kind.soundOnRelease) {
                playThrowSound(self);
            }
        }
    }
    rideFloor(self);
}

void ThrowerCore::stepGassed(Character& self) {
    enter(self, self.getState(), false);
    // The first gassed update only coughs; the end of the animation is looked at from the next one
    // on. The flag is part of the saved record, so a thrower restored after its cough does not
    // repeat it.
    if (!m_coughed) {
        m_throwSound.stop(0);
        m_coughSound.playAt(self.getX(), self.getY());
        m_coughed = true;
    } else if (GphAnimatedTexture* animation = self.getTexture()) {
        if (animation->getCurrentFrame() + 1 >= animation->getFrameCount()) {
            self.fallAsleep();
        }
    }
    rideFloor(self);
    m_alert.reset();
}

void ThrowerCore::stepAsleep(Character& self, int ms) {
    const bool left = self.getState() == CS::AsleepLeft;
    enter(self, self.getState(), false);
    rideFloor(self);
    // Asleep facing left at x 400, y 100, the Zs start at 370, 150; facing right they start at
    // 430, 150. The floor is ridden first so that they follow the new position.
    m_sleepZs.count(ms, self.getX() + (left ? -zOffsetX : zOffsetX), self.getY() + zOffsetY);
}

void ThrowerCore::rideFloor(Character& self) {
    const Map* map = self.getMap();
    if (!m_kind.ridesFloor || map == nullptr) {
        return;
    }
    // Both start at 0, so the map is asked about no step of the thrower's own and what comes back
    // is the floor's doing.
    double dx = 0.0;
    double dy = 0.0;
    map->collideWithTerrain(self.getX(), self.getY(), self.getLeft(), self.getRight(), self.getTop(),
                            self.getBottom(), false, true, false, dx, dy);
    if (dx != 0.0 || dy != 0.0) {
        self.move(dx, dy, 0.0);
    }
}

// ------------------------------------------------------------ standing

bool ThrowerCore::turnAround(Character& self) {
    const bool left = self.getState() == CS::StandLeft;
    if (!enter(self, left ? CS::StandRight : CS::StandLeft, true)) {
        return false;
    }
    if (left) {
        self.faceRight();
    } else {
        self.faceLeft();
    }
    m_idleTimer = 0;
    return true;
}

// The timer is tested before ms is added, so the update that carries it past the delay makes no
// draw yet. Below the delay the gathered time is cleared, which keeps old time from turning into
// draws later. After a turn the early return leaves the timer at the 0 turnAround gave it and
// drops the draws still waiting.
void ThrowerCore::idleTurn(Character& self, int ms) {
    if (self.getIdleTurn() == 0) {
        return;
    }
    if (m_idleTimer < GameConstants::idleTurnDelayMs) {
        m_idleDraws.clear();
    } else {
        m_idleDraws.gather(ms);
        while (m_idleDraws.next()) {
            const int divisor = self.isFacingLeft() ? idleTurnDivisorLeft : idleTurnDivisorRight;
            if (Random::next() % divisor == CreatureBehaviours::idleTurnDraw && turnAround(self)) {
                m_idleDraws.clear();
                return;
            }
        }
    }
    m_idleTimer += ms;
}

// The throw timer stops once it is due and stays there until startThrow sets it back, so a throw
// that cannot start yet remains due. The alert timer is grown in either case.
bool ThrowerCore::watch(int ms) {
    if (m_throwTimer < throwDueMs) {
        m_throwTimer += ms;
    }
    m_alert.grow(ms);
    return isThrowDue();
}

bool ThrowerCore::startThrow(Character& self, int restartMs) {
    // The side comes with the standing state (a record may give a facing
    // that does not match it).
    const bool left = self.getState() == CS::StandLeft;
    if (!enter(self, left ? CS::AttackLeft : CS::AttackRight, true)) {
        return false;
    }
    if (left) {
        self.faceLeft();
    } else {
        self.faceRight();
    }
    m_idleTimer = 0;
    // What this update's watch went past the due time carries into the next
    // throw, so throws keep their pace at any step.
    const int past = m_throwTimer - throwDueMs;
    // With the timer at 1040 and a step of 30, watch reaches 1070, and a restartMs of 0 becomes
    // 20. A surplus of a whole design frame or more, as a large saved timer can give, is dropped
    // instead of shortening the next wait.
    m_throwTimer = past > 0 && past < GameConstants::designFrameMs ? restartMs + past : restartMs;
    return true;
}

void ThrowerCore::playThrowSound(const Character& self) {
    m_throwSound.playAt(self.getX(), self.getY());
}

// ------------------------------------------------------------ requests

bool ThrowerCore::takeThrowRequest() {
    const bool raised = m_throwRequest;
    m_throwRequest = false;
    return raised;
}

std::unique_ptr<Reaction> ThrowerCore::createReaction(Character& self) {
    return m_alert.createReaction(self, self.getPlayer());
}

// ------------------------------------------------------------ saved record

int ThrowerCore::write(Character& self, std::ostream& out, const char* tag, const char* closingTag) {
    // The order here must match the one in which read takes the values; flags go out as 1 or 0.
    out << tag << ' ' << m_throwTimer << ' ' << (m_throwRequest ? 1 : 0) << ' ' << (m_throwReleased ? 1 : 0)
        << ' ' << m_idleTimer << ' ' << (m_coughed ? 1 : 0) << ' ';
    return CreatureBehaviours::writeCharacterPart(self, out, closingTag);
}

int ThrowerCore::read(Character& self, std::istream& in) {
    // The values go into locals first, because a broken character block is noticed only after them
    // and must leave the core's fields alone.
    int throwTimer = 0;
    bool throwRequest = false;
    bool throwReleased = false;
    int idleTimer = 0;
    bool coughed = false;
    if (!TagText::readValues(in, throwTimer, throwRequest, throwReleased, idleTimer, coughed)) {
        KM_LOG("Failed to read thrower record");
        return -1;
    }
    const int result = CreatureBehaviours::readCharacterPart(self, in);
    if (result != 0) {
        return result;
    }
    m_throwTimer = std::clamp(throwTimer, 0, savedTimerCapMs);
    m_throwRequest = throwRequest;
    m_throwReleased = throwReleased;
    m_idleTimer = std::clamp(idleTimer, 0, savedTimerCapMs);
    m_coughed = coughed;
    // Hit points and state arrive with the character block, so they can be corrected only now. A
    // running state, for example, becomes standing in the restored facing, provided that side has
    // a picture.
    self.setHitPoints(std::clamp(self.getHitPoints(), 0, hitPoints));
    if (!knowsState(self.getState())) {
        enter(self, initialState(self.getState(), self.isFacingLeft()), false);
    }
    return 0;
}
