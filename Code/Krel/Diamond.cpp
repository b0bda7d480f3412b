/*
 * Sets up the diamond entirely through the Item constructor, with one picture cell serving as both
 * icon and popup.
 */
#include "Code/Krel/Diamond.h"

#include "Code/Common/PictureCells.h"
#include "Code/Krel/ItemKind.h"

namespace {

constexpr picture_cells::Cell icon = picture_cells::kItemDiamond;
constexpr picture_cells::Cell popup = picture_cells::kItemDiamond;

}  // namespace

// Item takes the height before the width for both cells.
Diamond::Diamond()
    : Item(ItemKind::Diamond, imageFile, imageFile, "victory2.ogg", icon.x, icon.y, icon.height, icon.width,
           popup.x, popup.y, popup.height, popup.width) {}
