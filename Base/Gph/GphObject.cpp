/*
 * Keeps the placement, alpha and texture shared by the drawables, and gives derived classes their
 * matrix set-up, visibility test and record handling. The camera arrives through a hook registered
 * with the window and is one static pointer for all objects. Position and camera viewport feed
 * updateViewExtent, whose halves squareInView then compares with the camera's position. Copies go
 * through copyFrom, and clone picks the class to construct from the stored type. A derived read
 * hands the nested base record to GphObject::read, and a derived write calls GphObject::write
 * before its own closing tag.
 */
#include "Base/Gph/GphObject.h"

#include <GL/gl.h>

#include <cmath>
#include <new>
#include <ostream>

#include "Base/App/Log.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphBillboard.h"
#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphCone.h"
#include "Base/Gph/GphDisk.h"
#include "Base/Gph/GphFullScreen.h"
#include "Base/Gph/GphLight.h"
#include "Base/Gph/GphPoint.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphSphere.h"
#include "Base/Gph/GphViewportOrthogonal.h"
#include "Base/Gph/GphViewportPerspective.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/TagText.h"

// Not owned here: nothing in this class deletes it. Null means no camera, which the users of the
// pointer check for.
GphCamera* GphObject::s_camera = nullptr;

namespace {

// The window hands every camera it makes (or replaces) to the drawables. A
// new camera comes with a new OpenGL context, whose colour is given the
// window's current alpha again.
void sceneCameraChanged(GphCamera* camera) {
    // The pointer is set even when it is null, so the drawables do not keep a camera the window
    // has withdrawn.
    GphObject::setCamera(camera);
    const GphWindow* window = GphWindow::getInstance();
    if (camera != nullptr && window != nullptr) {
        GphFullScreen::reissueColour(*window);
    }
}

// Registered while this file's static objects are initialised. The comma expression makes the call
// and then yields true, which gives the constant its value.
const bool s_cameraHooked = (GphWindow::setCameraHook(&sceneCameraChanged), true);

template <class T>
GphObject* copyAs(const GphObject& source) {
    // The type number is only a claim about the class; the cast checks it, so a number that does
    // not match the real object gives a logged null and not a bad copy.
    const T* typed = dynamic_cast<const T*>(&source);
    if (typed == nullptr) {
        KM_LOG("ERROR! Unsupported object type!");
        return nullptr;
    }
    GphObject* copy = new (std::nothrow) T(*typed);
    KM_CHECK_NEW(copy);
    return copy;
}

}  // namespace

// Mentioning the flag does nothing at run time; it only counts as a use of a constant that is
// otherwise never read.
GphObject::GphObject(int type) : m_type(type) {
    (void)s_cameraHooked;
}

GphObject::GphObject(int type, const ShpCoord* position, GphAnimatedTexture* texture, bool ownsTexture)
    : m_type(type), m_texture(texture), m_ownsTexture(ownsTexture) {
    // Without a position the view extent stays 0 until a later call to updateViewExtent, for
    // instance through setPosition.
    if (position != nullptr) {
        m_position = *position;
        updateViewExtent();
    }
}

// The member defaults are in place before copyFrom runs: no texture and no ownership, so it finds
// nothing to delete. The placeholder type is overwritten there at once.
GphObject::GphObject(const GphObject& other) : m_type(GphTypeCopy) {
    copyFrom(other);
}

GphObject::~GphObject() {
    if (m_ownsTexture) {
        delete m_texture;
    }
}

void GphObject::copyFrom(const GphObject& other) {
    // Copying onto itself would otherwise clear the ownership flag below, and the texture would
    // never be deleted.
    if (this == &other) {
        return;
    }
    m_type = other.m_type;
    m_orientationAngle = other.m_orientationAngle;
    m_orientationX = other.m_orientationX;
    m_orientationY = other.m_orientationY;
    m_orientationZ = other.m_orientationZ;
    m_rotationAngle = other.m_rotationAngle;
    m_rotationAxisX = other.m_rotationAxisX;
    m_rotationAxisY = other.m_rotationAxisY;
    m_rotationAxisZ = other.m_rotationAxisZ;
    m_alpha = other.m_alpha;
    // An owned texture is deleted before its pointer is lost, but not when the other object uses
    // the same one, as both would then point to freed memory.
    if (m_ownsTexture && m_texture != other.m_texture) {
        delete m_texture;
    }
    m_texture = other.m_texture;
    m_ownsTexture = false;
    m_position = other.m_position;
    // Has to follow the position, because under a perspective viewport the extent depends on z.
    updateViewExtent();
}

GphObject* GphObject::clone() const {
    // The caller owns the new object. Its texture still belongs to whoever owned it before, so the
    // clone must not be drawn once that owner has deleted it.
    switch (m_type) {
        case GphTypeBillboard:
            return copyAs<GphBillboard>(*this);
        case GphTypeCone:
            return copyAs<GphCone>(*this);
        case GphTypeDisk:
            return copyAs<GphDisk>(*this);
        case GphTypeLight:
            return copyAs<GphLight>(*this);
        case GphTypePoint:
            return copyAs<GphPoint>(*this);
        case GphTypeRect:
            return copyAs<GphRect>(*this);
        case GphTypeSphere:
            return copyAs<GphSphere>(*this);
        case GphTypeNone:
            return nullptr;
        default:
            KM_LOG("ERROR! Unsupported object type!");
            return nullptr;
    }
}

void GphObject::setPosition(const ShpCoord& position) {
    m_position = position;
    updateViewExtent();
}

void GphObject::move(double dx, double dy, double dz) {
    m_position.translate(dx, dy, dz);
    if (dz > 0.0) {
        updateViewExtent();
    }
}

void GphObject::setOrientation(double angle, double x, double y, double z) {
    m_orientationAngle = angle;
    m_orientationX = x;
    m_orientationY = y;
    m_orientationZ = z;
    // Called after the new values are stored, so that an override computes from them; the base
    // version does nothing.
    calcNormals();
}

void GphObject::getOrientation(double& angle, double& x, double& y, double& z) const {
    angle = m_orientationAngle;
    x = m_orientationX;
    y = m_orientationY;
    z = m_orientationZ;
}

void GphObject::rotate(double degrees) {
    // The angle adds up without being wrapped: 350 plus 20 is kept as 370, which glRotatef turns
    // the same way as 10.
    m_rotationAngle += degrees;
    calcNormals();
}

void GphObject::setRotationAngle(double degrees) {
    m_rotationAngle = degrees;
    calcNormals();
}

void GphObject::setRotationAxis(double x, double y, double z) {
    m_rotationAxisX = x;
    m_rotationAxisY = y;
    m_rotationAxisZ = z;
}

void GphObject::setAlpha(float alpha) {
    if (alpha > 1.0f) {
        alpha = 1.0f;
    } else if (alpha < 0.0f) {
        alpha = 0.0f;
    }
    m_alpha = alpha;
}

void GphObject::updateViewExtent() {
    // Before there is a camera, the window's size stands in for the visible area; without a window
    // either, the extent keeps its value.
    if (s_camera == nullptr) {
        const GphWindow* window = GphWindow::getInstance();
        if (window != nullptr) {
            m_viewExtentX = window->getWidth();
            m_viewExtentY = window->getHeight();
        }
    } else {
        GphViewport* viewport = s_camera->getViewport();
        if (auto* ortho = dynamic_cast<GphViewportOrthogonal*>(viewport)) {
            // An orthogonal view does not depend on the object's distance, so the extent is worked
            // out only while a side is still 0 and kept from then on.
            if (m_viewExtentX == 0.0 || m_viewExtentY == 0.0) {
                m_viewExtentX = ortho->getRight() - ortho->getLeft();
                m_viewExtentY = ortho->getTop() - ortho->getBottom();
            }
        } else if (auto* persp = dynamic_cast<GphViewportPerspective*>(viewport)) {
            // The view at this object's distance, widened by half for safety.
            const double distance = std::fabs(m_position.z());
            // The field of view is in degrees. With 60 degrees, z = -100 and an aspect of 4/3: the
            // tangent of 30 degrees is about 0.577, tall is 2 * 100 * 0.577 * 1.5, about 173.2,
            // and the extent becomes 231 by 174. Cutting off the fraction and adding 1 keeps both
            // sides at 1 or more, even at z = 0.
            const double halfAngle = persp->getFieldOfView() * 0.017453292519943295 / 2.0;
            const double tall = 2.0 * distance * std::tan(halfAngle) * 1.5;
            const double aspect = persp->getAspectWidthHeight();
            m_viewExtentX = std::trunc(tall * aspect) + 1.0;
            m_viewExtentY = std::trunc(tall) + 1.0;
        }
    }
    // The visibility tests read only these halves, so they must be renewed whenever the full
    // extent changes.
    m_halfViewExtentX = m_viewExtentX / 2.0;
    m_halfViewExtentY = m_viewExtentY / 2.0;
}

void GphObject::applyRotations(bool onlyWhenSet) const {
    // OpenGL multiplies each new rotation on the right, so a vertex is turned by the rotation
    // first and by the orientation after it; swapping the two calls would change the result. With
    // onlyWhenSet a call is left out only if the angle and the whole axis are 0: angle 0 about (0,
    // 0, 1) still makes the call, which turns nothing.
    if (!onlyWhenSet || m_orientationAngle != 0.0 || m_orientationX != 0.0 || m_orientationY != 0.0 ||
        m_orientationZ != 0.0) {
        glRotatef(static_cast<float>(m_orientationAngle), static_cast<float>(m_orientationX),
                  static_cast<float>(m_orientationY), static_cast<float>(m_orientationZ));
    }
    if (!onlyWhenSet || m_rotationAngle != 0.0 || m_rotationAxisX != 0.0 || m_rotationAxisY != 0.0 ||
        m_rotationAxisZ != 0.0) {
        glRotatef(static_cast<float>(m_rotationAngle), static_cast<float>(m_rotationAxisX),
                  static_cast<float>(m_rotationAxisY), static_cast<float>(m_rotationAxisZ));
    }
}

bool GphObject::loadCameraMatrix() const {
    if (s_camera == nullptr || !GphWindow::hasGL()) {
        return false;
    }
    const ShpCoord* c = s_camera->getPosition();
    glMatrixMode(GL_MODELVIEW);
    // Starting from the identity drops whatever the object drawn before left in the matrix. Only
    // the camera's position enters here, not a viewing direction.
    glLoadIdentity();
    glTranslatef(static_cast<float>(m_position.x() - c->x()), static_cast<float>(m_position.y() - c->y()),
                 static_cast<float>(m_position.z() - c->z()));
    return true;
}

bool GphObject::squareInView(double radius) const {
    if (s_camera == nullptr) {
        return false;
    }
    const ShpCoord* c = s_camera->getPosition();
    const double px = m_position.x();
    const double py = m_position.y();
    // Two intervals overlap when each starts no later than the other ends, tested for x and for y;
    // z plays no part. With the camera at x = 0 and a half extent of 50, an object at x = 55 with
    // radius 5 just touches the edge and counts.
    return c->x() - m_halfViewExtentX <= px + radius && c->x() + m_halfViewExtentX >= px - radius &&
           c->y() - m_halfViewExtentY <= py + radius && c->y() + m_halfViewExtentY >= py - radius;
}

bool GphObject::subdivisionField(TagRecord& record, const char* tag, int& value) {
    constexpr int kMaxSubdivisions = 1024;
    // Parsed into a local, so neither an unreadable number nor one such as 1025 reaches the
    // caller's value. The result says only that the tag matched; failure is reported through the
    // record.
    int parsed = value;
    if (!record.field(tag, parsed)) {
        return false;
    }
    if (parsed < 0 || parsed > kMaxSubdivisions) {
        KM_LOG("Subdivisions out of range: ", parsed);
        record.fail();
    } else if (!record.failed()) {
        value = parsed;
    }
    return true;
}

int GphObject::read(std::istream& in) {
    TagRecord record(in, "</BASE_GRAPHIC>");
    while (record.next()) {
        if (record.is("<ANIMATED_TEXTURE>")) {
            if (m_texture == nullptr) {
                // A picture in the record for an object without one: the
                // object keeps what it reads.
                m_texture = new (std::nothrow) GphAnimatedTexture();
                KM_CHECK_NEW(m_texture);
                m_ownsTexture = true;
            }
            // A texture that was already there is read in place and its ownership stays as it was,
            // so other objects sharing it see the new content too.
            if (m_texture->read(in) != 0) {
                record.fail();
            }
        } else if (record.is("<COORD>")) {
            if (m_position.read(in) == 0) {
                updateViewExtent();
            } else {
                record.fail();
            }
        } else if (!(record.field("<ORIENT_ANGLE>", m_orientationAngle) ||
                     record.field("<ORIENT_X>", m_orientationX) ||
                     record.field("<ORIENT_Y>", m_orientationY) ||
                     record.field("<ORIENT_Z>", m_orientationZ) || record.field("<ANGLE>", m_rotationAngle) ||
                     record.field("<AXIS_X>", m_rotationAxisX) || record.field("<AXIS_Y>", m_rotationAxisY) ||
                     record.field("<AXIS_Z>", m_rotationAxisZ) || record.field("<ALPHA>", m_alpha))) {
            record.unknown();
        }
    }
    return record.result();
}

int GphObject::write(std::ostream& out) {
    using TagText::writeLines;
    writeLines(out, "<BASE_GRAPHIC>");
    writeLines(out, "<ORIENT_ANGLE>", m_orientationAngle, "</ORIENT_ANGLE>");
    writeLines(out, "<ORIENT_X>", m_orientationX, "</ORIENT_X>");
    writeLines(out, "<ORIENT_Y>", m_orientationY, "</ORIENT_Y>");
    writeLines(out, "<ORIENT_Z>", m_orientationZ, "</ORIENT_Z>");
    writeLines(out, "<ANGLE>", m_rotationAngle, "</ANGLE>");
    writeLines(out, "<AXIS_X>", m_rotationAxisX, "</AXIS_X>");
    writeLines(out, "<AXIS_Y>", m_rotationAxisY, "</AXIS_Y>");
    writeLines(out, "<AXIS_Z>", m_rotationAxisZ, "</AXIS_Z>");
    writeLines(out, "<ALPHA>", m_alpha, "</ALPHA>");
    // Position and texture write records of their own; the first non-zero result skips what
    // follows, including the closing tag.
    int result = m_position.write(out);
    if (result == 0 && m_texture != nullptr) {
        result = m_texture->write(out);
    }
    if (result == 0) {
        writeLines(out, "</BASE_GRAPHIC>");
    }
    // A stream keeps its error state until it is cleared, so this one test also covers the
    // writeLines calls above.
    if (result == 0 && !out) {
        result = -1;
    }
    return result;
}
