#pragma once
// The gas cloud of a bursting grenade: 40 puffs that drift and fade, stopped
// at the map's walls; "gas.ogg" plays on the first update. Its centre rises
// 30 px above the burst point; the map gasses the enemies the centre
// reaches. The map's effect list owns it and deletes it once finished.

#include "Base/Gph/GphParticleSystem.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Snd/SndEffectHandle.h"

class Map;
class Sprite;

class GrenadeGas : public GphParticleSystem {
public:
    // Emits at the sprite's position; map is not owned.
    GrenadeGas(Map* map, const Sprite& at);
    ~GrenadeGas() override;

    int update(double seconds) override;
    // No particle left.
    bool isFinished() const;
    const ShpCoord& getCentre() const { return m_centre; }

private:
    Map* m_map;
    SndEffectHandle m_sound;
    ShpCoord m_centre;
    bool m_played = false;
};
