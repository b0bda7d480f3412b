/*
 * Loads an image, or one cell of it, into a texture, puts that on a rectangle and hands the
 * rectangle to the sprite, whose inherited draw then shows it. Both constructors must create the
 * texture before calling attachPicture, which passes m_texture on to the rectangle.
 */
#include "Base/Ui/UiIcon.h"

#include <new>

#include "Base/App/Log.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Base/Shp/ShpCoord.h"

namespace {
constexpr int kRectType = 6;
}

UiIcon::UiIcon(AppBase* app, std::int32_t id, const std::string& image, double x, double y, double z,
               double width, double height, bool transparency)
    : UiControl(app, id) {
    Sprite::setPosition(x, y, z);
    Sprite::setSize(height, width, true);
    m_texture = new (std::nothrow) GphAnimatedTexture(image, transparency, false);
    KM_CHECK_NEW(m_texture);
    attachPicture(x, y, z, width, height);
}

UiIcon::UiIcon(AppBase* app, std::int32_t id, const std::string& image, int cellX, int cellY, int cellWidth,
               int cellHeight, double x, double y, double z, double width, double height, std::int32_t anchor,
               bool transparency)
    : UiControl(app, id) {
    setAnchor(anchor);
    Sprite::setSize(height, width, true);
    m_texture = new (std::nothrow)
        GphAnimatedTexture(image, transparency, cellX, cellY, cellWidth, cellHeight, false);
    KM_CHECK_NEW(m_texture);
    attachPicture(x, y, z, width, height);
    Sprite::setPosition(x, y, z);
}

void UiIcon::attachPicture(double x, double y, double z, double width, double height) {
    ShpCoord position(x, y, z);
    m_picture = new (std::nothrow) GphRect(width, height, &position, m_texture, true, kRectType);
    KM_CHECK_NEW(m_picture);
    setGraphic(m_picture);
}

UiIcon::~UiIcon() {
    // The sprite must let go of the rectangle before it is deleted, or it would keep a dangling
    // graphic pointer. The texture goes with the rectangle, so m_texture is only cleared and not
    // deleted.
    setGraphic(nullptr);
    delete m_picture;  // deletes the texture it owns
    m_picture = nullptr;
    m_texture = nullptr;
}
