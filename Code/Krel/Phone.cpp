// Bodies come with the class's implementation.
#include "Code/Krel/Phone.h"

#include "Code/Krel/ItemKind.h"

Phone::Phone() : Item(ItemKind::Phone, "", "", "", 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0) {}
