/*
 * Sets up the launcher pick-up with its kind, sound and one atlas cell, which both the icon and
 * the popup use.
 */
#include "Code/Krel/GrenadeLauncher.h"

#include "Code/Common/PictureCells.h"
#include "Code/Krel/ItemKind.h"

namespace {

constexpr picture_cells::Cell icon = picture_cells::kItemGrenadeLauncher;
constexpr picture_cells::Cell popup = picture_cells::kItemGrenadeLauncher;

}  // namespace

GrenadeLauncher::GrenadeLauncher()
    : Item(ItemKind::GrenadeLauncher, imageFile, imageFile, "grenadelauncher.ogg", icon.x, icon.y,
           icon.height, icon.width, popup.x, popup.y, popup.height, popup.width) {}
