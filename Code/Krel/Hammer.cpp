/*
 * Runs a weight through a repeating cycle of fall, one bounce, steady climb and fall again, with y
 * growing upwards. m_rising and m_bounced choose the phase in update, while the visible flag
 * decides only whether a new fall starts from rest. Each vertical step goes to the hammer and its
 * hazard alike, so the distance between them stays as the level set it. draw trims the chain to
 * the current height, and read and write carry the phase, so a saved cycle goes on where it
 * stopped.
 */
#include "Code/Krel/Hammer.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <string>

#include "Base/App/Log.h"
#include "Base/Gph/GphRect.h"
#include "Base/Shp/TagText.h"
#include "Code/Common/DrawDepth.h"
#include "Code/Common/GameConstants.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Hazard.h"

namespace {

constexpr double riseSpeed = GameConstants::slowSpeed;
constexpr double bounceSpeed = GameConstants::walkSpeed;

}  // namespace

Hammer::Hammer(Map* map) : MapPiece(map), m_crashSound("crash.ogg") {
    setVisible(true);
}

Hammer::~Hammer() = default;

int Hammer::readLevel(std::istream& in) {
    TagRecord record(in, "</HAMMER>");
    while (record.next()) {
        int imageId = 0;
        if (record.field("<ANIMATION>", imageId)) {
            // The tag matches even when its number cannot be read, so the failure is asked for
            // before the image is used.
            if (!record.failed() && attachSquarePicture(imageId, DrawDepth::hammers) != 0) {
                record.fail();
            }
        } else if (record.is("<LOCATION>")) {
            int x = 0;
            int y = 0;
            int width = 0;
            int height = 0;
            double top = 0.0;
            double bottom = 0.0;
            std::string closing;
            if (TagText::readValues(in, x, y, width, height, top, bottom, closing)) {
                m_topY = top;
                m_bottomY = bottom;
                placeBox(x, y, width, height, DrawDepth::hammers);
            } else {
                record.fail();
            }
        } else if (record.is("<HAZARD>")) {
            auto hazard = std::make_unique<Hazard>(m_map);
            if (hazard->readLevel(in) != 0) {
                KM_LOG("Failed to read hazard");
                record.fail();
            } else {
                setHazard(std::move(hazard));
            }
        } else if (!readIdField(record)) {
            record.unknown();
        }
    }
    return record.result();
}

void Hammer::setHazard(std::unique_ptr<Hazard> hazard) {
    m_ownedHazard = std::move(hazard);
    m_hazard = m_ownedHazard.get();
}

std::unique_ptr<Hazard> Hammer::takeHazard() {
    // The move empties m_ownedHazard but leaves m_hazard set, so the new owner must keep the
    // hazard alive as long as this hammer is updated or saved.
    return std::move(m_ownedHazard);
}

void Hammer::update(int /*ms*/, double dt) {
    const double y = getY();
    double dy = 0.0;
    // A switched-off hammer rests at its top, but one already falling, bouncing or climbing
    // finishes the cycle first.
    if (m_rising) {
        if (y <= m_topY) {
            dy = riseSpeed * dt;
            if (y + dy >= m_topY) {
                // The last step is cut to end exactly on the top: from 295 with the top at 300, a
                // step of 8 becomes 5.
                dy = m_topY - y;
                m_verticalSpeed = 0.0;
                m_rising = false;
            }
        } else {
            // Above its top (a changed level file): the climb is over.
            m_verticalSpeed = 0.0;
            m_rising = false;
        }
    } else if (m_bounced || (y >= m_bottomY && (isVisible() || m_verticalSpeed < 0.0))) {
        if (m_verticalSpeed > -GameConstants::maxFallSpeed) {
            const double gravity = m_map != nullptr ? m_map->gravity() : 0.0;
            m_verticalSpeed -= gravity * dt;
        }
        dy = m_verticalSpeed * dt;
        if (y + dy <= m_bottomY) {
            // The first arrival throws the weight up again; the second, with m_bounced set, starts
            // the climb.
            dy = m_bottomY - y;
            if (!m_bounced) {
                m_verticalSpeed = bounceSpeed;
                m_bounced = true;
                if (isOnScreen()) {
                    m_crashSound.playAt(getX(), getY());
                }
            } else {
                m_rising = true;
                m_bounced = false;
            }
        }
    }
    move(0.0, dy, 0.0);
    if (m_hazard != nullptr) {
        m_hazard->move(0.0, dy, 0.0);
    }
}

void Hammer::draw() {
    fitChain();
    Sprite::draw();
}

void Hammer::fitChain() {
    GphRect* picture = getRect();
    if (picture == nullptr) {
        return;
    }
    // The rectangle's width is its vertical side and its length the horizontal one, so the
    // difference is the chain above the square weight.
    const double height = picture->getWidth();
    const double chain = height - picture->getLength();
    if (chain <= 0.0) {
        picture->setTopCut(0.0);
        return;
    }
    const double hold = m_bottomY + height / 2.0;
    const double top = getY() + height / 2.0;
    // top - hold is the height above the bottom of the drop. A picture 80 across and 200 tall has
    // 120 of chain: 50 up cuts 50, while 150 up cuts 120 and leaves the weight whole.
    picture->setTopCut(std::min(std::max(top - hold, 0.0), chain));
}

int Hammer::read(std::istream& in) {
    double speed = 0.0;
    bool bounced = false;
    bool rising = false;
    std::string tag;
    if (!TagText::readValues(in, speed, bounced, rising, tag)) {
        KM_LOG("Failed to read hammer");
        return -1;
    }
    m_verticalSpeed = speed;
    m_bounced = bounced;
    m_rising = rising;
    // A hammer without a hazard keeps the record's shape with a blank one.
    Sprite blank;
    Sprite& hazard = m_hazard != nullptr ? *m_hazard : blank;
    // The qualified call reads the bare sprite record, whatever Hazard overrides; the tag read
    // next opens the hammer's own sprite record.
    if (hazard.Sprite::read(in) != 0 || !TagText::readValue(in, tag) || Sprite::read(in) != 0) {
        KM_LOG("Failed to read hammer");
        return -1;
    }
    return readEndTag(in, "</HAMMER>");
}

int Hammer::write(std::ostream& out) {
    out << "<HAMMER> " << m_verticalSpeed << ' ' << (m_bounced ? 1 : 0) << ' ' << (m_rising ? 1 : 0) << ' ';
    Sprite blank;
    Sprite& hazard = m_hazard != nullptr ? *m_hazard : blank;
    const int result = hazard.Sprite::write(out);
    if (result != 0) {
        return result;
    }
    return writeSpriteAndEnd(out, "</HAMMER>");
}
