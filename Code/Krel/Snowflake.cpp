/*
 * Moves a flake by its velocity times the elapsed seconds; it neither fades nor checks any bounds,
 * so keeping it in view is left to its owner.
 */
#include "Code/Krel/Snowflake.h"

#include "Base/Shp/ShpCoord.h"

Snowflake::Snowflake(double velocityX, double velocityY, double length, double width,
                     const ShpCoord& position)
    : GphRect(length, width, &position, nullptr, false), m_velocityX(velocityX), m_velocityY(velocityY) {}

Snowflake::~Snowflake() = default;

void Snowflake::setVelocity(double velocityX, double velocityY) {
    m_velocityX = velocityX;
    m_velocityY = velocityY;
}

void Snowflake::step(double seconds) {
    move(m_velocityX * seconds, m_velocityY * seconds, 0.0);
}
