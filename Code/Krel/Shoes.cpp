/*
 * Builds the shoes by handing Item their kind, sound and pictures, with one cell serving as both
 * icon and popup.
 */
#include "Code/Krel/Shoes.h"

#include "Code/Common/PictureCells.h"
#include "Code/Krel/ItemKind.h"

namespace {

constexpr picture_cells::Cell icon = picture_cells::kItemShoes;
constexpr picture_cells::Cell popup = picture_cells::kItemShoes;

}  // namespace

Shoes::Shoes()
    : Item(ItemKind::Shoes, imageFile, imageFile, "xray_on.ogg", icon.x, icon.y, icon.height, icon.width,
           popup.x, popup.y, popup.height, popup.width) {}
