#pragma once
// Writes a compiled level as the game's level file: "<LEVEL>" alone on the
// first line, then the level's elements and one "<MAP>" block per map, every
// element closed by its own closing tag, one record per line. In each map the
// images come first, then the tile layers and decor, the barriers, hazards
// and exits, then every object a switch or a carrier names, the switches,
// and last the figures that name switches and the pick-ups: nothing is named
// before it is defined.

#include <string>

#include "tools/levelc/LevelModel.h"

namespace levelc {

// Map image ids (the writer's own numbering inside each map block).
namespace map_image {
inline constexpr int kSky = 1;
inline constexpr int kFar = 2;
inline constexpr int kNear = 3;
inline constexpr int kPlatform = 5;
inline constexpr int kCrate = 6;
inline constexpr int kHazard = 8;
// Decor pictures from here, then the hammers' (one for each size and climb),
// then one door animation for each door: the game shares an image's frame
// between all that name it, so each door shows its own lock.
inline constexpr int kFirstDecor = 9;
}  // namespace map_image

std::string writeLevel(const LevelModel& level);

}  // namespace levelc
