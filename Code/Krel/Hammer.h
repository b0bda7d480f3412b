#pragma once
// A weight that drops from its top height to its bottom height under the
// map's gravity, bounces once with a crash, climbs back and drops again
// while it is active (the sprite's visible flag, set by switches). Its
// hazard, the deadly part, moves with it.
//
// The hazard is the hammer's until the map takes it into its hazards
// (takeHazard); the hammer keeps pointing at it.

#include <iosfwd>
#include <memory>

#include "Base/Snd/SndEffectHandle.h"
#include "Code/Krel/MapPiece.h"

class Hazard;
class Map;

class Hammer : public MapPiece {
public:
    // Active, not rising, without a hazard; creates "crash.ogg". map is not
    // owned.
    explicit Hammer(Map* map);
    ~Hammer() override;

    // "<HAMMER>" vertical speed, bounced, rising, the hazard's sprite
    // record, the hammer's sprite record, "</HAMMER>". read is entered after
    // the opening tag.
    int read(std::istream& in) override;
    int write(std::ostream& out) override;
    // The body of a "<HAMMER>" record, its nested hazard included, up to
    // "</HAMMER>"; 0, or -1 after logging the cause.
    int readLevel(std::istream& in);
    // One step of the drop, bounce and climb; the hazard moves along.
    void update(int ms, double dt);
    // The picture, its chain cut where it is held (fitChain).
    void draw() override;
    // A picture taller than wide is a weight (the square at its bottom) on a
    // chain (the rest), made to hang at the bottom of the drop with the
    // chain's top at what holds it. The chain runs up through that hold, so
    // as the weight climbs the part above it is left undrawn.
    void fitChain();

    Hazard* getHazard() const { return m_hazard; }
    // The hammer owns a hazard set here until the map takes it.
    void setHazard(std::unique_ptr<Hazard> hazard);
    // Hands the hazard over to the map; getHazard still points at it.
    std::unique_ptr<Hazard> takeHazard();
    double getTopY() const { return m_topY; }
    double getBottomY() const { return m_bottomY; }
    double getVerticalSpeed() const { return m_verticalSpeed; }
    bool isBounced() const { return m_bounced; }
    bool isRising() const { return m_rising; }

private:
    Hazard* m_hazard = nullptr;
    std::unique_ptr<Hazard> m_ownedHazard;
    SndEffectHandle m_crashSound;
    double m_bottomY = 0.0;
    double m_topY = 0.0;
    double m_verticalSpeed = 0.0;
    bool m_bounced = false;
    bool m_rising = false;
};
