/*
 * Fills an exit's code and box from its record, parsing into locals first so that a failed read
 * leaves the earlier values as they were.
 */
#include "Code/Common/Exit.h"

#include <istream>
#include <string>

#include "Base/Shp/TagText.h"

Exit::Exit() = default;

Exit::~Exit() = default;

int Exit::read(std::istream& in) {
    int code = 0;
    double left = 0.0;
    double right = 0.0;
    double top = 0.0;
    double bottom = 0.0;
    std::string closing;
    if (!TagText::readValues(in, code, left, right, top, bottom, closing)) {
        return -1;
    }
    m_code = code;
    m_left = left;
    m_right = right;
    m_top = top;
    m_bottom = bottom;
    return 0;
}
