#pragma once
// The apple pick-up (kind 10): a hundred apples make one more life.

#include "Code/Krel/Item.h"

class Health : public Item {
public:
    Health();
};
