/*
 * Draws a two-state box from a normal or lit picture with an optional mark over it, and keeps the
 * checked flag that decides whether the mark shows. Pointer moves choose the box picture through
 * the hover flag. A left-button release or Enter goes through click, which flips the flag and
 * reports it to the parent. The three icons and the click sound belong to the check box, and the
 * icons are not listed as its children.
 */
#include "Base/Ui/UiCheckBox.h"

#include <new>

#include "Base/App/Log.h"
#include "Base/Snd/SndSoundEffect.h"
#include "Base/Ui/UiIcon.h"

namespace {

UiIcon* makeIcon(AppBase* app, std::int32_t id, const std::string& image, double x, double y, double z,
                 double width, double height, bool transparency) {
    auto* icon = new (std::nothrow) UiIcon(app, id, image, x, y, z, width, height, transparency);
    KM_CHECK_NEW(icon);
    return icon;
}

}  // namespace

// With x = 100, width = 200 and height = 20, the mark is centred at 100 - 100 + 10 = 10 and covers
// 0 to 20, the left end of a box that runs from 0 to 200.
UiCheckBox::UiCheckBox(AppBase* app, std::int32_t id, const std::string& normalImage,
                       const std::string& litImage, double x, double y, double z, double width, double height)
    : UiControl(app, id) {
    m_litIcon = makeIcon(app, id, litImage, x, y, z, width, height, false);
    m_normalIcon = makeIcon(app, id, normalImage, x, y, z, width, height, false);
    // A square of the box's height at the box's left end.
    m_checkMarkIcon =
        makeIcon(app, id, "check_mark.pcx", x - width / 2 + height / 2, y, z, height, height, true);
    finish(x, y, z, width, height);
}

UiCheckBox::UiCheckBox(AppBase* app, std::int32_t id, const std::string& normalImage,
                       const std::string& litImage, const std::string& checkMarkImage, double x, double y,
                       double z, double width, double height)
    : UiControl(app, id) {
    m_litIcon = makeIcon(app, id, litImage, x, y, z, width, height, false);
    m_normalIcon = makeIcon(app, id, normalImage, x, y, z, width, height, false);
    // Only the mark is made with transparency, so the box picture can show through around it
    // although both cover the same area.
    m_checkMarkIcon = makeIcon(app, id, checkMarkImage, x, y, z, width, height, true);
    finish(x, y, z, width, height);
}

UiCheckBox::UiCheckBox(AppBase* app, std::int32_t id, const std::string& normalImage,
                       const std::string& litImage, const std::string& checkMarkImage, double cellX,
                       double cellY, double cellWidth, double cellHeight, double x, double y, double z,
                       double width, double height, std::int32_t anchor)
    : UiControl(app, id) {
    setAnchor(anchor);
    // The casts drop any fraction, so a cell coordinate of 31.9 becomes 31.
    const int cx = static_cast<int>(cellX);
    const int cy = static_cast<int>(cellY);
    const int cw = static_cast<int>(cellWidth);
    const int ch = static_cast<int>(cellHeight);
    m_litIcon =
        new (std::nothrow) UiIcon(app, id, litImage, cx, cy, cw, ch, x, y, z, width, height, anchor, true);
    KM_CHECK_NEW(m_litIcon);
    m_normalIcon =
        new (std::nothrow) UiIcon(app, id, normalImage, cx, cy, cw, ch, x, y, z, width, height, anchor, true);
    KM_CHECK_NEW(m_normalIcon);
    m_checkMarkIcon = new (std::nothrow)
        UiIcon(app, id, checkMarkImage, cx, cy, cw, ch, x, y, z, width, height, anchor, true);
    KM_CHECK_NEW(m_checkMarkIcon);
    finish(x, y, z, width, height);
}

// Sets the check box's own box, which the hover test uses. The icons received their size and
// position when they were made.
void UiCheckBox::finish(double x, double y, double z, double width, double height) {
    m_clickSound = SndSoundEffect::create("menu_item_click1.ogg");
    Sprite::setPosition(x, y, z);
    Sprite::setSize(height, width, true);
}

UiCheckBox::~UiCheckBox() {
    SndSoundEffect::release(m_clickSound);
    delete m_checkMarkIcon;
    m_checkMarkIcon = nullptr;
    delete m_normalIcon;
    m_normalIcon = nullptr;
    delete m_litIcon;
    m_litIcon = nullptr;
}

void UiCheckBox::draw() {
    UiIcon* box = isHover() ? m_litIcon : m_normalIcon;
    if (box != nullptr) {
        box->draw();
    }
    if (m_checked && m_checkMarkIcon != nullptr) {
        m_checkMarkIcon->draw();
    }
}

void UiCheckBox::click() {
    if (getParent() == nullptr || !isOnScreen() || !isEnabled()) {
        return;
    }
    restartSound(m_clickSound);
    // The flag flips before the parent is told, so a handler that calls isChecked sees the same
    // value as its argument. Setting the flag through setChecked, check or uncheck plays no sound
    // and sends no report.
    m_checked = !m_checked;
    getParent()->onCheckBoxChanged(getId(), m_checked);
}

void UiCheckBox::onCharDown(char c) {
    // Line feed (10) and carriage return (13) both count as Enter.
    if (c == 10 || c == 13) {
        click();
    }
}

void UiCheckBox::onLeftButtonUp(double x, double y) {
    (void)x;
    (void)y;
    click();
}

void UiCheckBox::onMouseMove(double x, double y) {
    setHover(isOnScreen() && isEnabled() && contains(x, y));
}
