// Bodies come with the class's implementation.
#include "Code/Krel/Armor.h"

#include "Code/Krel/ItemKind.h"

Armor::Armor() : Item(ItemKind::Armor, "", "", "", 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0) {}
