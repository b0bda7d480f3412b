#pragma once
// A helicopter gunship (type 21), 400 wide and 200 high, facing right for
// good. It hovers until the player shows up on its right within sight;
// 540 ms later it levels with him (climbing or sinking at 210 px/s) and
// fires bursts of at least four bullets 150 ms apart from two alternating
// guns (the map makes them on its fire request). A grenade
// through its windshield (the map's rule) breaks the glass and it falls
// under the map's gravity; on the floor it becomes a wreck that shows the
// objects linked to it, asks for six explosions (bombs the map drops along
// its body) and smokes for as long as its map runs. Touching it while it
// flies kills the player. Its rotor blades and translucent windshield are
// drawn over its body.
//
// Saved as "<COPTER>" spare1 spare2, the "<CHARACTER>" block, "</COPTER>":
// timers, counters, requests, the fall and the smoke start afresh on a
// load (a restored wreck explodes again).

#include <iosfwd>
#include <memory>
#include <vector>

#include "Base/Snd/SndEffectHandle.h"
#include "Code/Common/GameConstants.h"
#include "Code/Krel/Character.h"

class GphAnimatedTexture;
class GphRect;

class Copter : public Character {
public:
    static constexpr double width = 400.0;
    static constexpr double height = 200.0;
    // Height of the gun line above the bottom, which it levels with the player.
    static constexpr double gunLineHeight = 50.0;
    // The periods below are the ones the levels were timed at, in whole
    // frames of 30 ms; each timer keeps what a step goes past its period
    // (CreatureBehaviours::elapse). A shot each time the fire timer reaches
    // this (every 5th frame); the first a frame into its first shooting.
    static constexpr int shotPeriodMs = 150;
    static constexpr int burstLength = 4;
    // From the first sighting (its update counted) to the first levelling or
    // burst: the 18th frame.
    static constexpr int engageDelayMs = 540;
    static constexpr int explosionCountMax = 6;
    // The wreck's first explosion a frame after the crash.
    static constexpr double firstExplosionMs = 30.0;
    // A puff of the wreck's smoke every other frame.
    static constexpr int smokePeriodMs = 60;
    // The rotor's sound starts again every 7th frame.
    static constexpr int rotorPeriodMs = 210;

    // The record's position (depth -41), the picture set (1: "copter_",
    // anything else: "copter2_"), state and facing. It only has right-facing
    // states: 2 hovering, 15 shooting, 23 levelling, 40 falling, 42 wrecked;
    // a left-facing state becomes its right-facing twin, any other state
    // hovering, and a left facing turns right (all logged).
    Copter(Map* map, Player* player, double x, double y, double z, int variant, int state, bool facingLeft);
    ~Copter() override;

    // Smoke, the state's step, the rotor's sound, the pictures advanced.
    // Accepts zero time.
    void update(int ms, double dt) override;
    // Smoke, body, windshield, blades.
    void draw() override;
    // The rotor stops with the map (paused or left).
    void onMapEvent(MapEvent event) override;

    // Keeps the objects and hides them until the crash.
    void setAttachedSprites(std::vector<Sprite*> sprites) override;
    bool takeFireRequest() override;
    bool takeExplosionRequest() override;
    // The gun of the latest shot: (x + 10, bottom + 41) after an odd shot,
    // (x + 77, bottom + 51) before the first and after an even one.
    double gunX() const override;
    double gunY() const override;

    // "<COPTER>" entered after its tag: the two spare values, then the
    // "<CHARACTER>" block and the closing tag; -1 (and the spare values
    // unchanged) when the block is cut or broken. A state or facing it
    // has no step for is turned as by the constructor.
    int read(std::istream& in) override;
    int write(std::ostream& out) override;

    // --- For tests and the map's draw ---
    int getVariant() const { return m_variant; }
    const std::vector<Sprite*>& getAttachedSprites() const { return m_attachedSprites; }
    int getEngageTimer() const { return m_engageTimer; }
    int getFireTimer() const { return m_fireTimer; }
    int getBurstCount() const { return m_burstCount; }
    bool getGunToggle() const { return m_gunToggle; }
    double getFallSpeed() const { return m_fallSpeed; }
    int getExplosionCount() const { return m_explosionCount; }
    double getExplosionDelay() const { return m_explosionDelay; }
    std::size_t getSmokeCount() const { return m_smoke.size(); }
    // Puff i: its picture and velocity.
    const GphRect& getSmokePuff(std::size_t i) const { return *m_smoke[i].rect; }
    double getSmokeVelocityX(std::size_t i) const { return m_smoke[i].vx; }
    double getSmokeVelocityY(std::size_t i) const { return m_smoke[i].vy; }
    const GphRect& getBlades() const { return *m_blades; }
    const GphRect& getWindshield() const { return *m_windshield; }
    double getSpareValue1() const { return m_spareValue1; }
    double getSpareValue2() const { return m_spareValue2; }

protected:
    void loadAnimations() override;

private:
    // One puff of the wreck's smoke, with its own picture.
    struct Puff {
        std::unique_ptr<GphAnimatedTexture> texture;
        std::unique_ptr<GphRect> rect;
        double vx = 0.0;
        double vy = 0.0;
    };

    // The copter's own state and facing for a given one.
    static int ownState(int state);
    // After a read: the facing turned right, the state to its own.
    void settleState();
    void fadeSmoke(double dt);
    void hover(int ms);
    void shoot(int ms);
    void level(double dt);
    void fall(double dt);
    void burn(int ms);
    // The wreck: linked objects shown, asleep (42) for good.
    void crash();
    void showAttached();
    void makePuff();
    // The player's box, false without a player.
    bool playerBox(double& x, double& top, double& bottom) const;

    std::vector<Sprite*> m_attachedSprites;
    // Whether the wreck has shown its linked objects.
    bool m_attachedShown = false;
    double m_spareValue1 = -1.0;
    double m_spareValue2 = -1.0;
    std::unique_ptr<GphAnimatedTexture> m_bladesTexture;
    std::unique_ptr<GphRect> m_blades;
    std::unique_ptr<GphAnimatedTexture> m_windshieldTexture;
    std::unique_ptr<GphRect> m_windshield;
    SndEffectHandle m_glassSound;
    SndEffectHandle m_gunSound;
    SndEffectHandle m_rotorSound;
    double m_rotorSoundTimer = 0.0;
    int m_engageTimer = 0;
    bool m_glassPlayed = false;
    bool m_fireRequest = false;
    int m_fireTimer = shotPeriodMs - GameConstants::designFrameMs;
    int m_burstCount = 0;
    double m_fallSpeed = 0.0;
    bool m_gunToggle = false;
    std::vector<Puff> m_smoke;
    int m_smokeTimer = 0;
    int m_smokeSlot = 0;
    bool m_explosionRequest = false;
    double m_explosionTimer = 0.0;
    double m_explosionDelay = firstExplosionMs;
    int m_explosionCount = 0;
    int m_variant;
};
