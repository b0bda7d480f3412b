#pragma once
// A look's palette, and the hooks by which a look paints pictures of its own.
// The shared painters of Levels.cpp paint every look from its palette; a look
// with its own backdrop, parallax strips, objects or decor pieces adds a
// Look<Name>.cpp with a LookPainter and one row in Levels.cpp's kOwnPainters.

#include <string>

#include "tools/datagen/pictures/Canvas.h"
#include "tools/datagen/pictures/LevelPictures.h"

namespace pictures {

struct Palette {
    const char* look;
    Rgb stone;   // ground blocks
    Rgb mortar;  // the lines between them
    Rgb cap;     // the walking surface on top of open ground
    Rgb capLight;
    Rgb ice;  // slippery ground
    Rgb frost;
    Rgb brick;  // back walls
    Rgb brickLine;
    Rgb wood;  // ledges, crates, doors
    Rgb woodDark;
    Rgb water;
    Rgb waterLight;
    Rgb skyTop;
    Rgb skyBottom;
    Rgb farShape;   // far silhouettes
    Rgb nearShape;  // near silhouettes
    Rgb windowLight;
};

// A look's own painters. Each paints the named role ("sky", "far", "near",
// "door_locked", ... as in kLookRoles) or decor piece onto a canvas of its
// size and returns false to leave it to the shared painters.
struct LookPainter {
    const char* look;
    bool (*paintRole)(Canvas& c, const std::string& role, const Palette& p);
    bool (*paintDecor)(Canvas& c, const std::string& piece, const Palette& p);
};

// The tile sheets' layout, the same for every look: each look paints its
// tiles, these put them in their cells (LevelPictures.h) and fill the rest.
using GroundTilePainter = void (*)(Canvas& c, int ox, int oy, int mask, bool slippery, const Palette& p);
using BackWallPainter = void (*)(Canvas& c, int ox, int oy, int variant, const Palette& p);
// The back walls of a look's named rooms (kWallSets): paints the variant of
// the set and returns false for a set the look does not have, which then
// gets the look's own wall.
using RoomWallPainter = bool (*)(Canvas& c, int ox, int oy, int variant, int set, const Palette& p);
using EdgeTilePainter = void (*)(Canvas& c, level_pictures::EdgeTile tile, const Palette& p);
// The sheet of the look's ground (floorSet 0) or of one of its rooms: a
// room's sheet has the room's floors (kRoomFloors in Levels.cpp) in place of
// the ground tiles, ice excepted, and the same back walls.
void paintGroundSheetWith(Canvas& c, const Palette& p, GroundTilePainter ground, BackWallPainter wall,
                          RoomWallPainter rooms = nullptr, int floorSet = 0);
// A hammer's picture: the weight, painted by the look onto an 80 x 80
// canvas, at the bottom, and the chain it hangs by up the rest of the
// picture; a level shows as much of the chain as its hammer climbs.
void paintHammerSheet(Canvas& c, void (*weight)(Canvas& c, const Palette& p), const Palette& p);
// One 40 px cell of the iron chain (the decor piece, a hammer's chain) hung
// down the line x from the cell's top edge at `top`.
void paintChainCell(Canvas& c, double x, double top);
// The padlock every look hangs on a locked door: its shackle above `top`,
// its body 14 x 13 px from there down, centred on cx, with a keyhole; the
// body's face is kPadlockSteel.
inline constexpr Rgb kPadlockSteel = {176, 180, 192};
void paintPadlock(Canvas& c, double cx, double top);
// The set whose sheet a role names: 0 for "ground", the room's set for
// "ground_<room>" (roomGroundRole), -1 for any other role.
int groundSheetSet(const std::string& look, const std::string& role);
void paintEdgeSheetWith(Canvas& c, const Palette& p, EdgeTilePainter edge);
// The joints of bricks laid in courses across a tile: courses `height` px
// high, bricks `width` px long, the first course's joints `shift` px in and
// every other course's half a brick further.
void paintBrickJoints(Canvas& c, int ox, int oy, int height, int width, int shift, Rgb joint);

}  // namespace pictures
