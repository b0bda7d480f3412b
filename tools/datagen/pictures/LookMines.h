#pragma once
// The mines: rock galleries shored with timber, lamps on their cables,
// headframes and rock pillars in the dark, rails and carts.

#include <string>

#include "tools/datagen/pictures/LookPainters.h"

namespace pictures {

bool paintMinesRole(Canvas& c, const std::string& role, const Palette& p);
bool paintMinesDecor(Canvas& c, const std::string& piece, const Palette& p);

}  // namespace pictures
