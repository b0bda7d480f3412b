/*
 * Configures MachinePatrol as a robot: the constructor passes on the limits and the fixed inset
 * and range, then makes the square body. loadAnimations supplies a driving and an off picture for
 * each facing, and setDisabled works the switch.
 */
#include "Code/Krel/Robot.h"

#include "Base/Gph/GphAnimatedTexture.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/CreatureBehaviours.h"

namespace CS = CharacterState;

namespace {

constexpr double inset = 10.0;
constexpr double range = 250.0;
// The four pictures there and back.
constexpr std::initializer_list<int> driveFrames = {1, 2, 3, 4, 4, 3, 2, 1};

}  // namespace

Robot::Robot(Map* map, Player* player, double x, double y, double z, double leftLimit, double rightLimit,
             int state, bool facingLeft)
    : MachinePatrol(map, player, CharacterType::Robot, inset, inset, true, range, leftLimit, rightLimit, state,
                    facingLeft, false, Facing::Kept) {
    makeMachineBody(x, y, z, side);
}

Robot::~Robot() = default;

void Robot::loadAnimations() {
    using CreatureBehaviours::makeAnimation;
    // The frames run 1 to 4 and back to 1, so a repeat starts on the picture the last one ended
    // with.
    addAnimation(CS::RunRight, makeDrive("robot_move_right", driveFrames));
    addAnimation(CS::RunLeft, makeDrive("robot_move_left", driveFrames));
    addAnimation(CS::AsleepRight, makeAnimation("robot_off_right.pcx"));
    addAnimation(CS::AsleepLeft, makeAnimation("robot_off_left.pcx"));
}

void Robot::setDisabled(bool disabled) {
    // A call that comes while the robot is hidden is dropped, not put off until it shows again.
    if (isVisible()) {
        m_switchedOff = disabled;
    }
}
