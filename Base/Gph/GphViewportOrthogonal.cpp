/*
 * Turns a half size in world units into an OpenGL orthographic projection and the matching visible
 * rectangle. Both methods choose the longer side with the same test, which must stay identical or
 * the bounds would no longer describe what is drawn. The projection is symmetric about the origin;
 * only the bounds add the camera's position.
 */
#include "Base/Gph/GphViewportOrthogonal.h"

#include <GL/gl.h>

#include "Base/Gph/GphWindow.h"

GphViewportOrthogonal::GphViewportOrthogonal(int x, int y, int width, int height, double nearPlane,
                                             double farPlane, double halfSize)
    : GphViewport(x, y, width, height, nearPlane, farPlane), m_halfSize(halfSize) {
    applyProjection();
    updateBounds();
}

void GphViewportOrthogonal::applyProjection() {
    if (!GphWindow::hasGL()) {
        return;
    }
    const double s = m_halfSize;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (m_width > m_height) {
        glOrtho(-s, s, -s * m_aspectHeightWidth, s * m_aspectHeightWidth, m_nearPlane, m_farPlane);
    } else {
        glOrtho(-s * m_aspectWidthHeight, s * m_aspectWidthHeight, -s, s, m_nearPlane, m_farPlane);
    }
    // Leaves the modelview matrix selected and reset, so any transform it held must be loaded
    // again.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void GphViewportOrthogonal::updateBounds() {
    double cx = 0.0;
    double cy = 0.0;
    cameraCentre(cx, cy);
    const double s = m_halfSize;
    // With 800 by 600, s = 400 and the camera at (100, 50), x runs from -300 to 500 and y from
    // -250 to 350.
    if (m_width > m_height) {
        m_left = cx - s;
        m_right = cx + s;
        m_top = cy + s * m_aspectHeightWidth;
        m_bottom = cy - s * m_aspectHeightWidth;
    } else {
        m_left = cx - s * m_aspectWidthHeight;
        m_right = cx + s * m_aspectWidthHeight;
        m_top = cy + s;
        m_bottom = cy - s;
    }
}

double GphViewportOrthogonal::getAspect() const {
    return m_width > m_height ? m_aspectHeightWidth : m_aspectWidthHeight;
}

void GphViewportOrthogonal::setSize(double halfSize) {
    m_halfSize = halfSize;
    applyProjection();
    updateBounds();
}
