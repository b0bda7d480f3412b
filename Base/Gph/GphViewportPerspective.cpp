/*
 * Sets up a perspective projection from a field of view in degrees and derives a visible rectangle
 * from the same angle and the far plane. The projection goes straight to OpenGL, while the bounds
 * are plain arithmetic and work without a window. Changing the angle redoes both.
 */
#include "Base/Gph/GphViewportPerspective.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "Base/App/Log.h"
#include "Base/Gph/GphWindow.h"

GphViewportPerspective::GphViewportPerspective(int x, int y, int width, int height, double nearPlane,
                                               double farPlane, double fieldOfView)
    : GphViewport(x, y, width, height, nearPlane, farPlane), m_fieldOfView(fieldOfView) {
    KM_LOG("Initializing perspective viewport");
    applyProjection();
}

void GphViewportPerspective::applyProjection() {
    if (!GphWindow::hasGL()) {
        return;
    }
    glMatrixMode(GL_PROJECTION);
    // gluPerspective multiplies the current matrix, so without this reset repeated calls would
    // compound.
    glLoadIdentity();
    gluPerspective(m_fieldOfView, m_aspectWidthHeight, m_nearPlane, m_farPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void GphViewportPerspective::updateBounds() {
    double cx = 0.0;
    double cy = 0.0;
    cameraCentre(cx, cy);
    // Half the angle, in radians, gives the half extent at the far plane: 90 degrees and a far
    // plane of 100 give e = 100.
    const double e = std::tan(m_fieldOfView / 180.0 * M_PI / 2.0) * m_farPlane;
    if (m_width > m_height) {
        m_left = cx - e * m_aspectWidthHeight;
        m_right = cx + e * m_aspectWidthHeight;
        m_top = cy + e;
        m_bottom = cy - e;
    } else {
        m_left = cx - e;
        m_right = cx + e;
        m_top = cy + e * m_aspectHeightWidth;
        m_bottom = cy - e * m_aspectHeightWidth;
    }
}

void GphViewportPerspective::setFieldOfView(double degrees) {
    m_fieldOfView = degrees;
    applyProjection();
    updateBounds();
}
