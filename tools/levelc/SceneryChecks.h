#pragma once
// The checks of what a player sees, beside the rules of play that the
// compiler and the reachability check keep:
//
// Errors:
// - head room: a full jump from every place the player can stand (floors,
//   crates, platforms) keeps the hero's head (100 px above the feet) inside
//   the map, or meets a ceiling first; above the map's top the camera, held
//   at the top edge, would show only his feet;
// - cut-scenes: each picture's box (400 x 200) lies inside the view (800 x
//   600) the map starts with, from the player's start or from every door
//   that leads into the map;
// - decor held up as its kind says (LevelPictures.h): standing on ground,
//   hanging from ground above, or lying in front of back wall or ground; on
//   or under another piece only when that one is made to hold;
// - hammers hang from something at their highest (ground, a ledge or a
//   decor piece made to hold just above), and their weight climbs and their
//   chain hangs through open air up to it, never through ground; turrets
//   are fixed to ground, a crate or a piece made to hold on some side.
//
// Warnings (levelc --strict, as the build runs it, fails on them):
// - a decor piece over a door, an exit, a switch or another decor piece, or
//   in the way of a hammer's weight;
// - a door's picture reaching into the ground above it;
// - under the open sky: a building's back wall not standing on ground (or
//   spanning between two walls that do), ground not held from below
//   (standing on ground down to the bottom row, on a building's back wall
//   or on decor made to hold, reaching out two cells at most, or spanning
//   from one such cell to another), a ledge resting on nothing
//   (ground or a crate at an end, a post under it, a wall behind it) or
//   reaching out more than two cells past what holds it, ground or a slope
//   on a building's back wall not drawn as its roof ('-');
// - a pick-up where a figure's body passes along its walk (pick-ups are
//   drawn in front of figures).

#include "tools/levelc/Diagnostics.h"
#include "tools/levelc/LevelModel.h"

namespace levelc {

class Reachability;

void checkScenery(const LevelModel& level, const Reachability& reach, Diagnostics& diagnostics);

}  // namespace levelc
