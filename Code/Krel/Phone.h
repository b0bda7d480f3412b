#pragma once
// The phone (kind 15): switches the machines off for a while.

#include "Code/Common/GameConstants.h"
#include "Code/Krel/Item.h"

class Phone : public Item {
public:
    Phone();

    void setDuration(int ms) { m_duration = ms; }
    // The power-up's running time in ms.
    int getDuration() const { return m_duration; }

private:
    int m_duration = GameConstants::phonePowerUpMs;
};
