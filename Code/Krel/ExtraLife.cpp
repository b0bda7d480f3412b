/*
 * One constructor hands Item the kind, pictures, sound and two cells, each as x, y, height, width;
 * the class adds no behaviour.
 */
#include "Code/Krel/ExtraLife.h"

#include "Code/Common/PictureCells.h"
#include "Code/Krel/ItemKind.h"

namespace {

constexpr picture_cells::Cell icon = picture_cells::kItemExtraLife;
constexpr picture_cells::Cell popup = picture_cells::kItemExtraLifePopup;

}  // namespace

ExtraLife::ExtraLife()
    : Item(ItemKind::ExtraLife, imageFile, imageFile, "victory.ogg", icon.x, icon.y, icon.height, icon.width,
           popup.x, popup.y, popup.height, popup.width) {}
