/*
 * Builds the x-ray glasses item, using one and the same picture cell and image file for both its
 * icon and its popup.
 */
#include "Code/Krel/XRayGlasses.h"

#include "Code/Common/PictureCells.h"
#include "Code/Krel/ItemKind.h"

namespace {

constexpr picture_cells::Cell icon = picture_cells::kItemXRayGlasses;
constexpr picture_cells::Cell popup = picture_cells::kItemXRayGlasses;

}  // namespace

XRayGlasses::XRayGlasses()
    : Item(ItemKind::XRayGlasses, imageFile, imageFile, "xray_on.ogg", icon.x, icon.y, icon.height,
           icon.width, popup.x, popup.y, popup.height, popup.width) {}
