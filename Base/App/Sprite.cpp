/*
 * Keeps a sprite's position, size and anchor and passes them on to an optional graphic, without
 * which drawing and placing do nothing. m_x and m_y are the anchor point, while the graphic is
 * placed by its centre; centreGraphic converts between them and has to run after a change of
 * position, size or anchor. y grows upwards, so the top edge has the larger value. The setters
 * also record a home position, which move leaves alone and resetPosition returns to.
 */
#include "Base/App/Sprite.h"

#include <istream>
#include <ostream>
#include <string>

#include "Base/App/Log.h"
#include "Base/Gph/GphObject.h"
#include "Base/Gph/GphRect.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Shp/TagText.h"

Sprite::Sprite(const Sprite& other) {
    // Derived parts do not exist yet during construction, so the call is tied to this class's own
    // version.
    Sprite::copyFrom(other);
}

Sprite& Sprite::operator=(const Sprite& other) {
    if (this != &other) {
        copyFrom(other);
    }
    return *this;
}

void Sprite::setPosition(double x, double y, double z) {
    m_x = m_homeX = x;
    m_y = m_homeY = y;
    m_z = m_homeZ = z;
    centreGraphic();
}

void Sprite::setPosition(const ShpCoord& position) {
    setPosition(position.x(), position.y(), position.z());
}

void Sprite::draw() {
    if (m_graphic != nullptr) {
        m_graphic->render();
    }
}

// The graphic alone decides; m_visible plays no part here or in draw.
bool Sprite::isOnScreen() {
    return m_graphic != nullptr && m_graphic->isVisible();
}

int Sprite::read(std::istream& in) {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double height = 0.0;
    double width = 0.0;
    int visible = 0;
    // Height comes before width, as in write. write also puts out the opening tag, which the
    // caller must have taken before calling this. On failure here the sprite is unchanged.
    if (!TagText::readValues(in, x, y, z, height, width, visible)) {
        KM_LOG("Failed to read sprite record");
        return -1;
    }
    m_height = height;
    m_width = width;
    m_halfHeight = height / 2.0;
    m_halfWidth = width / 2.0;
    m_visible = visible == 1;
    // Runs after the sizes are set, because centring uses the half sizes. The position read also
    // becomes the home position.
    setPosition(x, y, z);
    // The closing tag is taken as it comes.
    std::string closing;
    if (!TagText::readToken(in, closing)) {
        KM_LOG("Unexpected end of data before </SPRITE>");
        return -1;
    }
    return 0;
}

int Sprite::write(std::ostream& out) {
    // The current position is written, not the home, so a sprite saved after a move has the moved
    // place as its home when read back. The anchor and id are not saved.
    TagText::writeLine(out, "<SPRITE>", m_x, m_y, m_z, m_height, m_width, m_visible ? 1 : 0, "</SPRITE>");
    return out ? 0 : -1;
}

void Sprite::copyFrom(const Sprite& other) {
    if (this == &other) {
        return;
    }
    m_id = other.m_id;
    m_x = other.m_x;
    m_y = other.m_y;
    m_z = other.m_z;
    m_height = other.m_height;
    m_width = other.m_width;
    m_halfHeight = other.m_halfHeight;
    m_halfWidth = other.m_halfWidth;
    m_homeX = other.m_homeX;
    m_homeY = other.m_homeY;
    m_homeZ = other.m_homeZ;
    m_anchor = other.m_anchor;
    m_visible = other.m_visible;
    // The copy gets a graphic of its own; with a shared one, moving either sprite would move the
    // picture of both.
    m_graphic = other.m_graphic != nullptr ? other.m_graphic->clone() : nullptr;
}

// The anchor point stays and the box shifts around it: at x 10 and width 4, the left edge goes
// from 8 when centred to 10 with a top-left anchor.
void Sprite::setAnchor(int anchor) {
    m_anchor = anchor;
    centreGraphic();
}

void Sprite::setX(double x) {
    m_x = m_homeX = x;
    centreGraphic();
}

void Sprite::setY(double y) {
    m_y = m_homeY = y;
    centreGraphic();
}

void Sprite::setZ(double z) {
    m_z = m_homeZ = z;
    centreGraphic();
}

void Sprite::resetPosition() {
    setPosition(m_homeX, m_homeY, m_homeZ);
}

void Sprite::move(double dx, double dy, double dz) {
    m_x += dx;
    m_y += dy;
    m_z += dz;
    if (m_graphic != nullptr) {
        // Shifting by the same amounts keeps the graphic's offset from the anchor point, so no
        // centring is needed.
        m_graphic->move(dx, dy, dz);
    }
}

void Sprite::setSize(double height, double width, bool square) {
    m_height = height;
    m_width = width;
    m_halfHeight = height / 2.0;
    m_halfWidth = width / 2.0;
    if (m_graphic == nullptr) {
        return;
    }
    // Only a GphRect is resized; another kind of graphic is just centred again.
    if (auto* rect = dynamic_cast<GphRect*>(m_graphic)) {
        if (square) {
            // A height of 3 and a width of 5 are drawn as 5 by 5. The sprite's own sizes stay 3
            // and 5, and the edge getters and centring go by those.
            const double side = height > width ? height : width;
            rect->setLength(side);
            rect->setWidth(side);
        } else {
            // The rectangle's length takes the sprite's width, and its width the sprite's height.
            rect->setLength(width);
            rect->setWidth(height);
        }
    }
    centreGraphic();
}

// At x 10 and width 4 the left edge is 10 for the left anchors, 6 for the right ones and 8 for the
// rest, which includes the top and bottom middle.
double Sprite::getLeft() const {
    switch (m_anchor) {
        case SpriteAnchorTopLeft:
        case SpriteAnchorBottomLeft:
        case SpriteAnchorLeftMiddle:
            return m_x;
        case SpriteAnchorBottomRight:
        case SpriteAnchorTopRight:
        case SpriteAnchorRightMiddle:
            return m_x - m_width;
        default:
            return m_x - m_halfWidth;
    }
}

double Sprite::getRight() const {
    switch (m_anchor) {
        case SpriteAnchorTopLeft:
        case SpriteAnchorBottomLeft:
        case SpriteAnchorLeftMiddle:
            return m_x + m_width;
        case SpriteAnchorBottomRight:
        case SpriteAnchorTopRight:
        case SpriteAnchorRightMiddle:
            return m_x;
        default:
            return m_x + m_halfWidth;
    }
}

// At y 10 and height 4 the top is 10 for the top anchors, 14 for the bottom ones and 12 otherwise;
// getBottom is 4 lower in each case.
double Sprite::getTop() const {
    switch (m_anchor) {
        case SpriteAnchorTopLeft:
        case SpriteAnchorTopRight:
        case SpriteAnchorTopMiddle:
            return m_y;
        case SpriteAnchorBottomLeft:
        case SpriteAnchorBottomRight:
        case SpriteAnchorBottomMiddle:
            return m_y + m_height;
        default:
            return m_y + m_halfHeight;
    }
}

double Sprite::getBottom() const {
    switch (m_anchor) {
        case SpriteAnchorTopLeft:
        case SpriteAnchorTopRight:
        case SpriteAnchorTopMiddle:
            return m_y - m_height;
        case SpriteAnchorBottomLeft:
        case SpriteAnchorBottomRight:
        case SpriteAnchorBottomMiddle:
            return m_y;
        default:
            return m_y - m_halfHeight;
    }
}

ShpCoord* Sprite::getGraphicPosition() const {
    return m_graphic != nullptr ? m_graphic->getPosition() : nullptr;
}

GphAnimatedTexture* Sprite::getTexture() const {
    return m_graphic != nullptr ? m_graphic->getTexture() : nullptr;
}

// Without a graphic the value is dropped, not kept for one set later, and getAlpha then answers 1.
void Sprite::setAlpha(float alpha) {
    if (m_graphic != nullptr) {
        m_graphic->setAlpha(alpha);
    }
}

float Sprite::getAlpha() const {
    return m_graphic != nullptr ? m_graphic->getAlpha() : 1.0f;
}

// Moves half a size from the anchor point towards the middle of the box. A top-left anchor at (10,
// 10) with width 4 and height 2 puts the centre at (12, 9).
void Sprite::centreGraphic() {
    if (m_graphic == nullptr) {
        return;
    }
    double x = m_x;
    double y = m_y;
    switch (m_anchor) {
        case SpriteAnchorTopLeft:
            x = m_x + m_halfWidth;
            y = m_y - m_halfHeight;
            break;
        case SpriteAnchorBottomLeft:
            x = m_x + m_halfWidth;
            y = m_y + m_halfHeight;
            break;
        case SpriteAnchorBottomRight:
            x = m_x - m_halfWidth;
            y = m_y + m_halfHeight;
            break;
        case SpriteAnchorTopRight:
            x = m_x - m_halfWidth;
            y = m_y - m_halfHeight;
            break;
        case SpriteAnchorCenter:
            break;
        case SpriteAnchorLeftMiddle:
            x = m_x + m_halfWidth;
            break;
        case SpriteAnchorRightMiddle:
            x = m_x - m_halfWidth;
            break;
        case SpriteAnchorTopMiddle:
            y = m_y - m_halfHeight;
            break;
        case SpriteAnchorBottomMiddle:
            y = m_y + m_halfHeight;
            break;
        // A value outside the known anchors leaves the graphic where it was.
        default:
            return;
    }
    m_graphic->setPosition(ShpCoord(x, y, m_z));
}
