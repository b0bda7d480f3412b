#pragma once
// A textured rectangle fixed to the camera instead of the world: each draw
// places it at the camera's position plus a fixed offset, so it stays on the
// same spot of the screen. Its visibility is its shown flag alone. Without a
// camera (the mode without OpenGL) it stays where it was last put.

#include "Base/Gph/GphRect.h"

class GphBillboard : public GphRect {
public:
    GphBillboard();
    GphBillboard(double offsetX, double offsetY, double length, double width, double distance,
                 GphAnimatedTexture* texture, bool ownsTexture);
    GphBillboard(const GphBillboard& other);
    ~GphBillboard() override = default;

    bool isVisible() override { return m_shown; }
    int render() override;
    // The content of a "<BILLBOARD>" record after its opening tag. The
    // offsets are not part of the record.
    int read(std::istream& in) override;
    int write(std::ostream& out) override;

    void show() { m_shown = true; }
    void hide() { m_shown = false; }
    bool isShown() const { return m_shown; }
    void setOffset(double x, double y) {
        m_offsetX = x;
        m_offsetY = y;
    }
    double getOffsetX() const { return m_offsetX; }
    double getOffsetY() const { return m_offsetY; }
    void setDistance(double distance) { m_distance = distance; }
    double getDistance() const { return m_distance; }

private:
    bool m_shown = true;
    double m_offsetX = 0.0;
    double m_offsetY = 0.0;
    double m_distance = 0.0;
};
