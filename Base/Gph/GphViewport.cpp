/*
 * Keeps the rectangle, clip planes and aspect ratios that the concrete projections share, plus one
 * camera pointer common to all viewports. The setters store their values first and then call the
 * virtual applyProjection and updateBounds, so the subclass works from the new state. The
 * constructor cannot reach those overrides, because the derived part does not exist yet; each
 * subclass constructor starts its own projection.
 */
#include "Base/Gph/GphViewport.h"

#include <GL/gl.h>

#include <cmath>

#include "Base/App/Log.h"
#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/ShpCoord.h"

namespace {
// Not owned: GphWindow makes and deletes the camera, and clears or replaces this pointer.
GphCamera* g_camera = nullptr;
}

GphViewport::GphViewport(int x, int y, int width, int height, double nearPlane, double farPlane)
    : m_width(width), m_height(height), m_x(x), m_y(y), m_nearPlane(nearPlane), m_farPlane(farPlane) {
    KM_LOG("Initializing base viewport");
    if (GphWindow::hasGL()) {
        glViewport(x, y, width, height);
    }
    // A degenerate rectangle keeps ratios of 0 rather than dividing by zero.
    if (height != 0) {
        // Without the casts, 800 / 600 would be integer division and give 1, not 1.333.
        m_aspectWidthHeight = static_cast<double>(width) / static_cast<double>(height);
    }
    if (width != 0) {
        m_aspectHeightWidth = static_cast<double>(height) / static_cast<double>(width);
    }
}

GphViewport::~GphViewport() = default;

void GphViewport::setCamera(GphCamera* camera) {
    g_camera = camera;
}

GphCamera* GphViewport::getCamera() {
    return g_camera;
}

void GphViewport::setRect(int x, int y, int width, int height) {
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
    applyProjection();
    updateBounds();
}

void GphViewport::getRect(int& x, int& y, int& width, int& height) const {
    x = m_x;
    y = m_y;
    width = m_width;
    height = m_height;
}

void GphViewport::setNear(double nearPlane) {
    m_nearPlane = nearPlane;
    applyProjection();
    updateBounds();
}

void GphViewport::setFar(double farPlane) {
    m_farPlane = farPlane;
    applyProjection();
    updateBounds();
}

void GphViewport::cameraCentre(double& cx, double& cy) {
    cx = 0.0;
    cy = 0.0;
    if (g_camera != nullptr && g_camera->getPosition() != nullptr) {
        cx = std::trunc(g_camera->getPosition()->x());
        cy = std::trunc(g_camera->getPosition()->y());
    }
}
