#pragma once
// The mountain forest: mossy earth and snowy ice, log-cabin walls, a moonlit
// range of peaks behind ridges of pines, and the forest's decor pieces.

#include <string>

#include "tools/datagen/pictures/Canvas.h"
#include "tools/datagen/pictures/LookPainters.h"

namespace pictures {

bool paintForestRole(Canvas& c, const std::string& role, const Palette& p);
bool paintForestDecor(Canvas& c, const std::string& piece, const Palette& p);

}  // namespace pictures
