#pragma once
// The armor (kind 12): knives and bullets bounce off the player for a while.

#include "Code/Common/GameConstants.h"
#include "Code/Krel/Item.h"

class Armor : public Item {
public:
    Armor();

    void setDuration(int ms) { m_duration = ms; }
    // The power-up's running time in ms.
    int getDuration() const { return m_duration; }

private:
    int m_duration = GameConstants::longPowerUpMs;
};
