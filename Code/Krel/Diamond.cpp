// Bodies come with the class's implementation.
#include "Code/Krel/Diamond.h"

#include "Code/Krel/ItemKind.h"

Diamond::Diamond() : Item(ItemKind::Diamond, "", "", "", 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0) {}
