#pragma once
// A grenade: lying in a map it is the pick-up of kind 7 (one more grenade);
// thrown by the player it flies with its velocity, which the map update
// moves against the barriers and bursts into a gas cloud. A lobbed grenade
// (thrown by hand) falls and bounces off walls; a launcher shell flies
// straight and bursts at the first wall. Saved as "<GRENADE>" around the
// item record.

#include <iosfwd>

#include "Code/Krel/Item.h"

class Grenade : public Item {
public:
    Grenade();

    // "<GRENADE>" both velocities, the item record, "</GRENADE>". read is
    // entered after the opening tag; 0, or -1 (logged) when the stream ends
    // or a value does not parse before the closing tag. The lobbed flag is
    // not part of the record; read leaves it as it is (true when made).
    int read(std::istream& in) override;
    int write(std::ostream& out) override;

    void setVelocityX(double speed) { m_velocityX = speed; }
    double getVelocityX() const { return m_velocityX; }
    void setVelocityY(double speed) { m_velocityY = speed; }
    // No bound here; the caller stops at -840.
    void addVelocityY(double dv) { m_velocityY += dv; }
    double getVelocityY() const { return m_velocityY; }
    void setLobbed(bool lobbed) { m_lobbed = lobbed; }
    bool isLobbed() const { return m_lobbed; }

private:
    double m_velocityX = 0.0;
    double m_velocityY = 0.0;
    bool m_lobbed = true;
};
