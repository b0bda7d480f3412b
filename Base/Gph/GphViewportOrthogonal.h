#pragma once
// Orthographic projection centred on the camera, spanning twice the half size
// on the window's longer side. With 800 by 600 pixels a half size of 400 shows
// 800 by 600 world units, 512 shows 1024 by 768.

#include "Base/Gph/GphViewport.h"

class GphViewportOrthogonal : public GphViewport {
public:
    GphViewportOrthogonal(int x, int y, int width, int height, double nearPlane, double farPlane,
                          double halfSize);
    ~GphViewportOrthogonal() override = default;

    void applyProjection() override;
    void updateBounds() override;
    // Shorter side over longer side (at most 1).
    double getAspect() const override;

    void setSize(double halfSize);
    double getSize() const { return m_halfSize; }

private:
    double m_halfSize = 0.0;
};
