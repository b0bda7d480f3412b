#pragma once
// The x-ray glasses (kind 11): the foreground turns half transparent for a while.

#include "Code/Common/GameConstants.h"
#include "Code/Krel/Item.h"

class XRayGlasses : public Item {
public:
    XRayGlasses();

    void setDuration(int ms) { m_duration = ms; }
    // The power-up's running time in ms.
    int getDuration() const { return m_duration; }

private:
    int m_duration = GameConstants::longPowerUpMs;
};
