// Bodies come with the class's implementation.
#include "Code/Krel/Bomb.h"

Bomb::Bomb(Map* map, Player* /*target*/, double x, double y, int /*stepMs*/)
    : Projectile(x, y, 40.0, 40.0, 0.0, 0.0, 0.0, "bomb1.pcx"), m_map(map) {}

void Bomb::update(int /*ms*/, double /*dt*/) {}
