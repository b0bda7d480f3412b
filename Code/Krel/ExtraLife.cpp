// Bodies come with the class's implementation.
#include "Code/Krel/ExtraLife.h"

#include "Code/Krel/ItemKind.h"

ExtraLife::ExtraLife() : Item(ItemKind::ExtraLife, "", "", "", 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0) {}
