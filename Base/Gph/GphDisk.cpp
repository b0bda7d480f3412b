/*
 * Draws a flat ring, or a sector of one, as triangles in the plane z = 0, cut into m_slices steps
 * from the start angle over the sweep. render loads the camera matrix, applies the rotations,
 * refreshes the shared normal if it is marked dirty, sets texture, blending and alpha through the
 * window, and then emits the slices. Angles are stored in degrees and turned into radians where
 * they are used. read and write wrap the base graphic's record with the ring's measures.
 */
#include "Base/Gph/GphDisk.h"

#include <GL/gl.h>

#include <cmath>
#include <ostream>

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphTexture.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/TagText.h"

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

}  // namespace

GphDisk::GphDisk() : GphObject(GphTypeDisk) {}

GphDisk::GphDisk(double outerRadius, double innerRadius, int slices, int loops, double startAngle,
                 double sweepAngle, const ShpCoord* position, GphAnimatedTexture* texture, bool ownsTexture)
    : GphObject(GphTypeDisk, position, texture, ownsTexture),
      m_outerRadius(outerRadius),
      m_innerRadius(innerRadius),
      m_slices(slices),
      m_loops(loops),
      m_startAngle(startAngle),
      m_sweepAngle(sweepAngle) {}

GphDisk::GphDisk(const GphDisk& other)
    : GphObject(other),
      m_outerRadius(other.m_outerRadius),
      m_innerRadius(other.m_innerRadius),
      m_slices(other.m_slices),
      m_loops(other.m_loops),
      m_startAngle(other.m_startAngle),
      m_sweepAngle(other.m_sweepAngle),
      m_normalsDirty(other.m_normalsDirty) {
    for (int i = 0; i < 3; ++i) {
        m_normal[i] = other.m_normal[i];
    }
}

// Finds one normal for the whole flat shape from three of its points: inner edge at the start,
// inner edge one slice on, outer edge at the end. With radii 1 and 2, start 0, sweep 90 and one
// slice these are (1,0), (0,1) and (0,2), so u = (1,-1), v = (0,-1) and the normal is (0,0,-1).
void GphDisk::calcNormals() {
    const double a0 = m_startAngle * kRadiansPerDegree;
    const double a1 = (m_startAngle + m_sweepAngle) * kRadiansPerDegree;
    const double step = m_slices >= 1 ? (a1 - a0) / m_slices : 0.0;
    const double a[3] = {m_innerRadius * std::cos(a0), m_innerRadius * std::sin(a0), 0.0};
    const double b[3] = {m_innerRadius * std::cos(a0 + step), m_innerRadius * std::sin(a0 + step), 0.0};
    const double c[3] = {m_outerRadius * std::cos(a1), m_outerRadius * std::sin(a1), 0.0};
    const float u[3] = {static_cast<float>(a[0] - b[0]), static_cast<float>(a[1] - b[1]),
                        static_cast<float>(a[2] - b[2])};
    const float v[3] = {static_cast<float>(b[0] - c[0]), static_cast<float>(b[1] - c[1]),
                        static_cast<float>(b[2] - c[2])};
    const float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // The points coincide when the inner radius is 0 or there are no slices; dividing by 1 then
    // keeps the normal at zero instead of NaN.
    if (length == 0.0f) {
        length = 1.0f;
    }
    for (int i = 0; i < 3; ++i) {
        m_normal[i] = n[i] / length;
    }
    m_normalsDirty = false;
}

int GphDisk::render() {
    GphWindow* window = GphWindow::getInstance();
    if (window == nullptr || !loadCameraMatrix()) {
        return 0;
    }
    applyRotations(true);
    if (m_normalsDirty) {
        calcNormals();
    }
    const GphTexture* frame = nullptr;
    if (m_texture != nullptr) {
        window->enableTexturing();
        m_texture->bind();
        frame = m_texture->getCurrentTexture();
    }
    // An alpha of 0.99 blends and 0.996 counts as opaque; a texture whose mode is not GL_DECAL
    // blends even at full alpha.
    if (static_cast<double>(m_alpha) < 0.995 || (frame != nullptr && frame->getMode() != GL_DECAL)) {
        window->enableBlending();
    } else {
        window->disableBlending();
    }
    if (m_alpha != window->getCurrentAlpha()) {
        glColor4f(1.0f, 1.0f, 1.0f, m_alpha);
        window->setCurrentAlpha(m_alpha);
    }
    // Must come before the step is computed: a negative slice count with a positive sweep would
    // make the step negative and the loop below endless.
    if (m_slices < 1) {
        return 0;
    }
    const bool textured = m_texture != nullptr;
    const double a0 = m_startAngle * kRadiansPerDegree;
    const double a1 = (m_startAngle + m_sweepAngle) * kRadiansPerDegree;
    const double step = (a1 - a0) / m_slices;
    const float ri = static_cast<float>(m_innerRadius);
    const float ro = static_cast<float>(m_outerRadius);
    auto vertex = [textured](float s, float t, float x, float y) {
        if (textured) {
            // The texture coordinate has to precede the vertex, because glVertex3f takes whatever
            // coordinate is current.
            glTexCoord2f(s, t);
        }
        glVertex3f(x, y, 0.0f);
    };
    glBegin(GL_TRIANGLES);
    // Stopping half a step early absorbs rounding in the repeated addition. Four slices over 360
    // degrees start at 0, 90, 180 and 270; the limit is 315, so a sum slightly under 360 adds no
    // fifth slice. A sweep of zero or less draws nothing.
    for (double t = a0; t < a1 - step / 2.0; t += step) {
        const float c0 = static_cast<float>(std::cos(t));
        const float s0 = static_cast<float>(std::sin(t));
        const float c1 = static_cast<float>(std::cos(t + step));
        const float s1 = static_cast<float>(std::sin(t + step));
        // Inner and outer points at both ends of the segment.
        const float i0x = ri * c0, i0y = ri * s0, i1x = ri * c1, i1y = ri * s1;
        const float o0x = ro * c0, o0y = ro * s0, o1x = ro * c1, o1y = ro * s1;
        // Each slice is two triangles, followed by the same two in reverse order, so the ring
        // shows from both sides under face culling. The texture spans every slice anew: s runs
        // from 1 at its start to 0 at its end, t from 0 on the inner edge to 1 on the outer.
        glNormal3fv(m_normal);
        vertex(1, 0, i0x, i0y);
        vertex(0, 1, o1x, o1y);
        vertex(0, 0, i1x, i1y);
        glNormal3fv(m_normal);
        vertex(1, 0, i0x, i0y);
        vertex(1, 1, o0x, o0y);
        vertex(0, 1, o1x, o1y);
        glNormal3fv(m_normal);
        vertex(1, 0, i0x, i0y);
        vertex(0, 0, i1x, i1y);
        vertex(0, 1, o1x, o1y);
        glNormal3fv(m_normal);
        vertex(1, 0, i0x, i0y);
        vertex(0, 1, o1x, o1y);
        vertex(1, 1, o0x, o0y);
    }
    glEnd();
    return 0;
}

int GphDisk::read(std::istream& in) {
    TagRecord record(in, "</DISK>");
    while (record.next()) {
        if (!(record.field("<OUTER_RADIUS>", m_outerRadius) ||
              record.field("<INNER_RADIUS>", m_innerRadius) ||
              subdivisionField(record, "<SLICES>", m_slices) ||
              subdivisionField(record, "<LOOPS>", m_loops) || record.field("<START_ANGLE>", m_startAngle) ||
              record.field("<SWEEP_ANGLE>", m_sweepAngle) ||
              record.record("<BASE_GRAPHIC>", [this](std::istream& s) { return GphObject::read(s); }))) {
            record.unknown();
        }
    }
    return record.result();
}

int GphDisk::write(std::ostream& out) {
    using TagText::writeLines;
    writeLines(out, "<DISK>", "<OUTER_RADIUS>", m_outerRadius, "</OUTER_RADIUS>", "<INNER_RADIUS>",
               m_innerRadius, "</INNER_RADIUS>", "<SLICES>", m_slices, "</SLICES>", "<LOOPS>", m_loops,
               "</LOOPS>", "<START_ANGLE>", m_startAngle, "</START_ANGLE>", "<SWEEP_ANGLE>", m_sweepAngle,
               "</SWEEP_ANGLE>");
    // The base record goes inside the disk's, and a failure there is returned with the disk's
    // record left unclosed.
    const int result = GphObject::write(out);
    if (result == 0) {
        writeLines(out, "</DISK>");
    }
    return result;
}
