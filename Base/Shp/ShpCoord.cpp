/*
 * Gives a point its distance to another and its text form; reading leaves a coordinate whose tag
 * is absent at its earlier value.
 */
#include "Base/Shp/ShpCoord.h"

#include <cmath>

#include "Base/Shp/TagText.h"

double ShpCoord::distance(const ShpCoord& other) const {
    const double dx = m_x - other.m_x;
    const double dy = m_y - other.m_y;
    const double dz = m_z - other.m_z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

int ShpCoord::read(std::istream& in) {
    TagRecord record(in, "</COORD>");
    while (record.next()) {
        if (!(record.field("<X>", m_x) || record.field("<Y>", m_y) || record.field("<Z>", m_z))) {
            record.unknown();
        }
    }
    return record.result();
}

int ShpCoord::write(std::ostream& out) const {
    // The digits written follow the stream's precision: at the default of six, 1234.5678 is saved
    // as 1234.57.
    TagText::writeLines(out, "<COORD>", "<X>", m_x, "</X>", "<Y>", m_y, "</Y>", "<Z>", m_z, "</Z>",
                        "</COORD>");
    return 0;
}
