#pragma once
// A standing creature's look around for comrades in trouble: a character
// within range that is downed behind it, or one showing a reaction picture
// while facing the other way (Map::findCharacterInRange). Once alarmed, the
// creature holds still and turns about 540 ms into the alarm (counting the
// update that raised it). The
// kind calls check at the start of its standing step and acts on the
// outcome:
//
//   switch (m_alarm.check(*this, m_nearRange, ms)) {
//       case ComradeAlarm::Outcome::Raised: return;              // the step ends
//       case ComradeAlarm::Outcome::Turn: ...turn about...; return;
//       case ComradeAlarm::Outcome::None: break;                 // the step goes on
//   }

class Character;

class ComradeAlarm {
public:
    // The creature turns once the alarm has run this long: the time the
    // levels were timed at (the turn on the 18th frame of 30 ms).
    static constexpr int turnAfterMs = 540;

    enum class Outcome {
        // No alarm, or one running that is not yet due: the step goes on.
        None,
        // The map raised an alarm just now; the timer has grown by ms and the
        // step ends.
        Raised,
        // The alarm has run turnAfterMs: the kind turns about now and the
        // step ends; the timer is back at 0.
        Turn,
    };

    // With the timer at 0 the creature's map is asked (at its anchor, with
    // range and its facing); otherwise the running timer grows by ms and
    // gives Turn once it has reached turnAfterMs.
    Outcome check(const Character& self, double range, int ms);

    int elapsed() const { return m_elapsed; }
    // For kinds that set the timer outright, and for saved records.
    void setElapsed(int ms) { m_elapsed = ms; }
    void reset() { m_elapsed = 0; }

private:
    int m_elapsed = 0;
};
