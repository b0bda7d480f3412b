/*
 * Draws a tapered cylinder through a GLU quadric and saves its measures around the base graphic's
 * record. render needs a window and a loaded camera matrix, creates the quadric on first use and
 * keeps it for later draws until the destructor frees it. Texturing and blending are switched
 * through the window, which also remembers the last alpha sent to OpenGL.
 */
#include "Base/Gph/GphCone.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <ostream>

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/TagText.h"

GphCone::GphCone() : GphObject(GphTypeCone) {}

GphCone::GphCone(double innerRadius, double outerRadius, double height, int slices, int stacks,
                 const ShpCoord* position, GphAnimatedTexture* texture, bool ownsTexture)
    : GphObject(GphTypeCone, position, texture, ownsTexture),
      m_innerRadius(innerRadius),
      m_outerRadius(outerRadius),
      m_height(height),
      m_slices(slices),
      m_stacks(stacks) {}

// The quadric is not copied: the new cone starts with null and makes its own, so two destructors
// never delete the same one.
GphCone::GphCone(const GphCone& other)
    : GphObject(other),
      m_innerRadius(other.m_innerRadius),
      m_outerRadius(other.m_outerRadius),
      m_height(other.m_height),
      m_slices(other.m_slices),
      m_stacks(other.m_stacks) {}

GphCone::~GphCone() {
    if (m_quadric != nullptr) {
        gluDeleteQuadric(m_quadric);
    }
}

int GphCone::render() {
    GphWindow* window = GphWindow::getInstance();
    // Returns 0 here as well, so the result does not tell whether anything was drawn.
    if (window == nullptr || !loadCameraMatrix()) {
        return 0;
    }
    if (m_quadric == nullptr) {
        m_quadric = gluNewQuadric();
        if (m_quadric == nullptr) {
            return 0;
        }
    }
    applyRotations(false);
    if (m_texture != nullptr) {
        window->enableTexturing();
        gluQuadricTexture(m_quadric, GL_TRUE);
        m_texture->bind();
    }
    gluQuadricDrawStyle(m_quadric, GLU_FILL);
    gluQuadricNormals(m_quadric, GLU_SMOOTH);
    gluQuadricOrientation(m_quadric, GLU_OUTSIDE);
    static const float kSpecular[4] = {0.4f, 0.4f, 0.4f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, kSpecular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 128.0f);
    const bool translucent = m_alpha < 1.0f;
    if (translucent) {
        window->enableBlending();
        // The colour is sent only when it differs from the alpha the window remembers, and the two
        // must be updated together or later draws would skip a change they need.
        if (m_alpha != window->getCurrentAlpha()) {
            glColor4f(1.0f, 1.0f, 1.0f, m_alpha);
            window->setCurrentAlpha(m_alpha);
        }
    }
    // GLU takes the base radius first, so outerRadius lies at z = 0 and innerRadius at z = height.
    gluCylinder(m_quadric, m_outerRadius, m_innerRadius, m_height, m_slices, m_stacks);
    if (translucent) {
        window->disableBlending();
    }
    window->disableTexturing();
    glFlush();
    return 0;
}

int GphCone::read(std::istream& in) {
    TagRecord record(in, "</CONE>");
    while (record.next()) {
        if (!(record.field("<INNER_RADIUS>", m_innerRadius) ||
              record.field("<OUTER_RADIUS>", m_outerRadius) || record.field("<HEIGHT>", m_height) ||
              subdivisionField(record, "<SLICES>", m_slices) ||
              subdivisionField(record, "<STACKS>", m_stacks) ||
              record.record("<BASE_GRAPHIC>", [this](std::istream& s) { return GphObject::read(s); }))) {
            record.unknown();
        }
    }
    return record.result();
}

int GphCone::write(std::ostream& out) {
    using TagText::writeLines;
    writeLines(out, "<CONE>", "<INNER_RADIUS>", m_innerRadius, "</INNER_RADIUS>", "<OUTER_RADIUS>",
               m_outerRadius, "</OUTER_RADIUS>", "<HEIGHT>", m_height, "</HEIGHT>", "<SLICES>", m_slices,
               "</SLICES>", "<STACKS>", m_stacks, "</STACKS>");
    const int result = GphObject::write(out);
    if (result == 0) {
        writeLines(out, "</CONE>");
    }
    return result;
}
