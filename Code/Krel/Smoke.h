#pragma once
// The explosion of a bomb: a bright flash and 40 puffs of smoke that drift
// up and fade. "explosion.ogg" plays on the first update. The map's effect
// list owns it and deletes it once it is done.

#include "Base/Gph/GphParticleSystem.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Snd/SndEffectHandle.h"

class GphObject;
class Sprite;

class Smoke : public GphParticleSystem {
public:
    // Emits at the sprite's position.
    explicit Smoke(const Sprite& at);
    ~Smoke() override;

    // Steps and fades the particles, dropping the faded ones; the flash goes
    // once it starts to fade.
    int update(double seconds) override;
    // No particle left.
    bool isDone() const;
    const ShpCoord& getCentre() const { return m_centre; }

private:
    SndEffectHandle m_sound;
    ShpCoord m_centre;
    bool m_played = false;
    // One of the particles, or null once it has gone.
    GphObject* m_flash = nullptr;
};
