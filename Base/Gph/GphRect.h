#pragma once
// The rectangle that draws almost everything: sprite graphics, tiles,
// widgets, particles. Centred on its position; its length is its extent
// along x, its width its extent along y. With a texture it shows the current
// frame on two triangles, without one it is a flat coloured quad. It tests
// itself against the camera's view before drawing.

#include "Base/Gph/GphObject.h"

class GphRect : public GphObject {
public:
    explicit GphRect(int type = GphTypeRect);
    GphRect(double length, double width, const ShpCoord* position, GphAnimatedTexture* texture,
            bool ownsTexture, int type = GphTypeRect);
    // Copies every field; the texture is shared, not owned.
    GphRect(const GphRect& other);
    ~GphRect() override;

    // Against the camera's view, edges included; without a camera (the mode
    // without OpenGL) against the window; false without either.
    bool isVisible() override;
    // Draws when visible and not nearly transparent (alpha 0.005); a texture
    // without a current frame draws nothing. Always 0.
    int render() override;
    // The content of a "<RECT>" record after its opening tag.
    int read(std::istream& in) override;
    int write(std::ostream& out) override;
    void calcNormals() override;

    void draw() { render(); }

    void setLength(double length) {
        m_length = length;
        m_halfLength = length / 2.0;
    }
    void setWidth(double width) {
        m_width = width;
        m_halfWidth = width / 2.0;
    }
    // Leaves the top `cut` units of the rectangle undrawn, and the same share
    // of its texture: what shows is the lower part of the picture, where it
    // is. 0 (the default) draws all of it; the box is not changed.
    void setTopCut(double cut) { m_topCut = cut; }
    double getTopCut() const { return m_topCut; }
    double getLength() const { return m_length; }
    double getWidth() const { return m_width; }
    double getHalfLength() const { return m_halfLength; }
    double getHalfWidth() const { return m_halfWidth; }

    // All four corners, and the fill colour of the mode without OpenGL.
    void setColor(float red, float green, float blue);
    void setTopLeftColor(float red, float green, float blue) { setCorner(m_topLeftColor, red, green, blue); }
    void setTopRightColor(float red, float green, float blue) {
        setCorner(m_topRightColor, red, green, blue);
    }
    void setBottomLeftColor(float red, float green, float blue) {
        setCorner(m_bottomLeftColor, red, green, blue);
    }
    void setBottomRightColor(float red, float green, float blue) {
        setCorner(m_bottomRightColor, red, green, blue);
    }
    void setAlternateDiagonal(bool alternate) { m_alternateDiagonal = alternate; }
    bool isAlternateDiagonal() const { return m_alternateDiagonal; }
    bool isColorSet() const { return m_colorSet; }
    const float* getTopLeftColor() const { return m_topLeftColor; }
    const float* getTopRightColor() const { return m_topRightColor; }
    const float* getBottomLeftColor() const { return m_bottomLeftColor; }
    const float* getBottomRightColor() const { return m_bottomRightColor; }
    const int* getFillColor() const { return m_fillColor; }
    const float* getNormal() const { return m_normal; }

private:
    static void setCorner(float* corner, float red, float green, float blue) {
        corner[0] = red;
        corner[1] = green;
        corner[2] = blue;
    }
    void renderTextured(float x0, float y0, float x1, float y1, bool lighting);
    void renderUntextured(float x0, float y0, float x1, float y1, bool lighting);
    void renderSurface();

    double m_length = 0.0;
    double m_width = 0.0;
    double m_halfLength = 0.0;
    double m_halfWidth = 0.0;
    double m_topCut = 0.0;
    bool m_alternateDiagonal = false;
    bool m_colorSet = false;
    float m_topLeftColor[3] = {1.0f, 1.0f, 1.0f};
    float m_topRightColor[3] = {1.0f, 1.0f, 1.0f};
    float m_bottomLeftColor[3] = {1.0f, 1.0f, 1.0f};
    float m_bottomRightColor[3] = {1.0f, 1.0f, 1.0f};
    float m_normal[3] = {0.0f, 0.0f, 0.0f};
    int m_fillColor[3] = {255, 255, 255};
    bool m_normalsDirty = true;
};
