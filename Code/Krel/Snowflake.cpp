// Bodies come with the class's implementation.
#include "Code/Krel/Snowflake.h"

Snowflake::Snowflake(double velocityX, double velocityY, double /*length*/, double /*width*/,
                     const ShpCoord& /*position*/)
    : m_velocityX(velocityX), m_velocityY(velocityY) {}

Snowflake::~Snowflake() = default;

void Snowflake::setVelocity(double /*velocityX*/, double /*velocityY*/) {}

void Snowflake::step(double /*seconds*/) {}
