// Bodies come with the class's implementation.
#include "Code/Krel/Character.h"

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Code/Krel/Reaction.h"

namespace {
const std::string noText;
}  // namespace

Character::Character(Map* map, Player* player, int type, double insetX, double insetY, int /*anchor*/,
                     bool harmsOnContact, bool gasImmune, int hitPoints, double walkSpeed, double runSpeed,
                     double nearRange, double sightRange, bool canFly, int idleTurn, int wanderMode,
                     int state, bool facingLeft, bool ignoresGasCloud)
    : m_map(map),
      m_player(player),
      m_type(type),
      m_harmsOnContact(harmsOnContact),
      m_gasImmune(gasImmune),
      m_hitPoints(hitPoints),
      m_walkSpeed(walkSpeed),
      m_runSpeed(runSpeed),
      m_nearRange(nearRange),
      m_sightRange(sightRange),
      m_insetX(insetX),
      m_insetY(insetY),
      m_canFly(canFly),
      m_idleTurn(idleTurn),
      m_wanderMode(wanderMode),
      m_state(state),
      m_homeState(state),
      m_facingLeft(facingLeft),
      m_ignoresGasCloud(ignoresGasCloud) {}

Character::~Character() = default;

int Character::read(std::istream& /*in*/) {
    return 0;
}

int Character::write(std::ostream& /*out*/) {
    return 0;
}

void Character::applyStateAnimation() {}

std::unique_ptr<Reaction> Character::createReaction() {
    return nullptr;
}

void Character::update(int /*ms*/, double /*dt*/) {}

void Character::drawExtras() {}

void Character::setGassed() {}

void Character::setDazed() {}

bool Character::isIncapacitated() const {
    return false;
}

bool Character::isAsleep() const {
    return false;
}

void Character::fallAsleep() {}

double Character::hitLeft() const {
    return 0.0;
}

double Character::hitRight() const {
    return 0.0;
}

double Character::hitTop() const {
    return 0.0;
}

const std::string& Character::getText1() const {
    return noText;
}

const std::string& Character::getText2() const {
    return noText;
}

const std::string& Character::getText3() const {
    return noText;
}

GphAnimatedTexture* Character::findAnimation(int /*state*/) const {
    return nullptr;
}

void Character::addAnimation(int /*state*/, std::unique_ptr<GphAnimatedTexture> /*animation*/) {}

bool Character::showState(int /*state*/, bool /*rewind*/) {
    return false;
}

void Character::advanceAnimation(int /*ms*/) {}

void Character::createGraphic(double /*x*/, double /*y*/, double /*z*/, GphAnimatedTexture* /*animation*/) {}
