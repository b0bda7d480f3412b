#pragma once
// A knight (type 17) that stands on its floor as a harmless statue among the
// background decoration. Once the player has crossed its x at its floor
// level it comes alive whenever his back is turned: when he stands at its
// level more than 200 px away, within 400 px of its front edge, facing away,
// it creeps after him at 105 px/s to a looping sound, and kills him on
// contact while it creeps. As soon as he turns towards it, leaves its level
// (other than by a jump) or dies, or its way ends at a wall, an edge or one
// of its limits, it freezes into a statue again. Entering the map makes it
// an untriggered statue; its loop stops whenever it is not sneaking, when
// the map is paused or left and when it goes. Grenades and gas leave it
// alone. Saved as "<KNIGHT>" a reserved number, the "<CHARACTER>" block,
// "</KNIGHT>"; a loaded knight is untriggered.

#include <iosfwd>

#include "Base/Snd/SndEffectHandle.h"
#include "Code/Krel/Character.h"

class Knight : public Character {
public:
    // As a statue: a 120 px box and picture, drawn 20 px higher at the depth
    // of the background objects.
    static constexpr double statueSide = 120.0;
    static constexpr double statueLift = 20.0;
    // Sneaking: a box 180 wide and 90 high, the picture 200 by 100.
    static constexpr double sneakWidth = 180.0;
    static constexpr double sneakHeight = 90.0;
    static constexpr double sneakPictureLength = 200.0;
    static constexpr double sneakPictureWidth = 100.0;
    // It starts only while the player is farther than this from its x.
    static constexpr double startDistance = 200.0;
    // The player's feet count as at its level within this much of its own.
    static constexpr double levelTolerance = 2.0;

    // The record's position (depth -41), limits, state (0, 3 or 4; any other
    // makes a statue) and facing; the player's x is where it last saw him.
    Knight(Map* map, Player* player, double x, double y, double z, double leftLimit, double rightLimit,
           int state, bool facingLeft);
    // The sneak loop stops with it.
    ~Knight() override;

    // Statue: harmless; triggered once the player crosses its x at its level,
    // then it starts to sneak when he turns his back and the first sneaking
    // step is free and within the limit. Sneaking: harmful, the loop playing
    // while on screen, one step, frozen when the player faces it, leaves its
    // level other than by a jump or dies, or when the step is refused. Any
    // other state has no step. An update of zero time changes nothing.
    void update(int ms, double dt) override;
    // A statue is drawn 20 px above its box at depth -205.
    void draw() override;
    // Entered: an untriggered statue that last saw the player where he is
    // now. Paused or left: the loop stops.
    void onMapEvent(MapEvent event) override;

    // "<KNIGHT>" entered after its tag: the reserved number, the
    // "<CHARACTER>" block and the closing tag; -1 (and the number unchanged)
    // when it is cut or broken. A state other than 0, 3 or 4 reads as a
    // statue, hit points below 0 as 0; the box and picture take the sizes of
    // the state read.
    int read(std::istream& in) override;
    int write(std::ostream& out) override;

    double getLeftLimit() const { return m_leftLimit; }
    double getRightLimit() const { return m_rightLimit; }
    bool isTriggered() const { return m_triggered; }
    double getLastPlayerX() const { return m_lastPlayerX; }
    int getReserved() const { return m_reserved; }
    bool isSneaking() const;
    const SndEffectHandle& getSneakSound() const { return m_sneakSound; }

protected:
    void loadAnimations() override;

private:
    void statue(double dt);
    // Starts to sneak toward dir when the first step would be free.
    void startSneak(int dir, double dt);
    void sneak(int dir, double dt);
    // The sneaking step toward dir from the sneaking box; true when it is
    // free and within the limit (dx, dy: the step to take).
    bool probeSneak(int dir, double dt, double& dx, double& dy, int& contact) const;
    void becomeStatue();
    void showSneakSizes();
    void showStatueSizes();
    bool isAtPlayerLevel() const;
    void stopSneakSound();

    double m_leftLimit;
    double m_rightLimit;
    SndEffectHandle m_sneakSound;
    int m_reserved = 0;
    bool m_triggered = false;
    double m_lastPlayerX;
};
