#pragma once
// The positioned box every game object and every widget derives from: an
// id, a position naming one point of an axis-aligned box (chosen by the
// anchor), the box size, a home position, a visible flag and an attached
// graphic, which the sprite keeps centred on its box but does not own.
// Saved as the innermost "<SPRITE>" record of every saved object:
//   <SPRITE> x y z height width visible </SPRITE>
//
// A subclass that overrides setPosition(x, y, z) to move its parts along
// adds `using Sprite::setPosition;` to keep the ShpCoord form visible.

#include <iosfwd>

class GphAnimatedTexture;
class GphObject;
class ShpCoord;

// Which point of the box a sprite's (x, y) names; y grows upward.
enum SpriteAnchor : int {
    SpriteAnchorTopLeft = 0,
    SpriteAnchorBottomLeft = 1,
    SpriteAnchorBottomRight = 2,
    SpriteAnchorTopRight = 3,
    SpriteAnchorCenter = 4,
    SpriteAnchorLeftMiddle = 5,
    SpriteAnchorRightMiddle = 6,
    SpriteAnchorTopMiddle = 7,
    SpriteAnchorBottomMiddle = 8,
};

class Sprite {
public:
    Sprite() = default;
    Sprite(const Sprite& other);
    Sprite& operator=(const Sprite& other);
    virtual ~Sprite() = default;

    // Sets the position and the home position, then re-centres the graphic.
    virtual void setPosition(double x, double y, double z);
    // Draws the graphic when there is one; the visible flag is not consulted.
    virtual void draw();
    // The graphic's test against the camera; false without a graphic.
    virtual bool isOnScreen();
    // The content of a "<SPRITE>" record after its opening tag; 0, or -1 when
    // the stream ends or a value does not parse (the sprite is then unchanged
    // unless only the closing tag was missing).
    virtual int read(std::istream& in);
    // The whole record on one line; -1 when the stream has failed.
    virtual int write(std::ostream& out);
    // Copies everything but the graphic, which becomes a clone of the other
    // sprite's graphic (not owned by this sprite either).
    virtual void copyFrom(const Sprite& other);

    void setId(int id) { m_id = id; }
    int getId() const { return m_id; }

    // Any code outside 0..8 gives the centre's edges and leaves the graphic.
    void setAnchor(int anchor);
    int getAnchor() const { return m_anchor; }

    void setX(double x);
    void setY(double y);
    void setZ(double z);
    double getX() const { return m_x; }
    double getY() const { return m_y; }
    double getZ() const { return m_z; }
    void setPosition(const ShpCoord& position);
    void getPosition(double& x, double& y, double& z) const {
        x = m_x;
        y = m_y;
        z = m_z;
    }
    void getHomePosition(double& x, double& y, double& z) const {
        x = m_homeX;
        y = m_homeY;
        z = m_homeZ;
    }
    // Back to the home position through the virtual setPosition.
    void resetPosition();
    // Moves the sprite and its graphic; the home position stays.
    void move(double dx, double dy, double dz);

    // Stores the box and its halves. The graphic (a rectangle) gets length =
    // width and width = height, or both the larger of the two when square.
    void setSize(double height, double width, bool square);
    void getSize(double& height, double& width) const {
        height = m_height;
        width = m_width;
    }
    void getHalfSize(double& halfHeight, double& halfWidth) const {
        halfHeight = m_halfHeight;
        halfWidth = m_halfWidth;
    }
    double getHeight() const { return m_height; }
    double getWidth() const { return m_width; }
    double getHalfHeight() const { return m_halfHeight; }
    double getHalfWidth() const { return m_halfWidth; }

    double getLeft() const;
    double getRight() const;
    double getTop() const;
    double getBottom() const;

    void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }

    // Attaching does not re-centre the graphic.
    void setGraphic(GphObject* graphic) { m_graphic = graphic; }
    GphObject* getGraphic() const { return m_graphic; }
    // The graphic's position; null without a graphic.
    ShpCoord* getGraphicPosition() const;
    GphAnimatedTexture* getTexture() const;
    void setAlpha(float alpha);
    float getAlpha() const;

private:
    void centreGraphic();

    int m_id = 0;
    double m_x = 0.0;
    double m_y = 0.0;
    double m_z = 0.0;
    double m_height = 0.0;
    double m_width = 0.0;
    double m_halfHeight = 0.0;
    double m_halfWidth = 0.0;
    double m_homeX = 0.0;
    double m_homeY = 0.0;
    double m_homeZ = 0.0;
    int m_anchor = SpriteAnchorCenter;
    bool m_visible = true;
    GphObject* m_graphic = nullptr;
};
