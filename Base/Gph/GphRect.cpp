/*
 * Draws a rectangle either with OpenGL, as geometry around a local origin, or without it, by
 * copying or filling part of the SDL screen surface. render() is the entry: it drops what is out
 * of view or nearly transparent, then hands over to renderSurface() or, after the matrices are
 * set, to renderTextured() or renderUntextured(). The full sizes and their halves are stored side
 * by side, and tests and drawing read both, so they have to change together. The GL paths share
 * the window's record of the current alpha, which decides whether a colour must be sent again.
 */
#include "Base/Gph/GphRect.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "Base/App/Log.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphImage.h"
#include "Base/Gph/GphTexture.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/TagText.h"

namespace {

// The lost-video-memory retry of a blit gives up after this many reloads.
constexpr int kMaxBlitRetries = 3;

}  // namespace

GphRect::GphRect(int type) : GphObject(type) {
    calcNormals();
}

GphRect::GphRect(double length, double width, const ShpCoord* position, GphAnimatedTexture* texture,
                 bool ownsTexture, int type)
    : GphObject(type, position, texture, ownsTexture),
      m_length(length),
      m_width(width),
      m_halfLength(length / 2.0),
      m_halfWidth(width / 2.0) {
    // A virtual call inside a constructor runs this class's own version, even while a derived
    // object is being built.
    calcNormals();
}

GphRect::GphRect(const GphRect& other)
    : GphObject(other),
      m_length(other.m_length),
      m_width(other.m_width),
      m_halfLength(other.m_halfLength),
      m_halfWidth(other.m_halfWidth),
      m_topCut(other.m_topCut),
      m_alternateDiagonal(other.m_alternateDiagonal),
      m_colorSet(other.m_colorSet),
      m_normalsDirty(other.m_normalsDirty) {
    // The normal is copied together with its dirty flag, so a normal that was out of date stays
    // marked as such in the copy.
    for (int i = 0; i < 3; ++i) {
        m_topLeftColor[i] = other.m_topLeftColor[i];
        m_topRightColor[i] = other.m_topRightColor[i];
        m_bottomLeftColor[i] = other.m_bottomLeftColor[i];
        m_bottomRightColor[i] = other.m_bottomRightColor[i];
        m_normal[i] = other.m_normal[i];
        m_fillColor[i] = other.m_fillColor[i];
    }
}

GphRect::~GphRect() = default;

void GphRect::setColor(float red, float green, float blue) {
    // renderUntextured() sends a colour only once this flag is set. The setters for single corners
    // leave it alone.
    m_colorSet = true;
    setCorner(m_topLeftColor, red, green, blue);
    setCorner(m_topRightColor, red, green, blue);
    setCorner(m_bottomLeftColor, red, green, blue);
    setCorner(m_bottomRightColor, red, green, blue);
    // The components are expected in 0 to 1. The cast cuts the fraction off, so 0.5 gives 127.5
    // and is stored as 127.
    m_fillColor[0] = static_cast<int>(red * 255.0f);
    m_fillColor[1] = static_cast<int>(green * 255.0f);
    m_fillColor[2] = static_cast<int>(blue * 255.0f);
}

bool GphRect::isVisible() {
    const GphCamera* camera = getCamera();
    const double px = m_position.x();
    const double py = m_position.y();
    if (camera != nullptr) {
        const ShpCoord* c = camera->getPosition();
        // The box is hidden only when it lies wholly past one edge. With the camera at x 0, a view
        // extent of 10 and a half length of 4, a rectangle at x 14 has its left edge at 10 and
        // still counts as visible; at 14.1 it does not.
        return !(c->x() - m_halfViewExtentX > px + m_halfLength ||
                 c->x() + m_halfViewExtentX < px - m_halfLength ||
                 c->y() - m_halfViewExtentY > py + m_halfWidth ||
                 c->y() + m_halfViewExtentY < py - m_halfWidth);
    }
    const GphWindow* window = GphWindow::getInstance();
    if (window == nullptr) {
        return false;
    }
    const double width = window->getWidth();
    const double height = window->getHeight();
    // Positions count y upwards, the window counts rows downwards, so y is flipped first. In a
    // window 480 high, y 100 becomes row 380, and a half width of 20 covers rows 360 to 400.
    const double t = std::trunc(height - py);
    return !(px + m_halfLength < 0.0 || width < px - m_halfLength || height < t - m_halfWidth ||
             t + m_halfWidth < 0.0);
}

int GphRect::render() {
    if (!isVisible() || static_cast<double>(m_alpha) < 0.005) {
        return 0;
    }
    GphWindow* window = GphWindow::getInstance();
    if (window == nullptr) {
        return 0;
    }
    // This branch has to come before the matrix and drawing calls below, which need an OpenGL
    // context.
    if (!window->isOpenGL()) {
        renderSurface();
        return 0;
    }
    const bool lighting = window->isLightingEnabled();
    if (!loadCameraMatrix()) {
        return 0;
    }
    applyRotations(true);
    if (m_normalsDirty) {
        calcNormals();
    }
    // The corners lie around the origin and do not contain m_position, so the matrix calls above
    // have to put the rectangle in its place. A length of 4 runs from -2 to 2.
    const float x0 = 0.0f - static_cast<float>(m_halfLength);
    const float x1 = x0 + static_cast<float>(m_length);
    const float y0 = 0.0f - static_cast<float>(m_halfWidth);
    // The cut is held between 0 and the width. Width 10 with a cut of 3 gives y0 = -5 and y1 = 2;
    // a cut of 15 becomes 10 and nothing is drawn.
    const double cut = std::min(std::max(m_topCut, 0.0), m_width);
    const float y1 = y0 + static_cast<float>(m_width - cut);
    if (cut > 0.0 && cut >= m_width) {
        return 0;  // all of it cut
    }
    if (m_texture != nullptr) {
        renderTextured(x0, y0, x1, y1, lighting);
    } else {
        renderUntextured(x0, y0, x1, y1, lighting);
    }
    return 0;
}

void GphRect::renderTextured(float x0, float y0, float x1, float y1, bool lighting) {
    GphWindow* window = GphWindow::getInstance();
    window->enableTexturing();
    m_texture->bind();
    const GphTexture* frame = m_texture->getCurrentTexture();
    // Blending is needed for a faded rectangle, and also for a frame whose mode is not GL_DECAL:
    // GphTexture gives pictures with transparency GL_MODULATE, where the picture's own alpha
    // counts.
    if (static_cast<double>(m_alpha) < 0.995 || (frame != nullptr && frame->getMode() != GL_DECAL)) {
        window->enableBlending();
    } else {
        window->disableBlending();
    }
    if (frame == nullptr) {
        // Nothing to show: no frame means no texture coordinates.
        return;
    }
    if (frame->getImage() != nullptr && frame->getImage()->isEmpty()) {
        // A picture whose file could not be read (named as damaged data):
        // drawn, its texture without pixels would show plain white.
        return;
    }
    struct Corner {
        float x, y, s, t;
        const float* color;
    };
    // A cut top takes the same share off the texture's top.
    float top = frame->getTexTop();
    if (m_topCut > 0.0 && m_width > 0.0) {
        // Width 10 with a cut of 3 shows 0.7 of the picture. A frame reaching from 0.5 at the
        // bottom to 1.0 at the top then ends at 0.5 + 0.5 * 0.7 = 0.85, so the visible part is not
        // stretched.
        const float shown = static_cast<float>((m_width - std::min(m_topCut, m_width)) / m_width);
        top = frame->getTexBottom() + (frame->getTexTop() - frame->getTexBottom()) * shown;
    }
    // Bottom-left, bottom-right, top-right, top-left.
    const Corner corners[4] = {{x0, y0, frame->getTexLeft(), frame->getTexBottom(), m_bottomLeftColor},
                               {x1, y0, frame->getTexRight(), frame->getTexBottom(), m_bottomRightColor},
                               {x1, y1, frame->getTexRight(), top, m_topRightColor},
                               {x0, y1, frame->getTexLeft(), top, m_topLeftColor}};
    // Two counter-clockwise triangles split along one diagonal or the other.
    static const int kStandard[6] = {0, 2, 3, 0, 1, 2};
    // The standard order shares the edge from bottom-left to top-right, this one the edge from
    // bottom-right to top-left. Colours are interpolated within each triangle, so the choice shows
    // when the corners differ in colour.
    static const int kAlternate[6] = {1, 3, 0, 1, 2, 3};
    const int* order = m_alternateDiagonal ? kAlternate : kStandard;
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < 6; ++i) {
        const Corner& corner = corners[order[i]];
        // Indices 0 and 3 start the two triangles; the normal stays current for the vertices that
        // follow.
        if (lighting && (i == 0 || i == 3)) {
            glNormal3fv(m_normal);
        }
        // With colour disabled in the window, the first vertex that records the alpha spares the
        // later ones the call. With it enabled, every corner sends its own colour.
        if (m_alpha != window->getCurrentAlpha() || window->isColorEnabled()) {
            glColor4f(corner.color[0], corner.color[1], corner.color[2], m_alpha);
            window->setCurrentAlpha(m_alpha);
        }
        glTexCoord2f(corner.s, corner.t);
        glVertex3f(corner.x, corner.y, 0.0f);
    }
    glEnd();
}

void GphRect::renderUntextured(float x0, float y0, float x1, float y1, bool lighting) {
    GphWindow* window = GphWindow::getInstance();
    window->disableTexturing();
    if (m_colorSet) {
        glColor4f(m_topLeftColor[0], m_topLeftColor[1], m_topLeftColor[2], m_alpha);
    }
    // No alpha from 0 to 1 equals 2, so the next object that compares its alpha with the recorded
    // one is made to send its colour again.
    window->setCurrentAlpha(2.0f);
    glBegin(GL_QUADS);
    if (lighting) {
        glNormal3fv(m_normal);
    }
    glVertex3f(x0, y0, 0.0f);
    glVertex3f(x1, y0, 0.0f);
    glVertex3f(x1, y1, 0.0f);
    glVertex3f(x0, y1, 0.0f);
    glEnd();
}

void GphRect::renderSurface() {
    const GphWindow* window = GphWindow::getInstance();
    SDL_Surface* screen = window->getScreen();
    if (screen == nullptr) {
        return;
    }
    SDL_Rect destination;
    destination.x = static_cast<Sint16>(static_cast<int>(m_position.x() - m_halfLength));
    // The top row of the box: height 480, y 100 and half width 20 give row 360.
    destination.y = static_cast<Sint16>(static_cast<int>(window->getHeight() - m_position.y() - m_halfWidth));
    // A blit takes only the position from this rectangle; the fill below sets the size it needs.
    destination.w = 0;
    destination.h = 0;
    if (m_texture == nullptr) {
        destination.w = static_cast<Uint16>(static_cast<int>(m_length));
        destination.h = static_cast<Uint16>(static_cast<int>(m_width));
        SDL_FillRect(screen, &destination,
                     SDL_MapRGB(screen->format, static_cast<Uint8>(m_fillColor[0]),
                                static_cast<Uint8>(m_fillColor[1]), static_cast<Uint8>(m_fillColor[2])));
        return;
    }
    const GphTexture* frame = m_texture->getCurrentTexture();
    if (frame == nullptr || frame->getImage() == nullptr) {
        return;
    }
    GphImage* image = frame->getImage();
    const int imageWidth = static_cast<int>(image->getWidth());
    const int imageHeight = static_cast<int>(image->getHeight());
    // A cut top leaves out the same share of the picture's top rows.
    int cutRows = 0;
    if (m_topCut > 0.0 && m_width > 0.0) {
        const double cut = std::min(m_topCut, m_width);
        // Blits do not scale. With a width of 40, a frame 40 rows high and a cut of 10, 10 rows
        // are left out and the target moves 10 rows down, so the lower part stays where it was.
        cutRows = static_cast<int>(std::lround(cut / m_width * frame->getHeight()));
        if (cutRows >= frame->getHeight()) {
            return;
        }
        destination.y = static_cast<Sint16>(destination.y + static_cast<int>(std::lround(cut)));
    }
    SDL_Rect source;
    // A null part makes SDL copy the whole surface.
    SDL_Rect* part = nullptr;
    if (cutRows > 0 || frame->getWidth() < imageWidth || frame->getHeight() < imageHeight) {
        // Regions count y from the picture's bottom row; surfaces from the top.
        source.x = static_cast<Sint16>(frame->getX());
        // In a picture 128 rows high, a region at y 32 with height 32 starts at surface row 128 -
        // 32 - 32 = 64. Eight cut rows move that to 72 and leave 24 rows to copy.
        source.y = static_cast<Sint16>(imageHeight - frame->getY() - frame->getHeight() + cutRows);
        source.w = static_cast<Uint16>(frame->getWidth());
        source.h = static_cast<Uint16>(frame->getHeight() - cutRows);
        part = &source;
    }
    for (int attempt = 0; attempt <= kMaxBlitRetries; ++attempt) {
        // Fetched anew on each pass, as the reload below may have replaced the surface.
        SDL_Surface* surface = image->getSurface();
        if (surface == nullptr) {
            return;
        }
        // SDL writes the clipped rectangle back into its argument, so each attempt gets a fresh
        // copy.
        SDL_Rect target = destination;
        // SDL reports lost video memory as -2. Any other result, an ordinary failure included,
        // ends the drawing here.
        if (SDL_BlitSurface(surface, part, screen, &target) != -2) {
            return;
        }
        image->reloadSurface();
    }
    KM_LOG("Video memory lost, picture not drawn: ", image->getFileName());
}

void GphRect::calcNormals() {
    const float px = static_cast<float>(m_position.x());
    const float py = static_cast<float>(m_position.y());
    const float hl = static_cast<float>(m_halfLength);
    const float hw = static_cast<float>(m_halfWidth);
    const float a[3] = {px - hl, py - hw, 0.0f};
    const float b[3] = {px + hl, py - hw, 0.0f};
    const float c[3] = {px + hl, py + hw, 0.0f};
    // The position cancels out in these differences. Half length 2 and half width 1 give u = (-4,
    // 0, 0) and v = (0, -2, 0), whose cross product (0, 0, 8) points along +z, the side from which
    // the corners run counter-clockwise.
    const float u[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    const float v[3] = {b[0] - c[0], b[1] - c[1], b[2] - c[2]};
    unitNormal(u, v, m_normal);
    m_normalsDirty = false;
}

int GphRect::read(std::istream& in) {
    TagRecord record(in, "</RECT>");
    while (record.next()) {
        if (record.field("<LENGTH>", m_length) || record.field("<WIDTH>", m_width)) {
            continue;
        }
        if (!record.record("<BASE_GRAPHIC>", [this](std::istream& s) { return GphObject::read(s); })) {
            record.unknown();
        }
    }
    // The fields were stored directly, without setLength() and setWidth(), so the halves have to
    // be derived here.
    m_halfLength = m_length / 2.0;
    m_halfWidth = m_width / 2.0;
    return record.result();
}

int GphRect::write(std::ostream& out) {
    TagText::writeLines(out, "<RECT>", "<LENGTH>", m_length, "</LENGTH>", "<WIDTH>", m_width, "</WIDTH>");
    const int result = GphObject::write(out);
    // The closing tag is written only after the base part succeeded; a failure is passed on to the
    // caller.
    if (result == 0) {
        TagText::writeLines(out, "</RECT>");
    }
    return result;
}
