#pragma once
// The z of everything drawn: larger (less negative) is nearer to the viewer.
// Depth testing is off in play, so the map's drawing order decides what
// covers what; these values keep each object's depth consistent with it.

namespace DrawDepth {

inline constexpr double hudFront = -8.0;
inline constexpr double hudBack = -9.0;
inline constexpr double dyingPlayer = -10.0;
inline constexpr double throwMeterFill = -10.0;
inline constexpr double throwMeterFrame = -11.0;
// Hints, cut-scene pictures, the idle picture and reaction pictures.
inline constexpr double hints = -12.0;
inline constexpr double idlePicture = -12.0;
inline constexpr double reactions = -12.0;
// Collected items rising as pop-ups.
inline constexpr double popups = -13.0;
inline constexpr double foregroundSnow = -14.0;
inline constexpr double decorLayer9 = -15.0;
inline constexpr double decorLayer8 = -16.0;
inline constexpr double intermediateSnow = -17.0;
inline constexpr double foregroundObjects = -18.0;
inline constexpr double foregroundTiles = -19.0;
inline constexpr double thrownGrenades = -30.0;
// Items lying in the map (and hints before they are shown).
inline constexpr double items = -40.0;
// The player, enemies, projectiles and sleep pictures.
inline constexpr double actors = -41.0;
inline constexpr double player = -41.0;
inline constexpr double characters = -41.0;
inline constexpr double projectiles = -41.0;
inline constexpr double sleepPictures = -41.0;
// The first sprite of the map's depth-sorted pass; each next one is 1 deeper.
inline constexpr double firstSortedActor = -42.0;
inline constexpr double hazards = -201.0;
inline constexpr double hammers = -202.0;
inline constexpr double platforms = -203.0;
// The Agent and Turret enemies, and every enemy that has fallen asleep.
inline constexpr double fixedFigures = -204.0;
inline constexpr double asleep = -204.0;
inline constexpr double backgroundObjects = -205.0;
inline constexpr double doors = -206.0;
inline constexpr double switches = -207.0;
inline constexpr double edgeTiles = -208.0;
inline constexpr double bridges = -209.0;
inline constexpr double backgroundTiles = -210.0;
inline constexpr double backgroundSnow = -211.0;
inline constexpr double backdrop = -219.0;

// Decor layers 1 (far, -218) to 7 (near, -212) behind the action, and 8 (-16)
// and 9 (-15) in front of it; 0 for any other layer number.
constexpr double decorLayer(int layer) {
    if (layer >= 1 && layer <= 7) {
        return -219.0 + layer;
    }
    if (layer == 8) {
        return decorLayer8;
    }
    if (layer == 9) {
        return decorLayer9;
    }
    return 0.0;
}

}  // namespace DrawDepth
