// Bodies come with the class's implementation.
#include "Code/Krel/CharacterMakers.h"

#include "Code/Krel/Character.h"

CharacterMaker findCharacterMaker(int /*type*/) {
    return nullptr;
}
