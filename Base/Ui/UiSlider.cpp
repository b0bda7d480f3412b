/*
 * Draws a slider as a picture with a filled bar over it and turns a release over the track into a
 * value for the parent. The bar is placed by its centre, so its length and its x change together
 * to keep its left end at the border. setValue goes from a value to the bar and tells nobody;
 * onLeftButtonUp goes from the pointer to the bar and the value, then reports. Both measure
 * against trackWidth(), the box's width less a border on each side.
 */
#include "Base/Ui/UiSlider.h"

#include <new>

#include "Base/App/Log.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Snd/SndSoundEffect.h"
#include "Base/Ui/UiIcon.h"

namespace {
constexpr int kRectType = 6;
}

UiSlider::UiSlider(AppBase* app, std::int32_t id, const std::string& normalImage, const std::string& litImage,
                   const std::string& barImage, double x, double y, double z, double width, double height,
                   double border, std::int32_t value, std::int32_t minimum, std::int32_t maximum)
    : UiControl(app, id), m_border(border), m_minimum(minimum), m_maximum(maximum), m_value(value) {
    if (!litImage.empty()) {
        m_litIcon = new (std::nothrow) UiIcon(app, id, litImage, x, y, z, width, height, false);
        KM_CHECK_NEW(m_litIcon);
    }
    if (!normalImage.empty()) {
        m_normalIcon = new (std::nothrow) UiIcon(app, id, normalImage, x, y, z, width, height, false);
        KM_CHECK_NEW(m_normalIcon);
    }
    GphAnimatedTexture* texture = nullptr;
    if (!barImage.empty()) {
        texture = new (std::nothrow) GphAnimatedTexture(barImage, false, false);
        KM_CHECK_NEW(texture);
    }
    ShpCoord position(x, y, z);
    m_bar = new (std::nothrow)
        GphRect(width - 2 * border, height - 2 * border, &position, texture, true, kRectType);
    KM_CHECK_NEW(m_bar);
    m_clickSound = SndSoundEffect::create("menu_item_click1.ogg");
    Sprite::setPosition(x, y, z);
    // The height comes first here. trackWidth() reads this size, so it has to be set before a
    // value can be turned into a bar length.
    Sprite::setSize(height, width, true);
}

UiSlider::~UiSlider() {
    SndSoundEffect::release(m_clickSound);
    delete m_bar;
    m_bar = nullptr;
    delete m_normalIcon;
    m_normalIcon = nullptr;
    delete m_litIcon;
    m_litIcon = nullptr;
}

double UiSlider::trackWidth() const {
    return getWidth() - 2 * m_border;
}

void UiSlider::setValue(std::int32_t value) {
    m_value = value;
    if (m_value < m_minimum) {
        m_value = m_minimum;
    } else if (m_value > m_maximum) {
        m_value = m_maximum;
    }
    // An empty range shows an empty bar instead of dividing by zero.
    const double range = static_cast<double>(m_maximum) - m_minimum;
    // With a range of 0 to 10 and a track of 200, the value 5 gives a length of 100.
    const double length = range > 0.0 ? m_value * trackWidth() / range : 0.0;
    m_bar->setLength(length);
    // A length of 100 puts the centre 50 past the track's start, so the fill begins exactly at the
    // border.
    m_bar->getPosition()->setX(getLeft() + m_border + length / 2);
}

void UiSlider::setMinimum(std::int32_t value) {
    m_minimum = value;
    if (m_value < m_minimum) {
        setValue(m_minimum);
    }
}

void UiSlider::setMaximum(std::int32_t value) {
    m_maximum = value;
    if (m_value > m_maximum) {
        setValue(m_maximum);
    }
}

void UiSlider::setBarColor(float red, float green, float blue) {
    m_bar->setColor(red, green, blue);
}

void UiSlider::onMouseMove(double x, double y) {
    setHover(isOnScreen() && isEnabled() && contains(x, y));
}

void UiSlider::onLeftButtonUp(double x, double y) {
    (void)y;
    const double start = getLeft() + m_border;
    // Releases on the left or right border are ignored, so d below runs from 0 to the track's
    // width.
    if (x < start || x > getRight() - m_border) {
        return;
    }
    if (getParent() == nullptr || !isOnScreen() || !isEnabled()) {
        return;
    }
    restartSound(m_clickSound);
    const double d = x - start;
    m_bar->getPosition()->setX(start + d / 2);
    m_bar->setLength(d);
    // A track without width (border eating the box) gives no sensible value.
    const double track = trackWidth();
    const double share = track > 0.0 ? d / track : 0.0;
    // The cast drops the fraction: a range of 0 to 10 and a share of 0.59 give 5, while the bar
    // stays where the pointer was.
    m_value = static_cast<std::int32_t>((static_cast<double>(m_maximum) - m_minimum) * share);
    getParent()->onSliderChanged(getId(), m_value);
}

void UiSlider::draw() {
    // A hovered slider without a lit picture falls back to the normal one. The bar comes last so
    // that it lies over either.
    if (isHover() && m_litIcon != nullptr) {
        m_litIcon->draw();
    } else if (m_normalIcon != nullptr) {
        m_normalIcon->draw();
    }
    m_bar->render();
}
