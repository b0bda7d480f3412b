#pragma once
// Base of everything the engine draws: rectangles, billboards, shapes, points
// and lights. Holds a position, an orientation and a rotation (angle and
// axis each), an alpha, an animated texture it may own and the size of the
// visible world area its visibility test uses. Every drawable is seen
// through one camera, set by the window (none in the mode without OpenGL).

#include <iosfwd>

#include "Base/Shp/ShpCoord.h"

class GphAnimatedTexture;
class GphCamera;
class TagRecord;

// Which class a drawable is; clone makes a copy of the right class by it.
enum GphObjectType : int {
    GphTypeBillboard = 0,
    GphTypeCone = 1,
    GphTypeDisk = 2,
    GphTypeLight = 3,
    GphTypeCopy = 4,  // a copy before it takes its source's type; never cloned
    GphTypePoint = 5,
    GphTypeRect = 6,
    GphTypeSphere = 7,
    GphTypeNone = 8,  // no class; clone gives nothing, silently
};

class GphObject {
public:
    explicit GphObject(int type);
    // Copies the position when one is given (the caller keeps its ShpCoord)
    // and computes the view extent.
    GphObject(int type, const ShpCoord* position, GphAnimatedTexture* texture, bool ownsTexture);
    GphObject& operator=(const GphObject&) = delete;
    virtual ~GphObject();

    virtual bool isVisible() = 0;
    virtual int render() = 0;
    // The content of a "<BASE_GRAPHIC>" record after its opening tag.
    virtual int read(std::istream& in);
    virtual int write(std::ostream& out);
    virtual void calcNormals() {}

    // Copies type, orientation, rotation, alpha and position; the texture is
    // shared, never owned by the copy. The view extent is computed, not copied.
    void copyFrom(const GphObject& other);
    // A new copy of the object's class, sharing its texture; null (logged)
    // for a type without a class.
    GphObject* clone() const;

    static void setCamera(GphCamera* camera) { s_camera = camera; }
    static GphCamera* getCamera() { return s_camera; }

    // The previous texture is not deleted; ownership is unchanged.
    void setTexture(GphAnimatedTexture* texture) { m_texture = texture; }
    GphAnimatedTexture* getTexture() const { return m_texture; }
    int getType() const { return m_type; }

    void setPosition(const ShpCoord& position);
    void move(double dx, double dy, double dz);
    ShpCoord* getPosition() { return &m_position; }
    const ShpCoord* getPosition() const { return &m_position; }

    void setOrientation(double angle, double x, double y, double z);
    void getOrientation(double& angle, double& x, double& y, double& z) const;
    double getOrientationRadians() const { return m_orientationAngle * 0.017453292519943295; }
    double getOrientationAngle() const { return m_orientationAngle; }
    void rotate(double degrees);
    void setRotationAngle(double degrees);
    double getRotationAngle() const { return m_rotationAngle; }
    void setRotationAxis(double x, double y, double z);

    // Clamped to 0..1.
    void setAlpha(float alpha);
    float getAlpha() const { return m_alpha; }

    void updateViewExtent();
    double getViewExtentX() const { return m_viewExtentX; }
    double getViewExtentY() const { return m_viewExtentY; }

protected:
    // Copies start as type 4 and take the source's type in copyFrom.
    GphObject(const GphObject& other);

    // Applies the orientation and rotation to the current matrix: always, or
    // only those with a non-zero angle or axis.
    void applyRotations(bool onlyWhenSet) const;
    // With an OpenGL context and a camera: selects the model-view matrix and
    // translates it to the object's position seen from the camera. False
    // (and nothing done) otherwise: there is nothing to draw on.
    bool loadCameraMatrix() const;
    // Whether a square of half side `radius` around the position meets the
    // camera's view (edges count); false without a camera.
    bool squareInView(double radius) const;
    // A record field holding a number of subdivisions (slices, stacks,
    // loops): like TagRecord::field, but a value outside 0..1024 fails the
    // record (logged) and leaves `value` as it was.
    static bool subdivisionField(TagRecord& record, const char* tag, int& value);

    double m_viewExtentX = 0.0;
    double m_viewExtentY = 0.0;
    double m_halfViewExtentX = 0.0;
    double m_halfViewExtentY = 0.0;
    ShpCoord m_position;
    int m_type;
    GphAnimatedTexture* m_texture = nullptr;
    double m_orientationAngle = 0.0;
    double m_orientationX = 0.0;
    double m_orientationY = 0.0;
    double m_orientationZ = 0.0;
    double m_rotationAngle = 0.0;
    double m_rotationAxisX = 0.0;
    double m_rotationAxisY = 0.0;
    double m_rotationAxisZ = 0.0;
    float m_alpha = 1.0f;
    bool m_ownsTexture = false;

private:
    static GphCamera* s_camera;
};
