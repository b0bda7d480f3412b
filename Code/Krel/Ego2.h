#pragma once
// The second scientist (type 20), sitting in a chair: when the player walks
// into him the map shows his hint as for an agent and launches the chair. A
// launched chair rises (22): starting at -105 px/s it first sinks a little,
// then gains half the map's gravity each second up to 840 px/s, and once
// above y 2400 it is gone for good (42, drawn no more). The sprites attached
// to him by the map reader are shown while the chair is launched and hidden
// otherwise. Launched is not saved: a chair of a loaded game can be
// launched again. Cannot be gassed, harms no one, raises no requests.
// Saved as "<EGO2>" rise speed, the "<CHARACTER>" block, "</EGO2>".

#include <iosfwd>
#include <string>
#include <vector>

#include "Code/Krel/Character.h"

class Ego2 : public Character {
public:
    static constexpr double width = 100.0;
    static constexpr double height = 200.0;
    // The chair's speed when it takes off (up positive) and its top speed.
    static constexpr double launchSpeed = -105.0;
    static constexpr double topSpeed = 840.0;
    // Above this y the chair has left the map.
    static constexpr double goneHeight = 2400.0;

    // The record's position, state (1, 2, 22, 41 or 42; any other sits him
    // by his facing), facing and the three words of his hint.
    Ego2(Map* map, Player* player, double x, double y, double z, int state, bool facingLeft,
         const std::string& text1, const std::string& text2, const std::string& text3);
    ~Ego2() override;

    // Launched: rising (once gone it stays gone) with the attached sprites
    // shown; else they are hidden. Rising: one step of the rise per update.
    // Accepts zero time.
    void update(int ms, double dt) override;
    // Nothing once he is gone.
    void draw() override;

    // "<EGO2>" entered after its tag: the rise speed, the "<CHARACTER>" block
    // and the closing tag; -1 (and the speed unchanged) when it is cut or
    // broken. A state he does not take reads as sitting, hit points below 0
    // as 0.
    int read(std::istream& in) override;
    int write(std::ostream& out) override;

    const std::string& getText1() const override { return m_text1; }
    const std::string& getText2() const override { return m_text2; }
    const std::string& getText3() const override { return m_text3; }
    bool isLaunched() const override { return m_launched; }
    void setLaunched(bool launched) override { m_launched = launched; }
    // Replaces the list; the sprites are the map's.
    void setAttachedSprites(std::vector<Sprite*> sprites) override { m_attachedSprites = std::move(sprites); }

    const std::vector<Sprite*>& getAttachedSprites() const { return m_attachedSprites; }
    double getRiseSpeed() const { return m_riseSpeed; }

protected:
    void loadAnimations() override;

private:
    void rise(double dt);

    std::vector<Sprite*> m_attachedSprites;
    double m_riseSpeed = launchSpeed;
    std::string m_text1;
    std::string m_text2;
    std::string m_text3;
    bool m_launched = false;
};
