#pragma once
// One snow flake: a small untextured square with a velocity.

#include "Base/Gph/GphRect.h"

class ShpCoord;

class Snowflake : public GphRect {
public:
    Snowflake(double velocityX, double velocityY, double length, double width, const ShpCoord& position);
    ~Snowflake() override;

    void setVelocity(double velocityX, double velocityY);
    // Moves by the velocity x seconds.
    void step(double seconds);
    double getVelocityX() const { return m_velocityX; }
    double getVelocityY() const { return m_velocityY; }

private:
    double m_velocityX;
    double m_velocityY;
};
