#include "Code/Krel/Hazard.h"

#include <istream>
#include <string>

#include "Base/App/Log.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Shp/TagText.h"
#include "Code/Common/DrawDepth.h"
#include "Code/Common/Map.h"

namespace {

constexpr double defaultPictureSize = 100.0;

}  // namespace

Hazard::Hazard(Map* map) : m_map(map) {}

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
            int x = 0;
            int y = 0;
            int width = 0;
            int height = 0;
            std::string closing;
            if (TagText::readValues(in, x, y, width, height, closing)) {
                Sprite::setPosition(x, y, DrawDepth::hazards);
                setSize(height, width, true);
                if (m_graphic) {
                    m_graphic->setLength(width);
                    m_graphic->setWidth(height);
                }
            } else {
                record.fail();
            }
        } else if (!record.field("<ROTATION>", m_rotationSpeed)) {
            record.unknown();
        }
    }
    return record.result();
}

int Hazard::attachPicture(int imageId) {
    GphAnimatedTexture* image = m_map != nullptr ? m_map->findImage(imageId) : nullptr;
    if (image == nullptr) {
        KM_LOG("Failed to retrieve animation");
        return -1;
    }
    const ShpCoord origin(0.0, 0.0, DrawDepth::hazards);
    auto graphic = std::make_unique<GphRect>(defaultPictureSize, defaultPictureSize, &origin, image, false);
    graphic->setRotationAxis(0.0, 0.0, 1.0);
    setGraphic(graphic.get());
    m_graphic = std::move(graphic);
    Sprite::setPosition(0.0, 0.0, DrawDepth::hazards);
    setSize(defaultPictureSize, defaultPictureSize, true);
    return 0;
}

void Hazard::update(int /*ms*/, double dt) {
    if (m_graphic && m_rotationSpeed != 0.0f) {
        m_graphic->rotate(m_rotationSpeed * dt);
    }
}
