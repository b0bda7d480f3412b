#pragma once
// Perspective projection (gluPerspective); the bounds are those of the far
// plane around the camera. Bounds stay 0 until the camera first moves.

#include "Base/Gph/GphViewport.h"

class GphViewportPerspective : public GphViewport {
public:
    GphViewportPerspective(int x, int y, int width, int height, double nearPlane, double farPlane,
                           double fieldOfView);
    ~GphViewportPerspective() override = default;

    void applyProjection() override;
    void updateBounds() override;
    double getAspect() const override { return m_aspectWidthHeight; }

    void setFieldOfView(double degrees);
    double getFieldOfView() const { return m_fieldOfView; }

private:
    double m_fieldOfView = 0.0;
};
