#pragma once
// What the two stationary throwers (Bombshelle and KnifeThrower) share,
// written once: their own fields, their saved record, the one-shot throw
// request, the reaction picture, the throw, gassed and asleep states, the
// random idle turn and the turn about. Each thrower derives from Character
// and keeps one ThrowerCore; its update runs its own standing step and
// hands every other state to the core:
//
//   m_core.fadeZs(dt);
//   if (ms <= 0) { m_core.settle(*this); return; }
//   switch (m_state) {
//       case StandLeft: ...kind's watch...; break;
//       default: m_core.stepState(*this, ms); break;
//   }
//   advanceAnimation(ms);
//
// The core reaches its thrower only through the Character interface; a
// turn or switch to a state without an animation does not happen, and the
// state, facing and timers it would have set stay as they are.

#include <iosfwd>
#include <memory>
#include <string>

#include "Base/Snd/SndEffectHandle.h"
#include "Code/Krel/AlertTimer.h"
#include "Code/Krel/CreatureBehaviours.h"
#include "Code/Krel/SleepZs.h"

class Character;
class Reaction;

class ThrowerCore {
public:
    // What differs between the throwers inside the shared states.
    struct Kind {
        // The cough when gassed and the throw sound.
        std::string coughFile;
        std::string throwFile;
        // The throw sound plays at the release frame (else the kind plays it
        // when the throw starts).
        bool soundOnRelease = false;
        // The thrower rides the floor under it in every state with a step.
        bool ridesFloor = false;
    };

    // The box, speeds and hit points both pass to Character.
    static constexpr double side = 120.0;
    static constexpr double speed = 210.0;
    static constexpr int hitPoints = 1;
    // A throw starts in the standing update in view in which the throw timer
    // reaches this: the time the levels were timed at (the 35th frame of
    // 30 ms in view, from 0).
    static constexpr int throwDueMs = 1050;
    // The request leaves at this frame of the throw (the eighth).
    static constexpr int releaseFrame = 7;
    // Random idle turns, a draw per 30 ms of idle time past the delay: one
    // draw in this many turns a thrower facing left, or right.
    static constexpr int idleTurnDivisorLeft = 50;
    static constexpr int idleTurnDivisorRight = 100;
    // A timer read from a saved game is held to 0 .. this (an hour).
    static constexpr int savedTimerCapMs = 3600000;

    explicit ThrowerCore(Kind kind);
    ~ThrowerCore();
    ThrowerCore(const ThrowerCore&) = delete;
    ThrowerCore& operator=(const ThrowerCore&) = delete;

    // The cough, then the throw sound (the last step of construction).
    void createSounds();

    // --- The frame ---
    // The Zs fade and rise, first in every update.
    void fadeZs(double dt) { m_sleepZs.fadeAndRise(dt); }
    // A zero-time update: nothing moves or counts; an asleep thrower shows
    // its asleep picture.
    void settle(Character& self);
    // The shared states: 14 and 15 (the throw ends on its last frame; the
    // request and release sound at frame 7 unless the player is dying), 39
    // and 40 (cough once, asleep after the last frame), 41 and 42 (Zs).
    // Dazed and unknown states have no step.
    void stepState(Character& self, int ms);
    // With ridesFloor: the floor under the thrower carries it (and lifts it
    // onto a surface that has come above its feet); it never falls.
    void rideFloor(Character& self);

    // --- Pieces of the kinds' standing steps ---
    // From standing, to the other side (rewound); the idle timer restarts.
    // False, and nothing changed, without the picture.
    bool turnAround(Character& self);
    // The random idle turn while the player is out of view: nothing with
    // idleTurn 0; else once the idle timer has reached 2500 ms a draw modulo
    // 50 (facing left) or 100 (facing right) per 30 ms of idle time
    // (CreatureBehaviours::DesignFrameDraws) turns it on 1; otherwise the
    // timer grows by ms.
    void idleTurn(Character& self, int ms);
    bool isThrowDue() const { return m_throwTimer >= throwDueMs; }
    // The player in view: the alert timer grows, and the throw timer while
    // it is below throwDueMs. Whether a throw is due now.
    bool watch(int ms);
    // From standing, turns to the throw of that side (rewound) and faces
    // it; the idle timer restarts and the throw timer becomes restartMs plus
    // what the watch went past throwDueMs in this update. False, and nothing
    // changed, without the picture.
    bool startThrow(Character& self, int restartMs);
    // The throw sound at the thrower.
    void playThrowSound(const Character& self);
    AlertTimer& alert() { return m_alert; }
    const AlertTimer& alert() const { return m_alert; }

    // --- Requests and pictures ---
    // The throw request, cleared.
    bool takeThrowRequest();
    std::unique_ptr<Reaction> createReaction(Character& self);
    void drawZs() { m_sleepZs.draw(); }

    // --- Saved record ---
    // "<TAG> " throwTimer throwRequest throwReleased idleTimer coughed, the
    // "<CHARACTER>" block, the closing tag.
    int write(Character& self, std::ostream& out, const char* tag, const char* closingTag);
    // Entered after the opening tag; -1, with the core's fields unchanged,
    // when the block is cut or broken. Timers are held to 0 .. an
    // hour, hit points to 0 .. 1, and a state the thrower has no use for
    // becomes standing in its facing.
    int read(Character& self, std::istream& in);

    // A state with a step or a picture: stand, throw, dazed, gassed, asleep.
    static bool knowsState(int state);
    // The record's state, or standing in its facing when it has no use for it.
    static int initialState(int state, bool facingLeft);

    int getThrowTimer() const { return m_throwTimer; }
    int getIdleTimer() const { return m_idleTimer; }
    bool hasThrowRequest() const { return m_throwRequest; }
    bool isThrowReleased() const { return m_throwReleased; }
    bool hasCoughed() const { return m_coughed; }
    const SleepZs& getSleepZs() const { return m_sleepZs; }

private:
    void stepThrow(Character& self);
    void stepGassed(Character& self);
    void stepAsleep(Character& self, int ms);
    // Shows the state's animation and enters it (rewound when asked);
    // false, and nothing changed, without one.
    static bool enter(Character& self, int state, bool rewind);

    Kind m_kind;
    int m_throwTimer = 0;
    AlertTimer m_alert;
    bool m_throwRequest = false;
    bool m_throwReleased = false;
    SndEffectHandle m_coughSound;
    SndEffectHandle m_throwSound;
    SleepZs m_sleepZs;
    int m_idleTimer = 0;
    CreatureBehaviours::DesignFrameDraws m_idleDraws;
    bool m_coughed = false;
};
