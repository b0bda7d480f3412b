/*
 * Configures a MachinePatrol as the dozer and supplies its pictures. Stopping works through
 * visibility alone: setStopped changes the visible flag, and isPowered reads that flag rather than
 * m_switchedOff.
 */
#include "Code/Krel/Dozer.h"

#include "Base/Gph/GphAnimatedTexture.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/CreatureBehaviours.h"

namespace CS = CharacterState;

namespace {

constexpr double range = 250.0;
// The blade going up and down and the tracks turning.
constexpr std::initializer_list<int> driveFrames = {1, 2, 3, 4, 4, 3, 2, 1, 5, 6, 7, 8, 8, 7, 6, 5};

}  // namespace

Dozer::Dozer(Map* map, Player* player, double x, double y, double z, double leftLimit, double rightLimit,
             int state, bool facingLeft)
    : MachinePatrol(map, player, CharacterType::Dozer, 0.0, 0.0, false, range, leftLimit, rightLimit, state,
                    facingLeft, true, Facing::FollowsTravel) {
    // Runs in this constructor's body, where virtual calls reach Dozer::loadAnimations; during the
    // base constructor they would not.
    makeMachineBody(x, y, z, side);
}

Dozer::~Dozer() = default;

void Dozer::loadAnimations() {
    using CreatureBehaviours::makeAnimation;
    addAnimation(CS::RunRight, makeDrive("worker_robot_move_right", driveFrames));
    addAnimation(CS::RunLeft, makeDrive("worker_robot_move_left", driveFrames));
    // The sleeping pictures are single frames borrowed from the drive sequence.
    addAnimation(CS::AsleepRight, makeAnimation("worker_robot_move_right5.pcx"));
    addAnimation(CS::AsleepLeft, makeAnimation("worker_robot_move_left5.pcx"));
}

void Dozer::setStopped(bool stopped) {
    // Without this return, a repeated false would show a dozer that something else had hidden.
    if (stopped == m_switchedOff) {
        return;
    }
    m_switchedOff = stopped;
    setVisible(!stopped);
}
