/*
 * Draws a rectangle that follows the camera by rewriting its world position just before each draw
 * and leaving the drawing to GphRect. The saved record wraps the rectangle's own record with the
 * shown flag and the distance.
 */
#include "Base/Gph/GphBillboard.h"

#include <ostream>

#include "Base/Gph/GphCamera.h"
#include "Base/Shp/TagText.h"

GphBillboard::GphBillboard() : GphRect(GphTypeBillboard) {}

// No position is passed on, since render sets it from the camera.
GphBillboard::GphBillboard(double offsetX, double offsetY, double length, double width, double distance,
                           GphAnimatedTexture* texture, bool ownsTexture)
    : GphRect(length, width, nullptr, texture, ownsTexture, GphTypeBillboard),
      m_offsetX(offsetX),
      m_offsetY(offsetY),
      m_distance(distance) {}

GphBillboard::GphBillboard(const GphBillboard& other)
    : GphRect(other),
      m_shown(other.m_shown),
      m_offsetX(other.m_offsetX),
      m_offsetY(other.m_offsetY),
      m_distance(other.m_distance) {}

int GphBillboard::render() {
    if (!m_shown) {
        return 0;
    }
    if (const GphCamera* camera = getCamera()) {
        const ShpCoord* c = camera->getPosition();
        // Written directly: the view extent is of no use to a billboard.
        m_position.set(c->x() + m_offsetX, c->y() + m_offsetY, c->z() + m_distance);
    }
    return GphRect::render();
}

int GphBillboard::read(std::istream& in) {
    TagRecord record(in, "</BILLBOARD>");
    while (record.next()) {
        if (!(record.field("<SHOWN>", m_shown) || record.field("<DISTANCE_FROM_CAMERA>", m_distance) ||
              record.record("<RECT>", [this](std::istream& s) { return GphRect::read(s); }))) {
            record.unknown();
        }
    }
    return record.result();
}

int GphBillboard::write(std::ostream& out) {
    TagText::writeLines(out, "<BILLBOARD>", "<SHOWN>", m_shown ? 1 : 0, "</SHOWN>", "<DISTANCE_FROM_CAMERA>",
                        m_distance, "</DISTANCE_FROM_CAMERA>");
    const int result = GphRect::write(out);
    // The closing tag is left out when the rectangle failed to write.
    if (result == 0) {
        TagText::writeLines(out, "</BILLBOARD>");
    }
    return result;
}
