/*
 * Builds the phone item from fixed data: its kind, picture file, sound name and one picture cell
 * serving both icon and popup.
 */
#include "Code/Krel/Phone.h"

#include "Code/Common/PictureCells.h"
#include "Code/Krel/ItemKind.h"

namespace {

constexpr picture_cells::Cell icon = picture_cells::kItemPhone;
constexpr picture_cells::Cell popup = picture_cells::kItemPhone;

}  // namespace

Phone::Phone()
    : Item(ItemKind::Phone, imageFile, imageFile, "robot_off.ogg", icon.x, icon.y, icon.height, icon.width,
           popup.x, popup.y, popup.height, popup.width) {}
