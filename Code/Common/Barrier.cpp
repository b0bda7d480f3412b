#include "Code/Common/Barrier.h"

#include <istream>
#include <ostream>

#include "Base/Shp/TagText.h"

Barrier::Barrier() = default;

void Barrier::move(double dx, double dy) {
    m_left += dx;
    m_right += dx;
    m_top += dy;
    m_bottom += dy;
    m_lastMoveX = dx;
    m_lastMoveY = dy;
}

void Barrier::setLastMove(double dx, double dy) {
    m_lastMoveX = dx;
    m_lastMoveY = dy;
}

double Barrier::surfaceAt(double x) const {
    return m_bottom + m_offset + m_slope * (x - m_left);
}

int Barrier::read(std::istream& in) {
    TagRecord record(in, "</BARRIER>");
    while (record.next()) {
        if (record.is("<EDGES>")) {
            double left = 0.0, right = 0.0, top = 0.0, bottom = 0.0;
            std::string closing;
            if (TagText::readValues(in, left, right, top, bottom, closing)) {
                m_left = left;
                m_right = right;
                m_top = top;
                m_bottom = bottom;
            } else {
                record.fail();
            }
        } else if (record.is("<CONVEYOR>")) {
            bool conveyor = false;
            double speed = 0.0;
            std::string closing;
            if (TagText::readValues(in, conveyor, speed, closing)) {
                m_conveyor = conveyor;
                m_conveyorSpeed = speed;
            } else {
                record.fail();
            }
        } else if (!(record.field("<SLOPE>", m_slope) || record.field("<OFFSET>", m_offset) ||
                     record.field("<SLIPPERY>", m_slippery))) {
            record.unknown();
        }
    }
    return record.result();
}

int Barrier::write(std::ostream& out) {
    TagText::writeLines(out, "<BARRIER>", "<EDGES>", m_left, m_right, m_top, m_bottom, "</EDGES>",
                        "<SLIPPERY>", m_slippery ? 1 : 0, "</SLIPPERY>", "<CONVEYOR>", m_conveyor ? 1 : 0,
                        m_conveyorSpeed, "</CONVEYOR>", "<SLOPE>", m_slope, "</SLOPE>", "<OFFSET>", m_offset,
                        "</OFFSET>", "</BARRIER>");
    return out ? 0 : -1;
}

int Barrier::restoreState(std::istream& in) {
    return read(in);
}

int Barrier::saveState(std::ostream& out) {
    return write(out);
}
