#pragma once
// One coloured point at its position; the particle kind that particle system
// records can hold.

#include "Base/Gph/GphObject.h"

class GphPoint : public GphObject {
public:
    GphPoint();
    // A null colour means white.
    GphPoint(const ShpCoord* position, const float* color, GphAnimatedTexture* texture, bool ownsTexture);
    GphPoint(const GphPoint& other);
    ~GphPoint() override = default;

    // The position inside the camera's view, edges included.
    bool isVisible() override;
    int render() override;
    // The content of a "<POINT>" record after its opening tag.
    int read(std::istream& in) override;
    int write(std::ostream& out) override;

    void setColor(float red, float green, float blue);
    // Red, green, blue; null means white.
    void setColor(const float* color);
    const float* getColor() const { return m_color; }

private:
    float m_color[3] = {1.0f, 1.0f, 1.0f};
};
