/*
 * Loads, saves and draws a door, which gets its data by two routes. readLevel takes the place and
 * destination first, then tagged fields in any order, one of which attaches the picture. read and
 * write handle the saved form, where the door's own fields are just the locked and open flags
 * beside the sprite record, so the destination and code must already be set from elsewhere. Both
 * routes raise the picture above the box by the same distance.
 */
#include "Code/Krel/Door.h"

#include <istream>
#include <ostream>
#include <string>

#include "Base/App/Log.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Shp/TagText.h"
#include "Code/Common/DrawDepth.h"

namespace {

// The picture is this size whatever the door's box, and stands this far
// above the door's y.
constexpr double pictureLength = 80.0;
constexpr double pictureHeight = 160.0;
constexpr double pictureRise = 110.0;

}  // namespace

Door::Door(Map* map) : MapPiece(map) {}

Door::~Door() = default;

void Door::draw() {
    if (m_graphic) {
        m_graphic->render();
    }
}

int Door::readLevel(std::istream& in) {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    int destinationMap = 0;
    double destinationX = 0.0;
    double destinationY = 0.0;
    // Read into locals first, so a broken line leaves the door's position and destination as they
    // were.
    if (!TagText::readValues(in, x, y, width, height, destinationMap, destinationX, destinationY)) {
        KM_LOG("Failed to read the door's place and destination");
        return -1;
    }
    m_destinationMap = destinationMap;
    m_destinationX = destinationX;
    m_destinationY = destinationY;
    // The position must be set before the tagged fields are read, because attachPicture places the
    // picture from getX and getY.
    Sprite::setPosition(x, y, DrawDepth::doors);
    setSize(height, width, true);

    TagRecord record(in, "</DOOR>");
    while (record.next()) {
        int imageId = 0;
        if (record.field("<ANIMATION>", imageId)) {
            // A tag that matched but whose value could not be read has already failed the record,
            // so no picture is made from it. An image that cannot be made fails the record too.
            if (!record.failed() && attachPicture(imageId) != 0) {
                record.fail();
            }
        } else if (!(readIdField(record) || record.field("<LOCKED>", m_locked) ||
                     record.field("<OPEN>", m_open) || record.field("<CODE>", m_code))) {
            record.unknown();
        }
    }
    return record.result();
}

// The picture is placed from the door's current position: a door at y 200 gets its picture at y
// 310. It does not follow a later move by itself.
int Door::attachPicture(int imageId) {
    GphRect* picture = makePicture(imageId, pictureLength, pictureHeight,
                                   ShpCoord(getX(), getY() + pictureRise, DrawDepth::doors));
    if (picture == nullptr) {
        return -1;
    }
    picture->render();
    return 0;
}

void Door::updateLockFrame() {
    // Does nothing without a picture or texture, so it can be called on a door that has none.
    if (m_graphic && m_graphic->getTexture() != nullptr) {
        m_graphic->getTexture()->setCurrentFrame(m_locked ? 0 : 1);
    }
}

int Door::read(std::istream& in) {
    bool locked = false;
    bool open = false;
    std::string spriteTag;
    // The third value consumes the sprite record's opening token, which is not compared, so that
    // Sprite::read starts after it.
    if (!TagText::readValues(in, locked, open, spriteTag)) {
        KM_LOG("Failed to read door");
        return -1;
    }
    m_locked = locked;
    m_open = open;
    if (Sprite::read(in) != 0) {
        return -1;
    }
    if (m_graphic) {
        // The sprite record centred the picture on the box; it stands above it.
        m_graphic->setPosition(ShpCoord(getX(), getY() + pictureRise, DrawDepth::doors));
        // Relies on m_locked having been restored above, since the frame is chosen from it.
        updateLockFrame();
    }
    return readEndTag(in, "</DOOR>");
}

int Door::write(std::ostream& out) {
    // The flags go out as 1 or 0 whatever the stream's bool format, and the last space separates
    // them from the sprite record.
    out << "<DOOR> " << (m_locked ? 1 : 0) << ' ' << (m_open ? 1 : 0) << ' ';
    return writeSpriteAndEnd(out, "</DOOR>");
}
