// Bodies come with the class's implementation.
#include "Code/Common/Map.h"

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphParticleSystem.h"
#include "Base/Gph/GphRect.h"
#include "Code/Common/Barrier.h"
#include "Code/Common/CutScene.h"
#include "Code/Common/Exit.h"
#include "Code/Common/Layer.h"
#include "Code/Krel/Character.h"
#include "Code/Krel/Door.h"
#include "Code/Krel/Grenade.h"
#include "Code/Krel/Hammer.h"
#include "Code/Krel/Hazard.h"
#include "Code/Krel/Hint.h"
#include "Code/Krel/Item.h"
#include "Code/Krel/Obstacle.h"
#include "Code/Krel/Platform.h"
#include "Code/Krel/Projectile.h"
#include "Code/Krel/Reaction.h"
#include "Code/Krel/Snow.h"
#include "Code/Krel/Switch.h"

Map::Map(Level* level, Player* player) : m_level(level), m_player(player) {}

Map::~Map() = default;

GphAnimatedTexture* Map::findImage(int /*imageId*/) const {
    return nullptr;
}

void Map::collectById(int /*id*/, std::vector<Sprite*>& /*found*/) const {}

void Map::getPowerUpTimer(int& /*value*/, int& /*maximum*/) const {}

int Map::countTreasures() const {
    return 0;
}

bool Map::isForegroundOpaqueAt(int /*row*/, int /*column*/) const {
    return false;
}

const std::vector<std::unique_ptr<GphRect>>& Map::getDecorLayer(int /*layer*/) const {
    return m_decorLayers[0];
}

double Map::getParallaxCarryX(int /*index*/) const {
    return 0.0;
}

double Map::getParallaxCarryY(int /*index*/) const {
    return 0.0;
}

void Map::killPlayer() {}

void Map::playAtCamera(SndEffectHandle& /*sound*/) {}

void Map::setXRayEffect(bool /*on*/) {}

void Map::setMachinesSwitchedOff(bool /*off*/) {}

void Map::showHint(Hint& /*hint*/, double /*x*/, double /*y*/) {}
