#pragma once
// The shoes (kind 14): higher jumps for a while.

#include "Code/Common/GameConstants.h"
#include "Code/Krel/Item.h"

class Shoes : public Item {
public:
    Shoes();

    void setDuration(int ms) { m_duration = ms; }
    // The power-up's running time in ms.
    int getDuration() const { return m_duration; }

private:
    int m_duration = GameConstants::longPowerUpMs;
};
