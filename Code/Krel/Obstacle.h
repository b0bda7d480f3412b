#pragma once
// A heavy block that can be pushed when it is pushable and falls when
// nothing holds it. Its floor barrier (on top) goes into the map's floors so
// that others stand on it; its wall barrier stays with it for blocking and
// pushing. The map update runs its physics; the obstacle keeps its data and
// its fall, crash and (looping) push sounds.
//
// The floor is the obstacle's until the map takes it (takeFloorBarrier);
// the obstacle keeps pointing at it. The wall is always the obstacle's.

#include <iosfwd>
#include <memory>

#include "Base/Snd/SndEffectHandle.h"
#include "Code/Krel/MapPiece.h"

class Barrier;
class Map;

class Obstacle : public MapPiece {
public:
    // Every field cleared, no barriers. map is not owned.
    explicit Obstacle(Map* map);
    ~Obstacle() override;

    // "<OBSTACLE>" property value, fall speed, the floor and wall barrier
    // blocks, the sprite record, "</OBSTACLE>". read is entered after the
    // opening tag.
    int read(std::istream& in) override;
    int write(std::ostream& out) override;
    // The body of a level file's "<OBSTACLE>" record up to "</OBSTACLE>";
    // 0, or -1 after logging the cause.
    int readLevel(std::istream& in);

    Barrier* getFloorBarrier() const { return m_floor; }
    Barrier* getWallBarrier() const { return m_wall.get(); }
    // The obstacle owns a floor set here until the map takes it.
    void setFloorBarrier(std::unique_ptr<Barrier> floor);
    void setWallBarrier(std::unique_ptr<Barrier> wall);
    // Hands the floor over to the map; the getter still points at it.
    std::unique_ptr<Barrier> takeFloorBarrier();
    void setPushable(bool pushable) { m_pushable = pushable; }
    bool isPushable() const { return m_pushable; }
    void setSecondProperty(bool value) { m_secondProperty = value; }
    bool getSecondProperty() const { return m_secondProperty; }
    void setPropertyValue(int value) { m_propertyValue = value; }
    int getPropertyValue() const { return m_propertyValue; }
    void setFourthProperty(bool value) { m_fourthProperty = value; }
    bool getFourthProperty() const { return m_fourthProperty; }
    // 0 at rest, negative while falling (px/s).
    double getFallSpeed() const { return m_fallSpeed; }
    void setFallSpeed(double speed) { m_fallSpeed = speed; }
    void addFallSpeed(double dv) { m_fallSpeed += dv; }
    // Set by the map update while something pushes it in this frame.
    void setPushed(bool pushed) { m_pushed = pushed; }
    bool isPushed() const { return m_pushed; }

    // Restarts the fall sound at the obstacle.
    void playFallSound();
    void stopFallSound();
    // Stops the fall sound and restarts the crash sound at the obstacle.
    void playCrashSound();
    // Loops or stops the push sound by the pushed flag and whether the block
    // is in view; keeps the fall sound at the block.
    void updateSounds();

private:
    Barrier* m_floor = nullptr;
    std::unique_ptr<Barrier> m_ownedFloor;
    std::unique_ptr<Barrier> m_wall;
    bool m_pushable = false;
    bool m_secondProperty = false;
    int m_propertyValue = 0;
    bool m_fourthProperty = false;
    bool m_pushed = false;
    double m_fallSpeed = 0.0;
    SndEffectHandle m_pushSound;
    SndEffectHandle m_crashSound;
    SndEffectHandle m_fallSound;
};
