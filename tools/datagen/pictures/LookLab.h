#pragma once
// The laboratory look ("lab"): the villain's secret laboratory inside the
// mountain. Steel plates and tiled walls, a vast hall behind, tanks, pipes
// and catwalks in the parallax strips, consoles and tanks as decor.

#include <string>

#include "tools/datagen/pictures/LookPainters.h"

namespace pictures {

bool paintLabRole(Canvas& c, const std::string& role, const Palette& p);
bool paintLabDecor(Canvas& c, const std::string& piece, const Palette& p);

}  // namespace pictures
