// Bodies come with the class's implementation.
#include "Code/Krel/GrenadeLauncher.h"

#include "Code/Krel/ItemKind.h"

GrenadeLauncher::GrenadeLauncher()
    : Item(ItemKind::GrenadeLauncher, "", "", "", 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0) {}
