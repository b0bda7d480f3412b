/*
 * Gives a pick-up two pictures, an icon that lies in the map and a popup that rises and fades once
 * it is collected. The sprite's current graphic tells which of the two is in use, and update and
 * draw go by that rather than by the collected flag. setCollected swaps the pictures, update then
 * lowers the alpha until the popup is gone, and a collected item read from a save skips straight
 * to that end.
 */
#include "Code/Krel/Item.h"

#include <istream>
#include <ostream>
#include <string>

#include "Base/App/Log.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphTexture.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Shp/TagText.h"
#include "Code/Common/DrawDepth.h"
#include "Code/Common/GameConstants.h"

namespace {

// OpenGL's GL_NEAREST: pick-up pictures are sampled without smoothing.
constexpr unsigned nearestPixels = 0x2600;
// The picture size of an item made from whole images.
constexpr double wholeImageSize = 40.0;

std::unique_ptr<GphAnimatedTexture> cutCell(const std::string& file, double x, double y, double height,
                                            double width) {
    // Cells come as height then width, but the texture takes width first; fractions of a pixel are
    // dropped.
    auto texture =
        std::make_unique<GphAnimatedTexture>(file, true, static_cast<int>(x), static_cast<int>(y),
                                             static_cast<int>(width), static_cast<int>(height), false);
    if (GphTexture* frame = texture->getCurrentTexture()) {
        frame->setMinFilter(nearestPixels);
        frame->setMagFilter(nearestPixels);
    }
    return texture;
}

std::unique_ptr<GphRect> makeRect(double length, double width, double depth, GphAnimatedTexture* texture) {
    const ShpCoord origin(0.0, 0.0, depth);
    return std::make_unique<GphRect>(length, width, &origin, texture, false);
}

}  // namespace

Item::Item(int kind, const std::string& iconFile, const std::string& popupFile, const std::string& soundFile,
           double iconX, double iconY, double iconHeight, double iconWidth, double popupX, double popupY,
           double popupHeight, double popupWidth)
    : m_kind(kind), m_popupHeight(popupHeight), m_popupWidth(popupWidth) {
    m_iconTexture = cutCell(iconFile, iconX, iconY, iconHeight, iconWidth);
    // The rectangle's length is the horizontal side, so the width goes first here, while setSize
    // below takes the height first.
    m_icon = makeRect(iconWidth, iconHeight, DrawDepth::items, m_iconTexture.get());
    setGraphic(m_icon.get());
    m_popupTexture = cutCell(popupFile, popupX, popupY, popupHeight, popupWidth);
    m_popup = makeRect(popupWidth, popupHeight, DrawDepth::popups, m_popupTexture.get());
    Sprite::setPosition(0.0, 0.0, DrawDepth::items);
    setSize(iconHeight, iconWidth, true);
    m_sound = SndEffectHandle(soundFile);
}

Item::Item(int kind, const std::string& iconFile, const std::string& popupFile, const std::string& soundFile)
    : m_kind(kind), m_popupHeight(wholeImageSize), m_popupWidth(wholeImageSize) {
    m_iconTexture = std::make_unique<GphAnimatedTexture>(iconFile, true, false);
    m_icon = makeRect(wholeImageSize, wholeImageSize, DrawDepth::items, m_iconTexture.get());
    setGraphic(m_icon.get());
    m_popupTexture = std::make_unique<GphAnimatedTexture>(popupFile, true, false);
    m_popup = makeRect(wholeImageSize, wholeImageSize, DrawDepth::popups, m_popupTexture.get());
    Sprite::setPosition(0.0, 0.0, DrawDepth::items);
    setSize(wholeImageSize, wholeImageSize, true);
    m_sound = SndEffectHandle(soundFile);
}

Item::~Item() = default;

bool Item::isShowingPopup() const {
    return getGraphic() == m_popup.get();
}

void Item::setCollected(bool collected, bool playSound) {
    m_collected = collected;
    // Clearing the flag changes nothing else: a popup already showing stays the current graphic.
    if (!collected) {
        return;
    }
    // The popup starts where the icon lies. That position carries the icon's depth, so setZ must
    // follow setPosition to bring the popup to its own layer.
    const ShpCoord iconAt = *m_icon->getPosition();
    setGraphic(m_popup.get());
    setSize(m_popupHeight, m_popupWidth, true);
    m_popup->setPosition(iconAt);
    setZ(DrawDepth::popups);
    if (playSound) {
        m_sound.playAt(getX(), getY());
    }
}

void Item::setPopupAlpha(float alpha) {
    // Zero and below are all stored as -1, the mark of a popup that has faded, while the picture
    // itself gets a plain 0.
    if (alpha <= 0.0f) {
        m_popupAlpha = -1.0f;
        m_popup->setAlpha(0.0f);
    } else {
        m_popupAlpha = alpha;
        m_popup->setAlpha(alpha);
    }
}

void Item::update(double seconds) {
    if (!isShowingPopup()) {
        return;
    }
    // A faded popup also stops rising, since this returns before the move.
    if (m_popupAlpha <= 0.0f) {
        setPopupAlpha(-1.0f);
        return;
    }
    const float alpha = m_popupAlpha - static_cast<float>(GameConstants::fadeRate * seconds);
    // An alpha of 0.02 less a step of 0.05 would be -0.03 and becomes -1, which ends the fade.
    setPopupAlpha(alpha < 0.0f ? -1.0f : alpha);
    move(0.0, GameConstants::riseSpeed * seconds, 0.0);
}

void Item::draw() {
    // The alpha concerns the popup alone; an icon is drawn whatever its value.
    if (isShowingPopup() && m_popupAlpha <= 0.0f) {
        return;
    }
    Sprite::draw();
}

int Item::write(std::ostream& out) {
    out << "<ITEM> " << (m_collected ? 1 : 0) << ' ' << m_popupAlpha << ' ';
    if (Sprite::write(out) != 0) {
        return -1;
    }
    out << "</ITEM>" << std::endl;
    return out ? 0 : -1;
}

int Item::read(std::istream& in) {
    bool collected = false;
    float alpha = 1.0f;
    std::string spriteTag;
    // The third value takes the sprite record's opening tag, so Sprite::read starts at its fields.
    if (!TagText::readValues(in, collected, alpha, spriteTag)) {
        KM_LOG("Failed to read item");
        return -1;
    }
    if (Sprite::read(in) != 0) {
        return -1;
    }
    std::string closing;
    if (!TagText::readToken(in, closing)) {
        KM_LOG("Unexpected end of data before </ITEM>");
        return -1;
    }
    // The flag and alpha change only after the whole record has been read; the sprite's own fields
    // are set by then. A collected item comes back silent and with its popup already faded,
    // whatever alpha was saved.
    if (collected) {
        setCollected(true, false);
        setPopupAlpha(-1.0f);
    } else {
        m_collected = false;
        setPopupAlpha(alpha);
    }
    return 0;
}
