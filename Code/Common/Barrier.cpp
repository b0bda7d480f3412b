/*
 * Keeps a box as a corner and a size, tests whether feet are on it, and reads and writes it as
 * tagged text. move records its step, which holdsFeet uses to look at the previous place as well.
 * That step is not part of the saved text, so a newly built barrier that is read back is tested
 * only where it stands.
 */
#include "Code/Common/Barrier.h"

#include <istream>
#include <ostream>

#include "Base/Shp/TagText.h"

Barrier::Barrier() = default;

void Barrier::move(double dx, double dy) {
    m_x += dx;
    m_y += dy;
    m_lastMoveX = dx;
    m_lastMoveY = dy;
}

void Barrier::setLeft(double value) {
    // The right edge depends on m_x, so it is taken before m_x changes: a box from 2 to 10 with
    // its left set to 4 gets width 6. setBottom does the same with the top.
    const double r = right();
    m_x = value;
    m_width = r - value;
}

void Barrier::setBottom(double value) {
    const double t = top();
    m_y = value;
    m_height = t - value;
}

bool Barrier::holdsFeet(double x, double y) const {
    auto within = [&](double left, double bottom) {
        return left <= x && x <= left + m_width && bottom <= y && y <= bottom + m_height + kFeetTolerance;
    };
    // A floor from 0 to 10 moved down by 3 now ends at 7. Feet still at 10 fail the first test but
    // pass the second, made against the old box.
    return within(m_x, m_y) || ((m_lastMoveX != 0.0 || m_lastMoveY != 0.0) &&
                                within(m_x - m_lastMoveX, m_y - m_lastMoveY));
}

void Barrier::setLastMove(double dx, double dy) {
    m_lastMoveX = dx;
    m_lastMoveY = dy;
}

double Barrier::surfaceAt(double x) const {
    // Left 2, bottom 0, offset 5 and slope 0.5 give 7 at x 6. x is not limited to the box's ends.
    return m_y + m_offset + m_slope * (x - m_x);
}

int Barrier::read(std::istream& in) {
    TagRecord record(in, "</BARRIER>");
    while (record.next()) {
        if (record.is("<EDGES>")) {
            // The values go into locals first, so a failed read leaves the box as it was. Elements
            // absent from the block also keep their present values.
            double left = 0.0, right = 0.0, top = 0.0, bottom = 0.0;
            std::string closing;
            if (TagText::readValues(in, left, right, top, bottom, closing)) {
                m_x = left;
                m_y = bottom;
                m_width = right - left;
                m_height = top - bottom;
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
    TagText::writeLines(out, "<BARRIER>", "<EDGES>", left(), right(), top(), bottom(), "</EDGES>",
                        "<SLIPPERY>", m_slippery ? 1 : 0, "</SLIPPERY>", "<CONVEYOR>", m_conveyor ? 1 : 0,
                        m_conveyorSpeed, "</CONVEYOR>", "<SLOPE>", m_slope, "</SLOPE>", "<OFFSET>", m_offset,
                        "</OFFSET>", "</BARRIER>");
    // A stream stays failed once a write fails, so one test at the end covers the whole block.
    return out ? 0 : -1;
}

int Barrier::restoreState(std::istream& in) {
    return read(in);
}

int Barrier::saveState(std::ostream& out) {
    return write(out);
}
