#pragma once
// A standing creature's look around for comrades in trouble: a character
// within range that is downed behind it, or one showing a reaction picture
// while facing the other way (Map::findCharacterInRange). Once alarmed, the
// creature holds still for a little over 500 ms and then turns about. The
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
    // Past this time since the alarm the creature turns.
    static constexpr int turnAfterMs = 500;

    enum class Outcome {
        // No alarm, or one running that is not yet due: the step goes on.
        None,
        // The map raised an alarm just now; the timer has grown by ms and the
        // step ends.
        Raised,
        // The alarm has run past turnAfterMs: the kind turns about now and
        // the step ends; the timer is back at 0.
        Turn,
    };

    // With the timer at 0 the creature's map is asked (at its anchor, with
    // range and its facing); otherwise a timer above turnAfterMs gives Turn
    // and a running one grows by ms.
    Outcome check(const Character& self, double range, int ms);

    int elapsed() const { return m_elapsed; }
    // For kinds that set the timer outright, and for saved records.
    void setElapsed(int ms) { m_elapsed = ms; }
    void reset() { m_elapsed = 0; }

private:
    int m_elapsed = 0;
};
