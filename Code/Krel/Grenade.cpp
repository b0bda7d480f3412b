/*
 * Builds the grenade from one atlas cell, which serves both of its pictures, and streams its
 * flight with the item record. write puts the two velocities before that record and read takes
 * them in the same order, so the two must change together.
 */
#include "Code/Krel/Grenade.h"

#include <istream>
#include <ostream>
#include <string>

#include "Base/App/Log.h"
#include "Base/Shp/TagText.h"
#include "Code/Common/PictureCells.h"
#include "Code/Krel/ItemKind.h"

namespace {

constexpr picture_cells::Cell cell = picture_cells::kItemGrenade;

}  // namespace

Grenade::Grenade()
    : Item(ItemKind::Grenade, imageFile, imageFile, "grenade.ogg", cell.x, cell.y, cell.height, cell.width,
           cell.x, cell.y, cell.height, cell.width) {}

int Grenade::write(std::ostream& out) {
    out << "<GRENADE> " << m_velocityX << ' ' << m_velocityY << ' ';
    if (Item::write(out) != 0) {
        return -1;
    }
    out << "</GRENADE>" << std::endl;
    return out ? 0 : -1;
}

int Grenade::read(std::istream& in) {
    double velocityX = 0.0;
    double velocityY = 0.0;
    std::string itemTag;
    if (!TagText::readValues(in, velocityX, velocityY, itemTag)) {
        KM_LOG("Failed to read grenade");
        return -1;
    }
    if (Item::read(in) != 0) {
        return -1;
    }
    std::string closing;
    if (!TagText::readToken(in, closing)) {
        KM_LOG("Unexpected end of data before </GRENADE>");
        return -1;
    }
    // The velocities are taken over last: a record that breaks off earlier leaves the old ones in
    // place.
    m_velocityX = velocityX;
    m_velocityY = velocityY;
    return 0;
}
