#pragma once
// What the map's own pieces (doors, hazards, hammers, platforms, obstacles)
// share: the map they belong to, a picture taken from the map's image table,
// the level file's "<LOCATION>" and barrier elements, and the end of their
// saved records (the sprite record, then the piece's closing tag).

#include <iosfwd>
#include <memory>

#include "Base/App/Sprite.h"

class Barrier;
class GphRect;
class Map;
class ShpCoord;
class TagRecord;

class MapPiece : public Sprite {
public:
    ~MapPiece() override;
    MapPiece(const MapPiece&) = delete;
    MapPiece& operator=(const MapPiece&) = delete;

    GphRect* getRect() const { return m_graphic.get(); }

protected:
    // The side of a square picture before the box sizes it.
    static constexpr double squarePictureSide = 100.0;

    // map is not owned.
    explicit MapPiece(Map* map);

    // A picture of that image of the map's table, `length` by `height` at
    // `place`, becomes the sprite's graphic (not rendered, the box
    // untouched); null (logged) when the map has no such image.
    GphRect* makePicture(int imageId, double length, double height, const ShpCoord& place);
    // A square picture at the origin at `depth`, rendered once, and the box
    // the same; -1 (logged) when the map has no such image.
    int attachSquarePicture(int imageId, double depth);
    // When the record stands at "<ID>": its value becomes the sprite's id
    // (the record fails when it is broken), and true.
    bool readIdField(TagRecord& record);
    // The body of a "<LOCATION>" element, x y width height and its closing
    // token, placed with placeBox; -1 (nothing changed) when a value is
    // missing or broken.
    int readLocation(std::istream& in, double depth);
    // The box at (x, y, depth), the picture sized to it.
    void placeBox(int x, int y, int width, int height, double depth);
    // A barrier element after its tag ("<FLOOR>", "<CEILING>", "<WALL>"):
    // the "<BARRIER>" tag, the body and the element's closing token; null
    // (logged) when the block is broken.
    static std::unique_ptr<Barrier> readBarrierElement(std::istream& in);
    // The closing token of a saved record, not compared; -1 (logged) when
    // the stream ends before it.
    static int readEndTag(std::istream& in, const char* endTag);
    // The sprite record and `endTag` ending the line; 0, or -1 when the
    // stream has failed.
    int writeSpriteAndEnd(std::ostream& out, const char* endTag);

    Map* m_map;
    // Its texture belongs to the map.
    std::unique_ptr<GphRect> m_graphic;
};
