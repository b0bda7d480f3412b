#pragma once
// The extra-life pick-up (kind 9): one more life.

#include "Code/Krel/Item.h"

class ExtraLife : public Item {
public:
    ExtraLife();
};
