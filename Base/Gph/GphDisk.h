#pragma once
// A flat ring, or part of one, drawn as triangles in the plane z = 0: from
// startAngle (degrees, counter-clockwise from +x) over sweepAngle, in
// `slices` segments between innerRadius and outerRadius. Each segment is
// sent with both windings so the ring shows from both sides. `loops` is kept
// and saved but the ring is always one band.

#include "Base/Gph/GphObject.h"

class GphDisk : public GphObject {
public:
    GphDisk();
    GphDisk(double outerRadius, double innerRadius, int slices, int loops, double startAngle,
            double sweepAngle, const ShpCoord* position, GphAnimatedTexture* texture, bool ownsTexture);
    GphDisk(const GphDisk& other);
    ~GphDisk() override = default;

    bool isVisible() override { return squareInView(m_outerRadius); }
    int render() override;
    // The content of a "<DISK>" record after its opening tag.
    int read(std::istream& in) override;
    int write(std::ostream& out) override;
    void calcNormals() override;

    void setOuterRadius(double radius) { m_outerRadius = radius; }
    double getOuterRadius() const { return m_outerRadius; }
    void setInnerRadius(double radius) { m_innerRadius = radius; }
    double getInnerRadius() const { return m_innerRadius; }
    void setSlices(int slices) { m_slices = slices; }
    int getSlices() const { return m_slices; }
    void setLoops(int loops) { m_loops = loops; }
    int getLoops() const { return m_loops; }
    void setStartAngle(double degrees) { m_startAngle = degrees; }
    double getStartAngle() const { return m_startAngle; }
    void setSweepAngle(double degrees) { m_sweepAngle = degrees; }
    double getSweepAngle() const { return m_sweepAngle; }
    const float* getNormal() const { return m_normal; }

private:
    double m_outerRadius = 0.0;
    double m_innerRadius = 0.0;
    int m_slices = 0;
    int m_loops = 0;
    double m_startAngle = 0.0;
    double m_sweepAngle = 0.0;
    float m_normal[3] = {0.0f, 0.0f, 0.0f};
    bool m_normalsDirty = true;
};
