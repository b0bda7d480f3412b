#pragma once
// A GLU cylinder whose two radii may differ: outerRadius at its base (z = 0),
// innerRadius at its far end (z = height). Tested for visibility as a square
// of half side outerRadius around its position.

#include "Base/Gph/GphObject.h"

struct GLUquadric;

class GphCone : public GphObject {
public:
    GphCone();
    GphCone(double innerRadius, double outerRadius, double height, int slices, int stacks,
            const ShpCoord* position, GphAnimatedTexture* texture, bool ownsTexture);
    GphCone(const GphCone& other);
    ~GphCone() override;

    bool isVisible() override { return squareInView(m_outerRadius); }
    int render() override;
    // The content of a "<CONE>" record after its opening tag.
    int read(std::istream& in) override;
    int write(std::ostream& out) override;

    void setInnerRadius(double radius) { m_innerRadius = radius; }
    double getInnerRadius() const { return m_innerRadius; }
    void setOuterRadius(double radius) { m_outerRadius = radius; }
    double getOuterRadius() const { return m_outerRadius; }
    void setHeight(double height) { m_height = height; }
    double getHeight() const { return m_height; }
    void setSlicesAndStacks(int slices, int stacks) {
        m_slices = slices;
        m_stacks = stacks;
    }
    void getSlicesAndStacks(int& slices, int& stacks) const {
        slices = m_slices;
        stacks = m_stacks;
    }

private:
    GLUquadric* m_quadric = nullptr;  // made at the first draw
    double m_innerRadius = 0.0;
    double m_outerRadius = 0.0;
    double m_height = 0.0;
    int m_slices = 0;
    int m_stacks = 0;
};
