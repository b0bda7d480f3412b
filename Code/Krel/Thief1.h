#pragma once
// A harmless thief (type 18) who stands until the player has had him on
// screen for half a second, then leaves a note behind (only when a switch
// is linked to him), throws that switch and runs off away from the side he
// faced until he is gone (see RunawayThief). He cannot be gassed and does
// not harm on contact.
//
// The note and the switch are his deed: a thief that has started running
// never asks for the note or throws the switch again. Saved as "<THIEF1>",
// the "<CHARACTER>" block, "</THIEF1>"; the limits and the switch come from
// the level file again.

#include <iosfwd>

#include "Code/Krel/Thief.h"

class Switch;

class Thief1 : public RunawayThief {
public:
    // The timer's marks, the times the levels were timed at: on reaching
    // the first the note is asked for (the 17th frame of 30 ms), on reaching
    // the second he runs (the 18th; an update that reaches both at once
    // runs without a note).
    static constexpr int noteAfterMs = 510;
    static constexpr int runAfterMs = 540;

    // The record's position, the x limits of his run, state and facing. A
    // state he has no use for (none of stand, run, dazed, gone) is read as
    // standing in his facing.
    Thief1(Map* map, Player* player, double x, double y, double z, double leftLimit, double rightLimit,
           int state, bool facingLeft);
    ~Thief1() override;

    // Standing: while on screen and visible the timer counts; in the update
    // it reaches 510 ms the note is asked for (with a linked switch); at
    // 540 ms he runs away from his facing and throws the switch.
    // Running: one step, or gone. Gone: nothing shown. A zero-time update
    // moves no clock and takes no step.
    void update(int ms, double dt) override;
    // The note request, cleared.
    bool takeDropFlag() override;
    // The switch he throws; a later call replaces an earlier one.
    void setSwitch(Switch* lever) override;

    int write(std::ostream& out) override;

    int getAlertTimer() const { return m_alertTimer; }
    Switch* getLinkedSwitch() const { return m_linkedSwitch; }
    bool hasDropFlag() const { return m_dropFlag; }
    // He has started running once.
    bool hasRun() const { return m_deedDone; }

protected:
    void loadAnimations() override;

private:
    // The states he has a step or a picture for.
    static bool knowsState(int state);
    // From standing, away from his facing; the switch thrown the first time.
    void runOff();

    Switch* m_linkedSwitch = nullptr;
    int m_alertTimer = 0;
    bool m_dropFlag = false;
};
