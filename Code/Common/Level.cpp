// Bodies come with the class's implementation.
#include "Code/Common/Level.h"

#include "Base/Snd/SndMusic.h"
#include "Code/Common/LevelListener.h"
#include "Code/Common/Map.h"

Level::Level(LevelListener* listener, Player* player) : m_listener(listener), m_player(player) {}

Level::~Level() = default;

int Level::read(const std::string& /*fileName*/, bool /*placeCamera*/, bool /*showObjective*/) {
    return 0;
}

void Level::update(int /*ms*/) {}

void Level::draw() {}

void Level::startMusic() {}

void Level::stop() {}

void Level::stopMusic() {}

void Level::pause() {}

void Level::resume() {}

bool Level::isShowingHint() const {
    return false;
}

void Level::getPowerUpTimer(int& /*value*/, int& /*maximum*/) const {}

int Level::countTreasures() const {
    return 0;
}

void Level::resetInput() {}

void Level::keyDown(char /*c*/) {}

void Level::keyUp(char /*c*/) {}

void Level::specialKeyDown(int /*key*/) {}

void Level::specialKeyUp(int /*key*/) {}

void Level::restart() {}

void Level::switchMap(int /*mapId*/, double /*x*/, double /*y*/, int /*xRayMs*/, int /*shoesMs*/,
                      int /*armorMs*/, int /*phoneMs*/, int /*launcherMs*/) {}

void Level::findDoorAtPlayer() {}

void Level::setObjective(const std::string& /*picture*/) {}

void Level::playerDied() {}

void Level::complete(int /*exitCode*/) {}

void Level::treasureFound() {}

void Level::findObjects(int /*id*/, std::vector<Sprite*>& /*found*/) {}

int Level::saveState(std::ostream& /*out*/) {
    return 0;
}

int Level::restoreState(std::istream& /*in*/) {
    return 0;
}

Map* Level::findMap(int /*id*/) const {
    return nullptr;
}
