#pragma once
// The castle look: grey ashlar with flagstone caps, tapestries on the inner
// walls, a stormy night over towers and a curtain wall, an oak gate, and the
// castle's decor pieces (torches, banners, armour, windows, portraits...).

#include <string>

#include "tools/datagen/pictures/LookPainters.h"

namespace pictures {

bool paintCastleRole(Canvas& c, const std::string& role, const Palette& p);
bool paintCastleDecor(Canvas& c, const std::string& piece, const Palette& p);

}  // namespace pictures
