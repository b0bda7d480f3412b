// Bodies come with the class's implementation.
#include "Code/Common/CharacterShape.h"

const CharacterShape* characterShape(int /*type*/) {
    return nullptr;
}
