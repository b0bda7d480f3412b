/*
 * Builds a clickable widget from two or three pictures laid over the same box, one of which is
 * drawn at a time. Pointer moves set the hover flag, and currentIcon turns the hover and enabled
 * states into the picture that draw shows. A left-button release and the Enter character both end
 * in click, which plays a sound and then tells the parent. The button owns its icons and its click
 * sound; the icons are not in its child list, so it draws and deletes them itself.
 */
#include "Base/Ui/UiButton.h"

#include <new>

#include "Base/App/Log.h"
#include "Base/Snd/SndSoundEffect.h"
#include "Base/Ui/UiIcon.h"

namespace {

UiIcon* makeIcon(AppBase* app, std::int32_t id, const std::string& image, double x, double y, double z,
                 double width, double height, bool transparency) {
    // A failed nothrow allocation gives null instead of an exception, so the pointer is checked
    // before it is handed back.
    auto* icon = new (std::nothrow) UiIcon(app, id, image, x, y, z, width, height, transparency);
    KM_CHECK_NEW(icon);
    return icon;
}

UiIcon* makeCellIcon(AppBase* app, std::int32_t id, const std::string& image, int cellX, int cellY,
                     int cellWidth, int cellHeight, double x, double y, double z, double width, double height,
                     std::int32_t anchor, bool transparency) {
    auto* icon = new (std::nothrow) UiIcon(app, id, image, cellX, cellY, cellWidth, cellHeight, x, y, z,
                                           width, height, anchor, transparency);
    KM_CHECK_NEW(icon);
    return icon;
}

}  // namespace

UiButton::UiButton(AppBase* app, std::int32_t id, const std::string& normalImage, const std::string& litImage,
                   double x, double y, double z, double width, double height, bool transparency)
    : UiControl(app, id) {
    m_normalIcon = makeIcon(app, id, normalImage, x, y, z, width, height, transparency);
    m_litIcon = makeIcon(app, id, litImage, x, y, z, width, height, transparency);
    finish(x, y, z, width, height);
}

UiButton::UiButton(AppBase* app, std::int32_t id, const std::string& normalImage, const std::string& litImage,
                   const std::string& disabledImage, double x, double y, double z, double width,
                   double height, bool transparency)
    : UiControl(app, id) {
    m_normalIcon = makeIcon(app, id, normalImage, x, y, z, width, height, transparency);
    m_litIcon = makeIcon(app, id, litImage, x, y, z, width, height, transparency);
    m_disabledIcon = makeIcon(app, id, disabledImage, x, y, z, width, height, transparency);
    finish(x, y, z, width, height);
}

UiButton::UiButton(AppBase* app, std::int32_t id, const std::string& normalImage, const std::string& litImage,
                   const std::string& disabledImage, int normalCellX, int normalCellY, int litCellX,
                   int litCellY, int disabledCellX, int disabledCellY, int cellWidth, int cellHeight,
                   double x, double y, double z, double width, double height, std::int32_t anchor,
                   bool transparency)
    : UiControl(app, id) {
    // The button's own box gets the same anchor as its three icons, so that the hit box and the
    // pictures are placed by one rule.
    setAnchor(anchor);
    m_normalIcon = makeCellIcon(app, id, normalImage, normalCellX, normalCellY, cellWidth, cellHeight, x, y,
                                z, width, height, anchor, transparency);
    m_litIcon = makeCellIcon(app, id, litImage, litCellX, litCellY, cellWidth, cellHeight, x, y, z, width,
                             height, anchor, transparency);
    m_disabledIcon = makeCellIcon(app, id, disabledImage, disabledCellX, disabledCellY, cellWidth, cellHeight,
                                  x, y, z, width, height, anchor, transparency);
    finish(x, y, z, width, height);
}

void UiButton::finish(double x, double y, double z, double width, double height) {
    m_clickSound = SndSoundEffect::create("menu_item_click1.ogg");
    Sprite::setPosition(x, y, z);
    // The base version takes height before width, the reverse of this method's parameters. It is
    // named in full because UiButton::setSize hides it.
    Sprite::setSize(height, width, true);
}

UiButton::~UiButton() {
    SndSoundEffect::release(m_clickSound);
    delete m_disabledIcon;
    m_disabledIcon = nullptr;
    delete m_litIcon;
    m_litIcon = nullptr;
    delete m_normalIcon;
    m_normalIcon = nullptr;
}

// Hover is tested first, so the disabled picture appears only while the hover flag is off. A
// disabled button without such a picture falls back to the normal one.
UiIcon* UiButton::currentIcon() const {
    if (isHover()) {
        return m_litIcon;
    }
    if (!isEnabled() && m_disabledIcon != nullptr) {
        return m_disabledIcon;
    }
    return m_normalIcon;
}

void UiButton::draw() {
    if (!isOnScreen()) {
        return;
    }
    UiIcon* icon = currentIcon();
    if (icon != nullptr) {
        icon->draw();
    }
}

void UiButton::click() {
    if (getParent() == nullptr || !isOnScreen() || !isEnabled()) {
        return;
    }
    restartSound(m_clickSound);
    // This call comes last, so no member of the button is read after the parent's handler has run.
    getParent()->onButtonClicked(getId());
}

void UiButton::onCharDown(char c) {
    if (c == 10 || c == 13) {
        click();
    }
}

void UiButton::onLeftButtonUp(double x, double y) {
    (void)x;
    (void)y;
    // The point is not tested here; the caller must already have picked the button under the
    // pointer, as UiSlideShow does with controlAt.
    click();
}

bool UiButton::hoverTest(double x, double y) {
    return isOnScreen() && isEnabled() && contains(x, y);
}

void UiButton::onMouseMove(double x, double y) {
    setHover(hoverTest(x, y));
}

void UiButton::setSize(double height, double width) {
    for (UiIcon* icon : {m_disabledIcon, m_litIcon, m_normalIcon}) {
        if (icon != nullptr) {
            icon->Sprite::setSize(height, width, true);
        }
    }
}

void UiButton::deleteDisabledIcon() {
    delete m_disabledIcon;
    // Null sends currentIcon back to the normal picture and keeps the destructor from deleting the
    // icon a second time.
    m_disabledIcon = nullptr;
}
