// Bodies come with the class's implementation.
#include "Code/Krel/Player.h"

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"

Player::Player() = default;

Player::~Player() = default;

int Player::read(std::istream& /*in*/) {
    return 0;
}

int Player::write(std::ostream& /*out*/) {
    return 0;
}

void Player::addApples(int /*apples*/) {}

void Player::onCharDown(char /*c*/) {}

void Player::onCharUp(char /*c*/) {}

void Player::onKeyDown(int /*key*/) {}

void Player::onKeyUp(int /*key*/) {}

void Player::clearInput() {}

void Player::stand() {}

void Player::startMoveBack() {}

void Player::startFlipSwitch() {}

void Player::startJump() {}

bool Player::land() {
    return false;
}

void Player::setVerticalSpeed(double /*speed*/) {}

void Player::addVerticalSpeed(double /*dv*/) {}

void Player::setVelocity(double /*dx*/, double /*dy*/) {}

void Player::die() {}

void Player::respawn() {}

void Player::finishShot() {}

bool Player::takeProjectileRequest() {
    return false;
}

void Player::loseEquipment() {}

void Player::resetIdle() {}

void Player::setState(int /*state*/) {}

void Player::update(int /*ms*/, double /*dt*/) {}

void Player::drawThrowMeter() {}

void Player::drawIdlePicture() {}

bool Player::isDying() const {
    return false;
}

bool Player::isMovingBack() const {
    return false;
}

bool Player::isFlippingSwitch() const {
    return false;
}

bool Player::isShooting() const {
    return false;
}

bool Player::isThrowing() const {
    return false;
}

double Player::getThrowVelocityX() {
    return 0.0;
}

double Player::getHitLeft() const {
    return 0.0;
}

double Player::getHitRight() const {
    return 0.0;
}

GphAnimatedTexture* Player::findAnimation(int /*state*/) const {
    return nullptr;
}

void Player::loadAnimations() {}

void Player::startIdlePicture() {}

bool Player::showAnimation(int /*id*/) {
    return false;
}
