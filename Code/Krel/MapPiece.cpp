/*
 * Gives a map piece its picture, keeps picture and box at the same size, and handles the parts of
 * the records that the pieces share. A level record attaches a square picture first and then sizes
 * it through placeBox.
 */
#include "Code/Krel/MapPiece.h"

#include <istream>
#include <ostream>
#include <string>

#include "Base/App/Log.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Shp/TagText.h"
#include "Code/Common/Barrier.h"
#include "Code/Common/Map.h"

MapPiece::MapPiece(Map* map) : m_map(map) {}

MapPiece::~MapPiece() = default;

GphRect* MapPiece::makePicture(int imageId, double length, double height, const ShpCoord& place) {
    GphAnimatedTexture* image = m_map != nullptr ? m_map->findImage(imageId) : nullptr;
    if (image == nullptr) {
        KM_LOG("Failed to retrieve animation");
        return nullptr;
    }
    auto graphic = std::make_unique<GphRect>(length, height, &place, image, false);
    // The sprite is pointed at the new picture before the assignment below deletes an earlier one.
    setGraphic(graphic.get());
    m_graphic = std::move(graphic);
    return m_graphic.get();
}

int MapPiece::attachSquarePicture(int imageId, double depth) {
    GphRect* picture = makePicture(imageId, squarePictureSide, squarePictureSide, ShpCoord(0.0, 0.0, depth));
    if (picture == nullptr) {
        return -1;
    }
    picture->render();
    // This resets the box to the origin with side 100, so a location read before the picture would
    // be lost.
    Sprite::setPosition(0.0, 0.0, depth);
    setSize(squarePictureSide, squarePictureSide, true);
    return 0;
}

bool MapPiece::readIdField(TagRecord& record) {
    int id = 0;
    if (!record.field("<ID>", id)) {
        return false;
    }
    // The tag matched even when its value is broken, so the old id stays in that case.
    if (!record.failed()) {
        setId(id);
    }
    return true;
}

int MapPiece::readLocation(std::istream& in, double depth) {
    std::string closing;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    if (!TagText::readValues(in, x, y, width, height, closing)) {
        return -1;
    }
    placeBox(x, y, width, height, depth);
    return 0;
}

void MapPiece::placeBox(int x, int y, int width, int height, double depth) {
    Sprite::setPosition(x, y, depth);
    // The sprite takes height first, the picture its horizontal length: 64 wide by 32 high gives
    // setSize(32, 64), setLength(64) and setWidth(32).
    setSize(height, width, true);
    if (m_graphic) {
        m_graphic->setLength(width);
        m_graphic->setWidth(height);
    }
}

std::unique_ptr<Barrier> MapPiece::readBarrierElement(std::istream& in) {
    std::string barrierTag;
    auto barrier = std::make_unique<Barrier>();
    std::string closing;
    // The operands run left to right, which is the order of the tokens in the stream.
    if (!TagText::readValue(in, barrierTag) || barrier->read(in) != 0 || !TagText::readValue(in, closing)) {
        KM_LOG("Failed to read barrier");
        return nullptr;
    }
    return barrier;
}

int MapPiece::readEndTag(std::istream& in, const char* endTag) {
    std::string closing;
    if (!TagText::readToken(in, closing)) {
        KM_LOG("Unexpected end of data before ", endTag);
        return -1;
    }
    return 0;
}

int MapPiece::writeSpriteAndEnd(std::ostream& out, const char* endTag) {
    const int result = Sprite::write(out);
    if (result != 0) {
        return result;
    }
    // The flush comes before the stream is tested, so a write that fails there is reported too.
    out << endTag << std::endl;
    return out ? 0 : -1;
}
