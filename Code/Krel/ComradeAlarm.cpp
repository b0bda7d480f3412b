/*
 * Uses one timer as both flag and clock: at 0 the map is asked, otherwise the alarm runs on
 * unasked.
 */
#include "Code/Krel/ComradeAlarm.h"

#include "Code/Common/Map.h"
#include "Code/Krel/Character.h"

ComradeAlarm::Outcome ComradeAlarm::check(const Character& self, double range, int ms) {
    if (m_elapsed == 0) {
        bool alarm = false;
        const Map* map = self.getMap();
        if (map != nullptr &&
            map->findCharacterInRange(self.getX(), self.getY(), range, self.isFacingLeft(), alarm) && alarm) {
            m_elapsed += ms;
            return Outcome::Raised;
        }
        return Outcome::None;
    }
    m_elapsed += ms;
    // With 50 ms updates the 11th reaches 550 and turns; the extra 10 are dropped.
    if (m_elapsed >= turnAfterMs) {
        m_elapsed = 0;
        return Outcome::Turn;
    }
    return Outcome::None;
}
