/*
 * Loads a hazard from its level record and spins its picture. The spin is for the eye only: update
 * turns the graphic and leaves the sprite's position and size alone.
 */
#include "Code/Krel/Hazard.h"

#include <istream>

#include "Base/Gph/GphRect.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Shp/TagText.h"
#include "Code/Common/DrawDepth.h"

Hazard::Hazard(Map* map) : MapPiece(map) {}

Hazard::~Hazard() = default;

int Hazard::readLevel(std::istream& in) {
    TagRecord record(in, "</HAZARD>");
    while (record.next()) {
        int imageId = 0;
        if (record.field("<ANIMATION>", imageId)) {
            if (!record.failed() && attachPicture(imageId) != 0) {
                record.fail();
            }
        } else if (record.is("<LOCATION>")) {
            if (readLocation(in, DrawDepth::hazards) != 0) {
                record.fail();
            }
        } else if (!record.field("<ROTATION>", m_rotationSpeed)) {
            record.unknown();
        }
    }
    return record.result();
}

int Hazard::attachPicture(int imageId) {
    GphRect* picture =
        makePicture(imageId, squarePictureSide, squarePictureSide, ShpCoord(0.0, 0.0, DrawDepth::hazards));
    if (picture == nullptr) {
        return -1;
    }
    picture->setRotationAxis(0.0, 0.0, 1.0);
    // Position and size start afresh with each picture, so a location has to be read after the
    // picture to last.
    Sprite::setPosition(0.0, 0.0, DrawDepth::hazards);
    setSize(squarePictureSide, squarePictureSide, true);
    return 0;
}

void Hazard::update(int /*ms*/, double dt) {
    if (m_graphic && m_rotationSpeed != 0.0f) {
        // At 90 degrees per second, a frame of 0.03 s turns the picture by 2.7 degrees.
        m_graphic->rotate(m_rotationSpeed * dt);
    }
}
