// Bodies come with the class's implementation.
#include "Code/Krel/XRayGlasses.h"

#include "Code/Krel/ItemKind.h"

XRayGlasses::XRayGlasses()
    : Item(ItemKind::XRayGlasses, "", "", "", 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0) {}
