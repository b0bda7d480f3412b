/*
 * Draws a sphere through a GLU quadric and reads and writes its record. render() creates the
 * quadric when it is first needed, keeps it for later draws, and the destructor frees it. Blending
 * and the current alpha are shared with other objects through the window, so render() updates the
 * window's record along with OpenGL.
 */
#include "Base/Gph/GphSphere.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <ostream>

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/TagText.h"

GphSphere::GphSphere() : GphObject(GphTypeSphere) {}

GphSphere::GphSphere(double radius, int slices, int stacks, const ShpCoord* position,
                     GphAnimatedTexture* texture, bool ownsTexture)
    : GphObject(GphTypeSphere, position, texture, ownsTexture),
      m_radius(radius),
      m_slices(slices),
      m_stacks(stacks) {}

// The quadric is left out on purpose: the copy starts with none and makes its own, otherwise two
// destructors would delete the same one.
GphSphere::GphSphere(const GphSphere& other)
    : GphObject(other), m_radius(other.m_radius), m_slices(other.m_slices), m_stacks(other.m_stacks) {}

GphSphere::~GphSphere() {
    if (m_quadric != nullptr) {
        gluDeleteQuadric(m_quadric);
    }
}

int GphSphere::render() {
    GphWindow* window = GphWindow::getInstance();
    // The matrix is loaded last in this chain, so a sphere that is not drawn leaves it untouched.
    if (window == nullptr || !isVisible() || static_cast<double>(m_alpha) < 0.005 || !loadCameraMatrix()) {
        return 0;
    }
    if (m_quadric == nullptr) {
        m_quadric = gluNewQuadric();
        if (m_quadric == nullptr) {
            return 0;
        }
    }
    applyRotations(true);
    if (m_texture != nullptr) {
        window->enableTexturing();
        gluQuadricTexture(m_quadric, GL_TRUE);
        m_texture->bind();
    }
    gluQuadricDrawStyle(m_quadric, GLU_FILL);
    gluQuadricNormals(m_quadric, GLU_SMOOTH);
    gluQuadricOrientation(m_quadric, GLU_OUTSIDE);
    const bool translucent = static_cast<double>(m_alpha) < 0.995;
    if (translucent) {
        window->enableBlending();
    } else {
        window->disableBlending();
    }
    if (m_alpha != window->getCurrentAlpha()) {
        // White leaves a modulated texture's colours unchanged; only the alpha takes effect.
        glColor4f(1.0f, 1.0f, 1.0f, m_alpha);
        window->setCurrentAlpha(m_alpha);
    }
    gluSphere(m_quadric, m_radius, m_slices, m_stacks);
    if (translucent) {
        window->disableBlending();
    }
    return 0;
}

int GphSphere::read(std::istream& in) {
    TagRecord record(in, "</SPHERE>");
    while (record.next()) {
        // The chain stops at the first tag that matches, so unknown() is reached only when none
        // did.
        if (!(record.field("<RADIUS>", m_radius) || subdivisionField(record, "<SLICES>", m_slices) ||
              subdivisionField(record, "<STACKS>", m_stacks) ||
              record.record("<BASE_GRAPHIC>", [this](std::istream& s) { return GphObject::read(s); }))) {
            record.unknown();
        }
    }
    return record.result();
}

int GphSphere::write(std::ostream& out) {
    using TagText::writeLines;
    writeLines(out, "<SPHERE>", "<RADIUS>", m_radius, "</RADIUS>", "<SLICES>", m_slices, "</SLICES>",
               "<STACKS>", m_stacks, "</STACKS>");
    const int result = GphObject::write(out);
    // A failed base part leaves the record without its closing tag and returns its error.
    if (result == 0) {
        writeLines(out, "</SPHERE>");
    }
    return result;
}
