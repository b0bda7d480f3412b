#pragma once
// A deadly area of a map with a picture that may spin: the player dies on
// touching it. Free-standing, or the deadly part of a hammer. Its saved
// record is the bare sprite record.

#include <iosfwd>
#include <memory>

#include "Base/App/Sprite.h"

class GphRect;
class Map;

class Hazard : public Sprite {
public:
    // No picture, no rotation. map is not owned.
    explicit Hazard(Map* map);
    ~Hazard() override;
    Hazard(const Hazard&) = delete;
    Hazard& operator=(const Hazard&) = delete;

    // The body of a "<HAZARD>" record up to "</HAZARD>"; 0, or -1 after
    // logging the cause.
    int readLevel(std::istream& in);
    // Turns the picture by the rotation speed (degrees per second) x dt.
    void update(int ms, double dt);

    void setRotationSpeed(float degreesPerSecond) { m_rotationSpeed = degreesPerSecond; }
    float getRotationSpeed() const { return m_rotationSpeed; }
    GphRect* getRect() const { return m_graphic.get(); }

private:
    // The picture of that image of the map's table, turning about z; -1
    // (logged) when the map has no such image.
    int attachPicture(int imageId);

    Map* m_map;
    // Its texture belongs to the map.
    std::unique_ptr<GphRect> m_graphic;
    float m_rotationSpeed = 0.0f;
};
