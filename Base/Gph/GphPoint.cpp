/*
 * Draws a drawable as a single coloured OpenGL point and keeps its colour in a tagged record
 * around the base one. Position, alpha and camera handling come from GphObject: its view extent
 * decides isVisible, and its matrix places the point in render. render does not ask isVisible, so
 * skipping points out of view is up to the caller.
 */
#include "Base/Gph/GphPoint.h"

#include <GL/gl.h>

#include <ostream>
#include <string>

#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/TagText.h"

GphPoint::GphPoint() : GphObject(GphTypePoint) {}

GphPoint::GphPoint(const ShpCoord* position, const float* color, GphAnimatedTexture* texture,
                   bool ownsTexture)
    : GphObject(GphTypePoint, position, texture, ownsTexture) {
    setColor(color);
}

// The base part goes through copyFrom, which takes over the type and shares the texture; only the
// colour is left to copy here.
GphPoint::GphPoint(const GphPoint& other) : GphObject(other) {
    setColor(other.m_color);
}

void GphPoint::setColor(float red, float green, float blue) {
    m_color[0] = red;
    m_color[1] = green;
    m_color[2] = blue;
}

void GphPoint::setColor(const float* color) {
    if (color != nullptr) {
        // Exactly three floats are read; alpha is held separately in the base class.
        setColor(color[0], color[1], color[2]);
    } else {
        setColor(1.0f, 1.0f, 1.0f);
    }
}

bool GphPoint::isVisible() {
    const GphCamera* camera = getCamera();
    if (camera == nullptr) {
        return false;
    }
    const ShpCoord* c = camera->getPosition();
    const double px = m_position.x();
    const double py = m_position.y();
    // Edges count: with the camera at x = 0 and a half extent of 50, a point at x = 50 is visible
    // and one at 51 is not.
    return c->x() - m_halfViewExtentX <= px && px <= c->x() + m_halfViewExtentX &&
           c->y() - m_halfViewExtentY <= py && py <= c->y() + m_halfViewExtentY;
}

int GphPoint::render() {
    GphWindow* window = GphWindow::getInstance();
    if (window == nullptr || !loadCameraMatrix()) {
        return 0;
    }
    const bool translucent = m_alpha < 1.0f;
    if (translucent) {
        window->enableBlending();
    }
    const float alpha = translucent ? m_alpha : 1.0f;
    glColor4f(m_color[0], m_color[1], m_color[2], alpha);
    // The window is told the alpha just given to OpenGL, so its record of the current alpha
    // matches the context.
    window->setCurrentAlpha(alpha);
    glFrontFace(GL_CCW);
    glBegin(GL_POINTS);
    // The matrix already holds the offset from the camera, so the vertex is the origin. Rotations
    // are not applied, as they would leave the origin where it is.
    glVertex3f(0.0f, 0.0f, 0.0f);
    glEnd();
    if (translucent) {
        window->disableBlending();
    }
    glFlush();
    return 0;
}

int GphPoint::read(std::istream& in) {
    TagRecord record(in, "</POINT>");
    while (record.next()) {
        if (record.is("<COLOR>")) {
            float color[3];
            std::string closing;
            // The colour changes only when all three numbers and the closing tag could be read.
            if (TagText::readValues(in, color[0], color[1], color[2], closing)) {
                setColor(color);
            } else {
                record.fail();
            }
        } else if (!record.record("<BASE_GRAPHIC>", [this](std::istream& s) { return GphObject::read(s); })) {
            record.unknown();
        }
    }
    return record.result();
}

int GphPoint::write(std::ostream& out) {
    using TagText::writeLines;
    writeLines(out, "<POINT>", "<COLOR>", m_color[0], m_color[1], m_color[2], "</COLOR>");
    const int result = GphObject::write(out);
    if (result == 0) {
        writeLines(out, "</POINT>");
    }
    return result;
}
