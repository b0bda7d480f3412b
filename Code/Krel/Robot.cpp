#include "Code/Krel/Robot.h"

#include <memory>

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphTexture.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/CreatureBehaviours.h"

namespace CS = CharacterState;

namespace {

constexpr double inset = 10.0;
constexpr int hitPoints = 1;
constexpr double speed = 210.0;
constexpr double range = 250.0;
constexpr int frameMs = 25;

// The four pictures there and back: 1, 2, 3, 4, 4, 3, 2, 1.
std::unique_ptr<GphAnimatedTexture> makeDrive(const std::string& stem) {
    auto animation = std::make_unique<GphAnimatedTexture>();
    for (int number : {1, 2, 3, 4, 4, 3, 2, 1}) {
        animation->addFrame(new GphTexture(stem + std::to_string(number) + ".pcx", true, false));
    }
    animation->setMillisecondsPerFrame(frameMs);
    return animation;
}

}  // namespace

Robot::Robot(Map* map, Player* player, double x, double y, double z, double leftLimit, double rightLimit,
             int state, bool facingLeft)
    : Character(map, player, CharacterType::Robot, inset, inset, SpriteAnchorBottomMiddle, true, true,
                hitPoints, speed, speed, range, range, false, 2, 2,
                MachinePatrol::startState(state, facingLeft), facingLeft, false),
      m_patrol(leftLimit, rightLimit, false) {
    setAnchor(SpriteAnchorBottomMiddle);
    loadAnimations();
    setSize(side, side, true);
    createGraphic(x, y, z, findAnimation(m_state));
    setPosition(x, y, z);
    setVisible(!isAsleep());
}

Robot::~Robot() = default;

void Robot::loadAnimations() {
    using CreatureBehaviours::makeAnimation;
    addAnimation(CS::RunRight, makeDrive("robot_move_right"));
    addAnimation(CS::RunLeft, makeDrive("robot_move_left"));
    addAnimation(CS::AsleepRight, makeAnimation("robot_off_right.pcx"));
    addAnimation(CS::AsleepLeft, makeAnimation("robot_off_left.pcx"));
}

void Robot::update(int ms, double dt) {
    m_state = MachinePatrol::powerState(m_state, isVisible() && !m_switchedOff, m_facingLeft);
    switch (m_state) {
        case CS::RunLeft:
        case CS::RunRight: {
            const bool left = m_state == CS::RunLeft;
            switch (m_patrol.tryStep(*this, left ? -1 : 1, dt)) {
                case MachinePatrol::Step::Moved:
                case MachinePatrol::Step::Still:
                    showState(m_state, false);
                    break;
                case MachinePatrol::Step::Turn:
                    // The robot turns about but keeps the facing it was built with.
                    enterState(left ? CS::RunRight : CS::RunLeft, false);
                    break;
            }
            break;
        }
        case CS::AsleepLeft:
        case CS::AsleepRight:
            showState(m_state, false);
            break;
        default:
            break;
    }
    advanceAnimation(ms);
}

void Robot::setDisabled(bool disabled) {
    if (isVisible()) {
        m_switchedOff = disabled;
    }
}
