#pragma once
// A deadly area of a map with a picture that may spin: the player dies on
// touching it. Free-standing, or the deadly part of a hammer. Its saved
// record is the bare sprite record.

#include <iosfwd>

#include "Code/Krel/MapPiece.h"

class Map;

class Hazard : public MapPiece {
public:
    // No picture, no rotation. map is not owned.
    explicit Hazard(Map* map);
    ~Hazard() override;

    // The body of a "<HAZARD>" record up to "</HAZARD>"; 0, or -1 after
    // logging the cause.
    int readLevel(std::istream& in);
    // Turns the picture by the rotation speed (degrees per second) x dt.
    void update(int ms, double dt);

    void setRotationSpeed(float degreesPerSecond) { m_rotationSpeed = degreesPerSecond; }
    float getRotationSpeed() const { return m_rotationSpeed; }

private:
    // The picture of that image of the map's table, turning about z; -1
    // (logged) when the map has no such image.
    int attachPicture(int imageId);

    float m_rotationSpeed = 0.0f;
};
