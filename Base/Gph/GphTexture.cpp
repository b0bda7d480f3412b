/*
 * Ties pictures to OpenGL texture names, so that textures made from the same image share one name
 * and one upload. Constructors and read() obtain the name through attachGLName(), which either
 * creates and uploads it or raises its count; the destructor lowers the count and deletes the name
 * with its last user. bind() skips work by remembering the last name and mode sent, so code that
 * changes either elsewhere must call forgetBindings(). Around a context change, releaseAll() runs
 * while the old context is current and recreateAll() once the new one is.
 */
#include "Base/Gph/GphTexture.h"

#include <GL/gl.h>

#include <algorithm>
#include <istream>
#include <map>
#include <new>
#include <ostream>
#include <vector>

#include "Base/App/Log.h"
#include "Base/Gph/GphImage.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/TagText.h"

namespace {

// The process-wide registries, made on first use and deleted once empty.
struct Registry {
    // Plain pointers without ownership; each destructor takes its own entry out, so recreateAll()
    // does not meet a dead texture.
    std::vector<GphTexture*> liveTextures;
    // The key is the image's address, so an entry has to be gone before its image is released.
    std::map<const GphImage*, unsigned> idsByImage;
    // The number of textures holding each name.
    std::map<unsigned, int> idReferences;
};

Registry* g_registry = nullptr;
// Zero stands for nothing bound; glGenTextures does not hand it out.
unsigned g_lastBoundId = 0;
// Zero is none of OpenGL's texture modes, so the next real bind sends its mode.
unsigned g_lastMode = 0;
// Names handed out without an OpenGL context, so that sharing and counting
// work the same way in the mode without a window.
unsigned g_nextPlainName = 1;

Registry& registry() {
    if (g_registry == nullptr) {
        g_registry = new (std::nothrow) Registry();
        KM_CHECK_NEW(g_registry);
    }
    return *g_registry;
}

void dropRegistryWhenEmpty() {
    // All three tables have to be empty, since names and counts can be present without a listed
    // texture and the other way round.
    if (g_registry != nullptr && g_registry->liveTextures.empty() && g_registry->idsByImage.empty() &&
        g_registry->idReferences.empty()) {
        delete g_registry;
        g_registry = nullptr;
    }
}

unsigned generateName() {
    if (GphWindow::hasGL()) {
        GLuint name = 0;
        glGenTextures(1, &name);
        return name;
    }
    return g_nextPlainName++;
}

// Deletes a name. A deleted name may be handed out again; the bind cache
// must not then take it for the one still bound.
void deleteName(unsigned name) {
    if (GphWindow::hasGL()) {
        GLuint glName = name;
        glDeleteTextures(1, &glName);
    }
    if (g_lastBoundId == name) {
        g_lastBoundId = 0;
    }
}

}  // namespace

// ------------------------------------------------------------ construction

void GphTexture::setDefaults() {
    m_texLeft = 0.0f;
    m_texRight = 1.0f;
    m_texTop = 1.0f;
    m_texBottom = 0.0f;
    // OpenGL's own default for shrinking expects mipmaps, and upload() supplies only level 0.
    // Without this filter the texture would be incomplete.
    m_minFilter = GL_LINEAR;
    m_magFilter = GL_LINEAR;
    m_wrapS = GL_REPEAT;
    m_wrapT = GL_REPEAT;
    m_mode = GL_DECAL;
}

GphTexture::GphTexture() {
    registry().liveTextures.push_back(this);
}

GphTexture::GphTexture(const std::string& fileName, bool transparency, bool modulate) {
    setDefaults();
    m_image = GphImage::acquire(fileName, transparency);
    // Without an image the texture gets no name and is not listed; the destructor copes with both.
    if (m_image == nullptr) {
        return;
    }
    m_width = static_cast<int>(m_image->getWidth());
    m_height = static_cast<int>(m_image->getHeight());
    if (GphWindow::usesPixelBuffers()) {
        // GL_MODULATE multiplies by the vertex colour and lets the picture's alpha through, which
        // GL_DECAL does not. The mode must be settled before attachGLName(), because that may bind
        // and send it.
        if (m_image->getTransparency() || modulate) {
            m_mode = GL_MODULATE;
        }
        attachGLName();
        registry().liveTextures.push_back(this);
    }
}

GphTexture::GphTexture(const std::string& fileName, bool transparency, int x, int y, int width, int height,
                       bool modulate)
    : GphTexture(GphImage::acquire(fileName, transparency), x, y, width, height, modulate) {}

// Adds no reference of its own: the one passed in becomes this texture's, and the destructor
// releases it.
GphTexture::GphTexture(GphImage* image, int x, int y, int width, int height, bool modulate)
    : m_x(x), m_y(y), m_width(width), m_height(height), m_image(image) {
    setDefaults();
    if (m_image == nullptr) {
        return;
    }
    if (GphWindow::usesPixelBuffers()) {
        if (m_image->getTransparency() || modulate) {
            m_mode = GL_MODULATE;
        }
        attachGLName();
        registry().liveTextures.push_back(this);
        computeCoordinates();
    }
}

GphTexture::GphTexture(const GphTexture& other)
    : m_texLeft(other.m_texLeft),
      m_texRight(other.m_texRight),
      m_texTop(other.m_texTop),
      m_texBottom(other.m_texBottom),
      m_x(other.m_x),
      m_y(other.m_y),
      m_width(other.m_width),
      m_height(other.m_height),
      m_minFilter(other.m_minFilter),
      m_magFilter(other.m_magFilter),
      m_wrapS(other.m_wrapS),
      m_wrapT(other.m_wrapT),
      m_mode(other.m_mode) {
    if (other.m_image != nullptr) {
        // The same cache entry the file name would reach.
        m_image = other.m_image->addReference();
    }
    // Copies the four values into an array of the new object's own, as each destructor deletes its
    // array.
    setBlendColor(other.m_blendColor);
    // The image is the same, so this normally finds the existing name and only raises its count,
    // without another upload.
    if (other.m_glId != 0 && m_image != nullptr) {
        attachGLName();
    }
    registry().liveTextures.push_back(this);
}

GphTexture::~GphTexture() {
    if (g_registry != nullptr) {
        auto& live = g_registry->liveTextures;
        auto found = std::find(live.begin(), live.end(), this);
        // A texture whose constructor returned early was never listed.
        if (found != live.end()) {
            live.erase(found);
        }
    }
    setBlendColor(nullptr);
    if (m_glId != 0) {
        Registry& reg = registry();
        auto references = reg.idReferences.find(m_glId);
        if (references != reg.idReferences.end()) {
            --references->second;
            if (references->second < 1) {
                reg.idReferences.erase(references);
                // The table is keyed by image, so the entry for this name has to be searched for
                // by value.
                for (auto entry = reg.idsByImage.begin(); entry != reg.idsByImage.end(); ++entry) {
                    if (entry->second == m_glId) {
                        reg.idsByImage.erase(entry);
                        break;
                    }
                }
                deleteName(m_glId);
            }
        } else {
            // No count is known for this name, for instance after resetRegistries(), so it is
            // deleted directly.
            deleteName(m_glId);
        }
        m_glId = 0;
    }
    dropRegistryWhenEmpty();
    // Released last. The table entry keyed by this address is gone by then, so a later image at
    // the same address cannot pick up the old name.
    if (m_image != nullptr) {
        GphImage::release(m_image);
    }
}

void GphTexture::computeCoordinates() {
    // Without a usable picture the coordinates stay as they were.
    if (m_image == nullptr || m_image->isEmpty()) {
        return;
    }
    const double w = m_image->getWidth();
    const double h = m_image->getHeight();
    // In doubles: a region read from a file may lie anywhere in int's range.
    const double x = m_x;
    const double y = m_y;
    // In a picture of 256 by 128, a region at (64, 32) with size 64 by 32 gets left 0.25, right
    // 0.5, bottom 0.25 and top 0.5.
    m_texLeft = static_cast<float>(x / w);
    m_texRight = static_cast<float>((x + m_width) / w);
    m_texTop = static_cast<float>((y + m_height) / h);
    m_texBottom = static_cast<float>(y / h);
}

void GphTexture::attachGLName() {
    Registry& reg = registry();
    auto found = reg.idsByImage.find(m_image);
    if (found == reg.idsByImage.end()) {
        const unsigned name = generateName();
        reg.idsByImage[m_image] = name;
        reg.idReferences[name] = 1;
        m_glId = name;
        // The upload goes to whichever texture is bound, so the new name has to be bound first.
        // Without a context both calls return at once, while the tables above are still kept.
        bind();
        upload(m_image);
        return;
    }
    // Another texture has already uploaded this image; only the count goes up.
    m_glId = found->second;
    auto references = reg.idReferences.find(m_glId);
    if (references != reg.idReferences.end()) {
        ++references->second;
    }
}

void GphTexture::upload(GphImage* image) {
    if (!GphWindow::hasGL() || image == nullptr) {
        return;
    }
    // Fetching may re-read the file and change the depth: it comes first.
    unsigned char* pixels = image->getPixels();
    const unsigned format = image->getGLFormat();
    if (pixels == nullptr || image->isEmpty()) {
        return;
    }
    // Rows are tightly packed, whatever the width.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The internal format is given as the number of components: 24 bits per pixel give 3, 32 give
    // 4.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(image->getBitsPerPixel() / 8),
                 static_cast<GLsizei>(image->getWidth()), static_cast<GLsizei>(image->getHeight()), 0, format,
                 image->getGLType(), pixels);
    // OpenGL has copied the pixels by now. A later upload fetches them again through getPixels().
    image->freePixels();
}

// ------------------------------------------------------------------ use

void GphTexture::bind() {
    if (!GphWindow::hasGL()) {
        return;
    }
    // Still bound: nothing is sent to OpenGL.
    if (m_glId == g_lastBoundId) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, m_glId);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(m_magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(m_minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(m_wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(m_wrapT));
    // The mode belongs to the texture environment, not to the texture, so it is remembered
    // separately from the name.
    if (m_mode != g_lastMode) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<GLint>(m_mode));
        g_lastMode = m_mode;
    }
    // OpenGL uses the environment colour in GL_BLEND mode only.
    if (m_mode == GL_BLEND && m_blendColor != nullptr) {
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, m_blendColor);
    }
    g_lastBoundId = m_glId;
}

void GphTexture::setBlendColor(const float* color) {
    // Null removes the colour. Otherwise the argument must point to four floats, which are copied,
    // so the caller keeps its array.
    if (color == nullptr) {
        delete[] m_blendColor;
        m_blendColor = nullptr;
        return;
    }
    if (m_blendColor == nullptr) {
        m_blendColor = new (std::nothrow) float[4];
        KM_CHECK_NEW(m_blendColor);
    }
    std::copy(color, color + 4, m_blendColor);
}

void GphTexture::setRegion(int x, int y, int width, int height) {
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
    // Only the coordinates change; the uploaded picture is whole and stays as it is.
    if (GphWindow::usesPixelBuffers()) {
        computeCoordinates();
    }
}

// ------------------------------------------------------- context changes

void GphTexture::releaseAll() {
    if (!GphWindow::hasGL() || g_registry == nullptr) {
        return;
    }
    // Textures of one image share a name, which must be deleted just once.
    std::map<const GphImage*, bool> done;
    for (GphTexture* texture : g_registry->liveTextures) {
        if (texture->m_glId == 0 || done.count(texture->m_image) != 0) {
            continue;
        }
        done[texture->m_image] = true;
        // The ids and the tables are kept, although the names are gone: recreateAll() finds the
        // counts through them.
        GLuint name = texture->m_glId;
        glDeleteTextures(1, &name);
    }
    g_lastBoundId = 0;
}

void GphTexture::recreateAll() {
    if (!GphWindow::hasGL() || g_registry == nullptr) {
        return;
    }
    // A new context has nothing bound and its own default mode.
    g_lastBoundId = 0;
    g_lastMode = 0;
    Registry& reg = *g_registry;
    // Images already handled, with their new names. If three textures share an image, the first
    // makes the new name and carries the count of 3 over; the other two only take the name from
    // here, without counting again.
    std::map<const GphImage*, unsigned> renamed;
    for (GphTexture* texture : reg.liveTextures) {
        // A texture without a name (no image, or a record that broke before
        // the name was made) holds no count: it must not take the shared one.
        if (texture->m_glId == 0) {
            continue;
        }
        auto done = renamed.find(texture->m_image);
        if (done != renamed.end()) {
            texture->setGLId(done->second);
            continue;
        }
        auto byImage = reg.idsByImage.find(texture->m_image);
        auto references = reg.idReferences.find(texture->m_glId);
        if (byImage == reg.idsByImage.end() || references == reg.idReferences.end()) {
            KM_LOG("Failed to find reference count for texture id");
            continue;
        }
        // Read before the entries are erased: the same textures go on sharing the image, so their
        // number does not change.
        const int count = references->second;
        reg.idsByImage.erase(byImage);
        reg.idReferences.erase(references);
        const unsigned name = generateName();
        texture->setGLId(name);
        reg.idsByImage[texture->m_image] = name;
        reg.idReferences[name] = count;
        // Binding sends the filters and wrap modes, which a new name does not have yet, and makes
        // it the target of the upload.
        texture->bind();
        upload(texture->m_image);
        renamed[texture->m_image] = name;
    }
}

void GphTexture::forgetBindings() {
    // Makes the next bind() of a named texture send its name, parameters and mode again.
    g_lastBoundId = 0;
    g_lastMode = 0;
}

// ---------------------------------------------------------------- record

int GphTexture::write(std::ostream& out) const {
    TagText::writeLines(out, "<TEXTURE>", "<MIN_FILTER>", m_minFilter, "</MIN_FILTER>", "<MAG_FILTER>",
                        m_magFilter, "</MAG_FILTER>", "<S_WRAP>", m_wrapS, "</S_WRAP>", "<T_WRAP>", m_wrapT,
                        "</T_WRAP>", "<MODE>", m_mode, "</MODE>");
    if (m_blendColor != nullptr) {
        TagText::writeLines(out, "<BLEND_COLOR>");
        TagText::writeLine(out, m_blendColor[0], m_blendColor[1], m_blendColor[2], m_blendColor[3]);
        TagText::writeLines(out, "</BLEND_COLOR>");
    }
    // The image is a required part of the record. On this failure, and when the image cannot be
    // written, no closing tag follows.
    if (m_image == nullptr) {
        KM_LOG("ERROR! Texture without an image cannot be written");
        return -1;
    }
    const int result = m_image->write(out);
    if (result == 0) {
        TagText::writeLines(out, "</TEXTURE>");
    }
    return result;
}

int GphTexture::read(std::istream& in) {
    TagRecord record(in, "</TEXTURE>");
    auto readImage = [this](std::istream& stream) {
        GphImage* image = nullptr;
        const int result = GphImage::read(stream, image);
        // The old image is given up only once there is a new one. The size then becomes that of
        // the whole picture.
        if (image != nullptr) {
            GphImage::release(m_image);
            m_image = image;
            m_width = static_cast<int>(image->getWidth());
            m_height = static_cast<int>(image->getHeight());
        }
        return result;
    };
    auto readBlendColor = [this](std::istream& stream) {
        float color[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        std::string closing;
        // The closing tag is taken from the stream here too, as a fifth value. A colour that
        // cannot be read completely leaves the present one unchanged.
        if (!TagText::readValues(stream, color[0], color[1], color[2], color[3], closing)) {
            return -1;
        }
        setBlendColor(color);
        return 0;
    };
    while (record.next()) {
        if (!(record.record("<IMAGE>", readImage) || record.field("<MIN_FILTER>", m_minFilter) ||
              record.field("<MAG_FILTER>", m_magFilter) || record.field("<S_WRAP>", m_wrapS) ||
              record.field("<T_WRAP>", m_wrapT) || record.field("<MODE>", m_mode) ||
              record.record("<BLEND_COLOR>", readBlendColor))) {
            record.unknown();
        }
    }
    // Done after the whole record, so that the filters, wrap modes and mode are known when the
    // name is first bound. A record that failed gets no name.
    if (record.result() == 0 && m_image != nullptr && m_glId == 0 && GphWindow::usesPixelBuffers()) {
        attachGLName();
    }
    return record.result();
}

// ------------------------------------------------------------------ tests

std::size_t GphTexture::getLiveTextureCount() {
    return g_registry == nullptr ? 0 : g_registry->liveTextures.size();
}

unsigned GphTexture::getIdForImage(const GphImage* image) {
    if (g_registry == nullptr) {
        return 0;
    }
    auto found = g_registry->idsByImage.find(image);
    // Zero means that the image has no name.
    return found == g_registry->idsByImage.end() ? 0 : found->second;
}

int GphTexture::getIdReferenceCount(unsigned glId) {
    if (g_registry == nullptr) {
        return 0;
    }
    auto found = g_registry->idReferences.find(glId);
    return found == g_registry->idReferences.end() ? 0 : found->second;
}

unsigned GphTexture::getLastBoundId() {
    return g_lastBoundId;
}

void GphTexture::resetRegistries() {
    if (g_registry != nullptr) {
        // The list of living textures is left alone, because those objects still exist and take
        // themselves out when destroyed. The registry itself goes only if that list is empty.
        g_registry->idsByImage.clear();
        g_registry->idReferences.clear();
    }
    dropRegistryWhenEmpty();
    g_lastBoundId = 0;
    g_lastMode = 0;
    g_nextPlainName = 1;
}
