#pragma once
// A gun robot (type 12): it drives back and forth between the two x limits
// of its record at 210 px/s like the robot, kills the player on contact
// while it runs, and fires a bullet (made by the map on its fire request)
// at most once every 3060 ms when the player stands level with it and no
// more than 300 px beyond its front edge in its direction of travel; the
// shot's sound only while its picture is on screen. Off (41, 42) while
// hidden or switched off by the phone; its facing changes only when it
// turns. Its picture hangs 15 px below its box. Saved as "<BUZZOOKA>"
// timer flag, the "<CHARACTER>" block, "</BUZZOOKA>".

#include <iosfwd>

#include "Base/Snd/SndEffectHandle.h"
#include "Code/Krel/MachinePatrol.h"

class Buzzooka : public MachinePatrol {
public:
    static constexpr double side = 120.0;
    // Armed once the timer has reached this: the period the levels were
    // timed at (armed on the 102nd frame of 30 ms after a shot).
    static constexpr int firePeriodMs = 3060;
    // The timer's start: armed 540 ms after it is made, on the 18th frame of
    // 30 ms as the levels were timed.
    static constexpr int firstFireTimer = firePeriodMs - 540;
    // The picture is drawn this far below the box.
    static constexpr double pictureDrop = 15.0;

    // The record's position, the limits its left and right edges must stay
    // strictly within, state (6 or 7 moving, 41 or 42 off and hidden; any
    // other becomes moving in the facing) and facing (which the bullets fly
    // in until its first turn).
    Buzzooka(Map* map, Player* player, double x, double y, double z, double leftLimit, double rightLimit,
             int state, bool facingLeft);
    ~Buzzooka() override;

    void draw() override;
    // The phone's switch; a hidden buzzooka keeps its flag.
    void setSwitchedOff(bool off) override;
    bool isSwitchedOff() const { return m_switchedOff; }
    // The fire request, cleared.
    bool takeFireRequest() override;

    // "<BUZZOOKA>" entered after its tag: the timer, the request, then the
    // "<CHARACTER>" block and the closing tag; -1 (and nothing of the
    // buzzooka's own changed) when the block is cut or broken.
    int read(std::istream& in) override;
    int write(std::ostream& out) override;

    int getFireTimer() const { return m_fireTimer; }
    bool hasFireRequest() const { return m_fireRequest; }

protected:
    void loadAnimations() override;
    // Moving, before its step: below the period the timer runs; once it has
    // reached it (also in this step) it fires when the player stands level
    // within range on the side of travel, and starts again from 0.
    void beforeStep(int ms, bool left) override;

private:
    int m_fireTimer = firstFireTimer;
    bool m_fireRequest = false;
    SndEffectHandle m_turretSound;
};
