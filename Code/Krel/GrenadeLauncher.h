#pragma once
// The grenade launcher (kind 16): fire shoots grenades straight for a while.

#include "Code/Common/GameConstants.h"
#include "Code/Krel/Item.h"

class GrenadeLauncher : public Item {
public:
    GrenadeLauncher();

    void setDuration(int ms) { m_duration = ms; }
    // The power-up's running time in ms.
    int getDuration() const { return m_duration; }

private:
    int m_duration = GameConstants::launcherPowerUpMs;
};
