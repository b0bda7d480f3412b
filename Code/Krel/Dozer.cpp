#include "Code/Krel/Dozer.h"

#include <memory>

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphTexture.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/CreatureBehaviours.h"

namespace CS = CharacterState;

namespace {

constexpr int hitPoints = 1;
// Its drive, and the speed at which the map has it push the player.
constexpr double speed = 210.0;
constexpr double range = 250.0;
constexpr int frameMs = 25;

// The blade going up and down and the tracks turning: sixteen frames.
std::unique_ptr<GphAnimatedTexture> makeDrive(const std::string& stem) {
    auto animation = std::make_unique<GphAnimatedTexture>();
    for (int number : {1, 2, 3, 4, 4, 3, 2, 1, 5, 6, 7, 8, 8, 7, 6, 5}) {
        animation->addFrame(new GphTexture(stem + std::to_string(number) + ".pcx", true, false));
    }
    animation->setMillisecondsPerFrame(frameMs);
    return animation;
}

}  // namespace

Dozer::Dozer(Map* map, Player* player, double x, double y, double z, double leftLimit, double rightLimit,
             int state, bool facingLeft)
    : Character(map, player, CharacterType::Dozer, 0.0, 0.0, SpriteAnchorBottomMiddle, false, true, hitPoints,
                speed, speed, range, range, false, 2, 2, MachinePatrol::startState(state, facingLeft),
                facingLeft, false),
      m_patrol(leftLimit, rightLimit, true) {
    setAnchor(SpriteAnchorBottomMiddle);
    loadAnimations();
    setSize(side, side, true);
    createGraphic(x, y, z, findAnimation(m_state));
    setPosition(x, y, z);
    setVisible(!isAsleep());
}

Dozer::~Dozer() = default;

void Dozer::loadAnimations() {
    using CreatureBehaviours::makeAnimation;
    addAnimation(CS::RunRight, makeDrive("worker_robot_move_right"));
    addAnimation(CS::RunLeft, makeDrive("worker_robot_move_left"));
    addAnimation(CS::AsleepRight, makeAnimation("worker_robot_move_right5.pcx"));
    addAnimation(CS::AsleepLeft, makeAnimation("worker_robot_move_left5.pcx"));
}

void Dozer::update(int ms, double dt) {
    m_state = MachinePatrol::powerState(m_state, isVisible(), m_facingLeft);
    switch (m_state) {
        case CS::RunLeft:
        case CS::RunRight: {
            const bool left = m_state == CS::RunLeft;
            switch (m_patrol.tryStep(*this, left ? -1 : 1, dt)) {
                case MachinePatrol::Step::Moved:
                    m_facingLeft = left;
                    showState(m_state, false);
                    break;
                case MachinePatrol::Step::Still:
                    showState(m_state, false);
                    break;
                case MachinePatrol::Step::Turn:
                    m_facingLeft = !left;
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

void Dozer::setStopped(bool stopped) {
    if (stopped == m_switchedOff) {
        return;
    }
    m_switchedOff = stopped;
    setVisible(!stopped);
}
