// Bodies come with the class's implementation.
#include "Code/Krel/Grenade.h"

#include "Code/Krel/ItemKind.h"

Grenade::Grenade() : Item(ItemKind::Grenade, "", "", "", 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0) {}

int Grenade::read(std::istream& /*in*/) {
    return 0;
}

int Grenade::write(std::ostream& /*out*/) {
    return 0;
}
