// Bodies come with the class's implementation.
#include "Code/Krel/Shoes.h"

#include "Code/Krel/ItemKind.h"

Shoes::Shoes() : Item(ItemKind::Shoes, "", "", "", 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0) {}
