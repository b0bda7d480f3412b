// Bodies come with the class's implementation.
#include "Code/Krel/Health.h"

#include "Code/Krel/ItemKind.h"

Health::Health() : Item(ItemKind::Health, "", "", "", 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0) {}
