#pragma once
// The diamond (kind 13), the level's goal: taking it ends the level.

#include "Code/Krel/Item.h"

class Diamond : public Item {
public:
    Diamond();

    void setValue(int value) { m_value = value; }
    int getValue() const { return m_value; }

private:
    int m_value = 0;
};
