#pragma once
// A GLU sphere, tested for visibility as a square of half side radius.

#include "Base/Gph/GphObject.h"

struct GLUquadric;

class GphSphere : public GphObject {
public:
    GphSphere();
    GphSphere(double radius, int slices, int stacks, const ShpCoord* position, GphAnimatedTexture* texture,
              bool ownsTexture);
    GphSphere(const GphSphere& other);
    ~GphSphere() override;

    bool isVisible() override { return squareInView(m_radius); }
    int render() override;
    // The content of a "<SPHERE>" record after its opening tag.
    int read(std::istream& in) override;
    int write(std::ostream& out) override;

    void setRadius(double radius) { m_radius = radius; }
    double getRadius() const { return m_radius; }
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
    double m_radius = 0.0;
    int m_slices = 0;
    int m_stacks = 0;
};
