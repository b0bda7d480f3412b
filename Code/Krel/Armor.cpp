/*
 * Builds an item whose icon and popup use the same picture file and the same cell, with height
 * passed before width.
 */
#include "Code/Krel/Armor.h"

#include "Code/Common/PictureCells.h"
#include "Code/Krel/ItemKind.h"

namespace {

constexpr picture_cells::Cell icon = picture_cells::kItemArmor;
constexpr picture_cells::Cell popup = picture_cells::kItemArmor;

}  // namespace

Armor::Armor()
    : Item(ItemKind::Armor, imageFile, imageFile, "xray_on.ogg", icon.x, icon.y, icon.height, icon.width,
           popup.x, popup.y, popup.height, popup.width) {}
