#pragma once
// The hero: one per game, shared by the level and all its maps. It holds the
// counters (score, apples, lives, grenades), the held-input flags the keys
// set, the state and animation machine, the throw and launcher-shot
// requests, the idle pictures and the hero's sounds, and reads and writes
// its saved record. It never moves itself: the map update moves its sprite
// (100 by 100, anchored at the bottom middle, so y is the feet) and reports
// back through the actions below. The camera for the idle pictures comes
// from GphWindow at the point of use.

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>

#include "Base/App/Sprite.h"
#include "Base/Snd/SndEffectHandle.h"

class GphAnimatedTexture;
class GphRect;

class Player : public Sprite {
public:
    Player();
    ~Player() override;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // "<PLAYER>" fourteen values, the sprite record, "</PLAYER>". read is
    // entered after the opening tag; a saved throw comes back as a stand.
    int read(std::istream& in) override;
    int write(std::ostream& out) override;

    // --- Counters ---
    // Their bounds: far above what a whole game can gather (every level's
    // treasure, pick-ups found again after each lost life), and what the
    // score box and the handheld computer show. Increases stop there rather
    // than overflow; a saved game is read back within them. Apples never
    // reach 100: the hundredth becomes a life.
    static constexpr int kMaxScore = 999999999;
    static constexpr int kMaxLives = 999;
    static constexpr int kMaxGrenades = 999;
    static constexpr int kMaxApples = 99;
    void setScore(int score) { m_score = score; }
    void addScore(int points);
    int getScore() const { return m_score; }
    void setApples(int apples) { m_apples = apples; }
    int getApples() const { return m_apples; }
    // At 100 apples or more: one more life, apples back to 0, "victory.ogg".
    void addApples(int apples);
    void setLives(int lives) { m_lives = lives; }
    void addLife();
    void loseLife() { --m_lives; }
    int getLives() const { return m_lives; }
    void setGrenades(int grenades) { m_grenades = grenades; }
    void addGrenades(int grenades);
    int getGrenades() const { return m_grenades; }

    // --- Input (from the level, before the map's own key handling) ---
    // The space bar is fire.
    void onCharDown(char c);
    // Releasing the space bar starts the hand throw.
    void onCharUp(char c);
    // SpecialKey codes 1 jump, 2 fire, 3 cancel a charged throw, 4 to 7 the
    // directions; every press resets the idle time first.
    void onKeyDown(int key);
    void onKeyUp(int key);
    // Clears the six held-input flags.
    void clearInput();

    // --- Actions of the map update and the level ---
    // Stand facing as before; the held flags but fire are cleared.
    void stand();
    // Walks into a door (state 5); keys are ignored meanwhile.
    void startMoveBack();
    // The lever animation (state 38).
    void startFlipSwitch();
    void startJump();
    // Ends a jump; returns false in every case.
    bool land();
    // v >= 0 also clears the airborne and fall-sound flags.
    void setVerticalSpeed(double speed);
    // Never below -840; sounds "fall.ogg" once per long fall.
    void addVerticalSpeed(double dv);
    // The motion of the step just computed (px/s) and the hero's own part
    // of it across (slide); a value that flips sign against the stored one
    // is stored as 0.
    void setVelocity(double vx, double vy, double slide);
    // With nothing carrying him: all of vx is his own.
    void setVelocity(double vx, double vy) { setVelocity(vx, vy, vx); }
    void die();
    // Back at the respawn point for a new life, with at least 5 grenades.
    // The motion of the old life (jump and air flags, the kept speed a
    // slide would continue) is dropped too.
    void respawn();
    // At rest for the start of a level or a new game after a game over:
    // vertical speed 0, no jump, not airborne, every held key released, no
    // kept speed for a slide, no throw or launcher shot under way, standing
    // facing as before, idle time restarted. Counters and equipment stay.
    void resetMotion();
    // Jumps the launcher shot to the end of its uninterruptible part.
    void finishShot();
    // The grenade request; cleared by taking it.
    bool takeProjectileRequest();
    void setShoes(bool shoes) { m_shoes = shoes; }
    void setArmed(bool armed) { m_armed = armed; }
    void loseEquipment();
    // All fifteen idle pictures unshown again, the idle picture gone, idle
    // time 0.
    void resetIdle();
    // Stores the state and shows its animation when there is one.
    void setState(int state);
    void faceLeft() { m_facingLeft = true; }
    void faceRight() { m_facingLeft = false; }

    // --- The per-frame machine ---
    // Chooses the state and picture from the held input, runs the throws and
    // launcher shots, counts the idle time; never moves the player.
    void update(int ms, double dt);
    // The meter while a throw is charged.
    void drawThrowMeter();
    void drawIdlePicture();
    // Whether drawThrowMeter draws: unarmed, no launcher shot or jump-throw,
    // a throw velocity set and grenades in hand.
    bool isThrowMeterShown() const;
    // The meter's bar as drawThrowMeter last placed it.
    const GphRect* getThrowMeterFill() const { return m_meterFill.get(); }

    // --- Queries ---
    int getState() const { return m_state; }
    bool isDying() const;
    bool isMovingBack() const;
    bool isFlippingSwitch() const;
    // The first part of a launcher shot, during which keys are ignored.
    bool isShooting() const;
    // Fire held, or a hand throw playing.
    bool isThrowing() const;
    bool isJumping() const { return m_inJump; }
    bool isJumpHeld() const { return m_jumpHeld; }
    bool isAirborne() const { return m_airborne; }
    bool isFacingLeft() const { return m_facingLeft; }
    bool isFacingRight() const { return !m_facingLeft; }
    bool hasShoes() const { return m_shoes; }
    bool isArmed() const { return m_armed; }
    bool isLeftHeld() const { return m_leftHeld; }
    bool isRightHeld() const { return m_rightHeld; }
    bool isUpHeld() const { return m_upHeld; }
    bool isDownHeld() const { return m_downHeld; }
    bool isFireHeld() const { return m_fireHeld; }
    double getVerticalSpeed() const { return m_verticalSpeed; }
    // The motion the map update reported for the last step, in px/s, what
    // a floor carried included.
    double getVelocityX() const { return m_velocityX; }
    double getVelocityY() const { return m_velocityY; }
    // The hero's own horizontal speed over the floor under him in the last
    // step, in px/s, what the floor carried left out: the slide on a slippery
    // floor keeps it and brakes it.
    double getSlideSpeed() const { return m_slideSpeed; }
    // At least 210 in magnitude keeping its sign (written back); 0 stays 0.
    double getThrowVelocityX();
    double getThrowVelocityY() const { return m_throwVelocityY; }
    // The box narrowed by 25 px on each side.
    double getHitLeft() const;
    double getHitRight() const;
    double getRespawnX() const { return m_respawnX; }
    double getRespawnY() const { return m_respawnY; }
    int getIdleMs() const { return m_idleMs; }
    GphRect* getIdlePicture() const { return m_idlePicture.get(); }
    // The animation of a state id; null when the table has none.
    GphAnimatedTexture* findAnimation(int state) const;

private:
    // Fills the animation table; once, from the constructor.
    void loadAnimations();
    // Makes the next idle picture above the hero (or below when it would
    // leave the view).
    void startIdlePicture();
    // Shows the animation under that id (the caller picks the armed
    // variant); false, and the picture left alone, when the table has none.
    bool showAnimation(int id);
    // The picture id of a state: the armed variant while armed.
    int pictureFor(int id) const;
    // The animation the body picture shows; null when none.
    GphAnimatedTexture* currentAnimation() const;
    // Keys are ignored while walking into a door, dying or in the first
    // part of a launcher shot.
    bool isBlocked() const;
    // Fire went down / up (the space bar or the fire key).
    void pressFire();
    void releaseFire();
    // The launcher shot of a fire press (its shell was requested at the
    // press): the shot picture from its start, "grenadelaunchershoot.ogg" and
    // one grenade less when there is one; fire and the jump let go.
    void startLauncherShot();
    // A launcher shot under way ends in a stand; with clearThrow the throw
    // velocity goes back to (0, 0).
    void leaveShot(bool clearThrow);
    // The parts of the per-frame machine.
    void updateFlipSwitch();
    void updateLauncherShot();
    void updateHandThrow();
    void updateJumpThrow();
    void updateFireHeld(int ms);
    void updateLook();
    void updateRun(bool left);
    void updateStill(int ms);
    // Releases the grenade of a throw animation at its frame 1.
    void releaseGrenade(const GphAnimatedTexture& throwAnimation);

    // The sprite's graphic; its texture is one of the animations.
    std::unique_ptr<GphRect> m_body;
    // Both own their textures.
    std::unique_ptr<GphRect> m_meterFrame;
    std::unique_ptr<GphRect> m_meterFill;
    std::unique_ptr<GphRect> m_idlePicture;
    int m_score = 0;
    int m_apples = 0;
    int m_lives = 3;
    int m_grenades = 5;
    std::map<int, std::unique_ptr<GphAnimatedTexture>> m_animations;
    int m_state = 2;
    bool m_facingLeft = false;
    double m_verticalSpeed = 0.0;
    double m_respawnX = 0.0;
    double m_respawnY = 0.0;
    bool m_airborne = false;
    bool m_fallSoundPlayed = false;
    bool m_projectileRequest = false;
    // The grenade of the current throw animation has been released.
    bool m_thrown = false;
    double m_throwVelocityX = 0.0;
    // How long the charge under way has been held, in ms.
    int m_chargeMs = 0;
    double m_throwVelocityY = 0.0;
    // px/s, as the map update reports it (setVelocity).
    double m_velocityX = 0.0;
    double m_velocityY = 0.0;
    double m_slideSpeed = 0.0;
    int m_idleMs = 0;
    // Idle pictures 0 to 14 not yet shown in this cycle, one bit each (a
    // mask rather than a set: refilling it allocates nothing).
    std::uint16_t m_idlePicturesLeft = 0;
    bool m_leftHeld = false;
    bool m_rightHeld = false;
    bool m_upHeld = false;
    bool m_downHeld = false;
    bool m_jumpHeld = false;
    bool m_fireHeld = false;
    bool m_inJump = false;
    bool m_shoes = false;
    bool m_armed = false;
    SndEffectHandle m_jumpSound;
    SndEffectHandle m_jumpWithShoesSound;
    SndEffectHandle m_fallSound;
    SndEffectHandle m_deathSound;
    SndEffectHandle m_throwSound;
    SndEffectHandle m_launcherSound;
    SndEffectHandle m_victorySound;
    SndEffectHandle m_beepSound;
    // The second watch beep of the current beep animation has sounded.
    bool m_beepPlayed = false;
};
