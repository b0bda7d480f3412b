/*
 * Feeds Item the kind, the sound and two cells of one picture file; collecting, fading and saving
 * run in Item unchanged.
 */
#include "Code/Krel/Health.h"

#include "Code/Common/PictureCells.h"
#include "Code/Krel/ItemKind.h"

namespace {

constexpr picture_cells::Cell icon = picture_cells::kItemApple;
constexpr picture_cells::Cell popup = picture_cells::kPopupApple;

}  // namespace

Health::Health()
    : Item(ItemKind::Health, imageFile, imageFile, "apple.ogg", icon.x, icon.y, icon.height, icon.width,
           popup.x, popup.y, popup.height, popup.width) {}
