/*
 * Loads picture files, shares them through one reference-counted cache and makes scaled copies.
 * acquire turns a name into a path and returns the cached image, one decoded in advance, or a
 * newly loaded one; release deletes an image when its count reaches zero. Decoding depends on
 * GphWindow::usesPixelBuffers: FreeImage fills m_pixels for OpenGL, otherwise SDL_image fills
 * m_surface. Transparency is applied after a load, as an alpha channel on pixels or a colour key
 * on a surface. Pixels can be freed and are read from the file again when next asked for.
 */
#include "Base/Gph/GphImage.h"

#include <FreeImage.h>
#include <GL/gl.h>
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <SDL/SDL_rotozoom.h>

#include <algorithm>
#include <cstring>
#include <istream>
#include <map>
#include <memory>
#include <new>
#include <ostream>
#include <vector>

#include "Base/App/DamagedData.h"
#include "Base/App/DataFile.h"
#include "Base/App/Log.h"
#include "Base/App/PathManager.h"
#include "Base/Gph/GphImageBmp.h"
#include "Base/Gph/GphImageJpg.h"
#include "Base/Gph/GphImagePcx.h"
#include "Base/Gph/GphImagePng.h"
#include "Base/Gph/GphImagePreload.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/TagText.h"

namespace {

using ImageCache = std::map<std::string, GphImage*>;

// Made on first use and deleted when its last entry goes, so that images
// still held at exit stay reachable.
ImageCache* g_cache = nullptr;
// Appended to the name of each image made from a surface, so that several copies of one file get
// different cache keys. Only emptyCache sets it back to 0.
std::uint32_t g_surfaceImageCounter = 0;

// The reference dies when dropCacheWhenEmpty deletes the map, so it must not be used after that
// call.
ImageCache& cache() {
    if (g_cache == nullptr) {
        g_cache = new (std::nothrow) ImageCache();
        KM_CHECK_NEW(g_cache);
    }
    return *g_cache;
}

// Needed after a failed acquire as well as after a release, because cache() may just have made a
// map that got no entry.
void dropCacheWhenEmpty() {
    if (g_cache != nullptr && g_cache->empty()) {
        delete g_cache;
        g_cache = nullptr;
    }
}

// Larger pictures are treated as broken: no picture of the game comes near.
const std::uint32_t kMaxSide = 16384;
const std::uint64_t kMaxPixels = 2048u * 2048u;

// Both limits apply: 16384 x 256 is exactly 4194304 pixels and passes, while 16384 x 257 fails on
// the product although each side is allowed.
bool isUsableSize(std::uint32_t width, std::uint32_t height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           static_cast<std::uint64_t>(width) * height <= kMaxPixels;
}

enum class Kind { None, Bmp, Jpg, Pcx, Png };

// Only all-lower and all-upper spellings match; "Png" gives Kind::None.
Kind kindOf(const std::string& extension) {
    if (extension == "bmp" || extension == "BMP") {
        return Kind::Bmp;
    }
    if (extension == "jpg" || extension == "JPG") {
        return Kind::Jpg;
    }
    if (extension == "pcx" || extension == "PCX") {
        return Kind::Pcx;
    }
    if (extension == "png" || extension == "PNG") {
        return Kind::Png;
    }
    return Kind::None;
}

// A new image of the class the path's extension selects, made with the given
// constructor arguments; PNG pictures take their transparency from their
// alpha channel only. Null (logged) for any other extension.
template <class... Args>
GphImage* newImageFor(const std::string& path, const Args&... args) {
    GphImage* image = nullptr;
    const Kind kind = kindOf(GphImage::extensionOf(path));
    switch (kind) {
        case Kind::Bmp:
            image = new (std::nothrow) GphImageBmp(args...);
            break;
        case Kind::Jpg:
            image = new (std::nothrow) GphImageJpg(args...);
            break;
        case Kind::Pcx:
            image = new (std::nothrow) GphImagePcx(args...);
            break;
        case Kind::Png:
            image = new (std::nothrow) GphImagePng(args...);
            break;
        case Kind::None:
            KM_LOG("ERROR! Unsupported image file type!");
            KM_LOG("Problem image: ", path);
            return nullptr;
    }
    KM_CHECK_NEW(image);
    // With both switches off, a 24-bit PNG still becomes RGBA when transparency is asked for, but
    // writeAlphas then gives every pixel 255, black ones included.
    if (kind == Kind::Png) {
        image->setColorKey(false);
        image->setSoftEdges(false);
    }
    return image;
}

// An image of the class the extension selects, made from a surface (which it
// adopts); null for an unknown extension (logged), the surface freed.
GphImage* surfaceImage(const std::string& path, SDL_Surface* surface, bool transparency) {
    GphImage* image = newImageFor(path, surface, path, transparency);
    if (image == nullptr) {
        SDL_FreeSurface(surface);
    }
    return image;
}

}  // namespace

// ---------------------------------------------------------------- the cache

std::string GphImage::resolvePath(const std::string& name) {
    // A name with a slash counts as a path already. The result for a bare name holds a slash too,
    // so resolving it a second time changes nothing.
    if (name.find('/') != std::string::npos) {
        return name;
    }
    return PathManager::instance()->getRoot() + "Textures/" + name;
}

// A dot before the last slash belongs to a folder: "pics.old/face" has no extension,
// "pics.old/face.png" gives "png". A path that ends in a dot gives an empty string as well.
std::string GphImage::extensionOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < start) {
        return std::string();
    }
    return path.substr(dot + 1);
}

// Only picks the class and constructs the object; acquire still has to load it, apply the
// transparency and enter it in the cache.
GphImage* GphImage::createForPath(const std::string& path, bool transparency) {
    return newImageFor(path, path, transparency);
}

GphImage* GphImage::acquire(const std::string& name, bool transparency) {
    if (name.empty()) {
        return nullptr;
    }
    const std::string path = resolvePath(name);
    ImageCache& images = cache();
    auto found = images.find(path);
    if (found != images.end()) {
        // The path alone is the key, so the transparency asked for here has no effect on an image
        // that is already cached.
        return found->second->addReference();
    }
    if (extensionOf(path).empty()) {
        dropCacheWhenEmpty();
        return nullptr;
    }
    // An image decoded in advance is entered as it comes: neither load nor applyTransparency runs
    // on it here, so it has to arrive finished.
    if (std::unique_ptr<GphImage> decoded = GphImagePreload::take(path, transparency)) {
        GphImage* image = decoded.release();
        images[path] = image;
        return image;
    }
    GphImage* image = createForPath(path, transparency);
    if (image == nullptr) {
        dropCacheWhenEmpty();
        return nullptr;
    }
    if (image->load() != 0) {
        delete image;
        dropCacheWhenEmpty();
        return nullptr;
    }
    // A load that returns 0 does not prove that there is a picture, since loadDecoded also
    // succeeds when FreeImage finds nothing usable. The empty image is reported but cached all the
    // same, so later requests find it instead of reading the file again.
    if (image->isEmpty()) {
        DamagedData::reportUnreadable(DamagedData::Kind::Picture, path, image->getDamage());
    }
    image->applyTransparency(transparency);
    // The key has to match the image's own cache key, which the file name constructor takes from
    // this same path; release looks the entry up by it.
    images[path] = image;
    return image;
}

// Gives back one reference and clears the caller's pointer, whether or not the image was deleted.
// A null pointer is ignored.
void GphImage::release(GphImage*& image) {
    if (image == nullptr) {
        return;
    }
    image->removeReference();
    if (image->getReferenceCount() == 0) {
        bool found = false;
        if (g_cache != nullptr) {
            auto entry = g_cache->find(image->getCacheKey());
            // The pointer is compared too, so that an entry with the same key but another image is
            // left in place.
            if (entry != g_cache->end() && entry->second == image) {
                g_cache->erase(entry);
                found = true;
            }
        }
        if (!found) {
            KM_LOG("ERROR! Failed to find image in map");
        }
        delete image;
        dropCacheWhenEmpty();
    }
    image = nullptr;
}

GphImage* GphImage::read(std::istream& in) {
    GphImage* image = nullptr;
    read(in, image);
    return image;
}

// Expects the opening <IMAGE> to be consumed already and reads the seven values that follow it in
// the order write puts them. The tags all land in one variable and are not compared. A result of 0
// only says that the record was read: image is still null when acquire could not deliver it.
int GphImage::read(std::istream& in, GphImage*& image) {
    image = nullptr;
    std::string tag;
    std::string fileName;
    bool transparency = false;
    if (!TagText::readValues(in, tag, fileName, tag, tag, transparency, tag, tag)) {
        return -1;
    }
    image = acquire(fileName, transparency);
    return 0;
}

// Wants the full key, so a bare file name must go through resolvePath first. No reference is
// added: the result lasts only as long as its other holders keep it.
GphImage* GphImage::findCached(const std::string& cacheKey) {
    if (g_cache == nullptr) {
        return nullptr;
    }
    auto found = g_cache->find(cacheKey);
    return found == g_cache->end() ? nullptr : found->second;
}

std::size_t GphImage::getCacheSize() {
    return g_cache == nullptr ? 0 : g_cache->size();
}

// Deletes the images whatever their reference counts, so pointers got from acquire must be neither
// used nor released afterwards.
void GphImage::emptyCache() {
    if (g_cache == nullptr) {
        return;
    }
    for (auto& entry : *g_cache) {
        delete entry.second;
    }
    delete g_cache;
    g_cache = nullptr;
    g_surfaceImageCounter = 0;
}

// ------------------------------------------------------------ construction

GphImage::GphImage() = default;

GphImage::GphImage(const std::string& fileName, bool transparency)
    : m_fileName(fileName), m_cacheKey(fileName), m_transparency(transparency) {}

// Takes over the surface and enters itself in the cache; with the counter at 3, the name "a/b.png"
// gives the key "a/b.png3". As m_colorKey is off, applyTransparency leaves the surface's colour
// key as it is.
GphImage::GphImage(SDL_Surface* surface, const std::string& name, bool transparency)
    : m_surface(surface),
      m_fileName(name),
      m_transparency(transparency),
      m_colorKey(false),
      m_softEdges(false) {
    if (surface != nullptr) {
        setWidth(static_cast<std::uint32_t>(surface->w));
        setHeight(static_cast<std::uint32_t>(surface->h));
        m_bitsPerPixel = surface->format->BitsPerPixel;
    }
    m_cacheKey = name + std::to_string(g_surfaceImageCounter);
    ++g_surfaceImageCounter;
    // release looks for every image in the map, so one made from a surface has to be entered too,
    // although it did not come through acquire.
    cache()[m_cacheKey] = this;
}

GphImage::~GphImage() {
    delete[] m_pixels;
    if (m_surface != nullptr) {
        SDL_FreeSurface(m_surface);
    }
}

int GphImage::write(std::ostream& out) const {
    TagText::writeLines(out, "<IMAGE>", "<FILENAME>", m_fileName, "</FILENAME>", "<TRANSPARENCY>",
                        m_transparency ? 1 : 0, "</TRANSPARENCY>", "</IMAGE>");
    return 0;
}

// Keeps the half width in step with the width, rounded down: 25 gives 12.
void GphImage::setWidth(std::uint32_t width) {
    m_width = width;
    m_halfWidth = width >> 1;
}

void GphImage::setHeight(std::uint32_t height) {
    m_height = height;
    m_halfHeight = height >> 1;
}

// Describes the pixels as getPixels hands them out: with transparency on, 24-bit pixels have been
// widened to RGBA by then. Otherwise the depth decides.
unsigned GphImage::getGLFormat() const {
    if (m_transparency) {
        return GL_RGBA;
    }
    if (m_bitsPerPixel == 24) {
        return GL_RGB;
    }
    if (m_bitsPerPixel == 32) {
        return GL_RGBA;
    }
    KM_LOG("ERROR! Unsupported color depth: ", m_bitsPerPixel);
    KM_LOG("       File = ", m_fileName);
    return GL_RGB;
}

unsigned GphImage::getGLType() const {
    return GL_UNSIGNED_BYTE;
}

// The buffer stays the image's own and is replaced or freed by freePixels, adoptPixels and a
// conversion in applyTransparency. After freePixels the file is read again here; null means that
// this failed.
unsigned char* GphImage::getPixels() {
    if (m_pixels == nullptr) {
        if (load() != 0 || m_pixels == nullptr) {
            KM_LOG("Failed to re-read image file: ", DamagedData::shown(m_fileName));
            DamagedData::reportUnreadable(DamagedData::Kind::Picture, m_fileName, m_damage);
            freePixels();
        }
    }
    if (m_pixels != nullptr) {
        // Freshly read pixels are raw, so the transparency must be applied again. Pixels already
        // widened to 32 bits are not converted twice.
        applyTransparency(m_transparency);
    }
    return m_pixels;
}

// Size, depth and file name stay, which is what lets getPixels bring the pixels back.
void GphImage::freePixels() {
    delete[] m_pixels;
    m_pixels = nullptr;
}

void GphImage::reloadSurface() {
    if (m_surface != nullptr) {
        SDL_FreeSurface(m_surface);
        // loadSurfaceWithSdlImage frees a surface that is still set, so a stale pointer here would
        // be freed twice.
        m_surface = nullptr;
        load();
        // The new surface gets the colour key the old one had.
        applyTransparency(m_transparency);
    }
}

// Takes ownership of the buffer, which must come from new[] because it is freed with delete[].
// Rows must follow each other without padding, as applyTransparency steps straight through them.
void GphImage::adoptPixels(unsigned char* pixels, std::uint32_t width, std::uint32_t height,
                           std::uint32_t bitsPerPixel) {
    delete[] m_pixels;
    m_pixels = pixels;
    setWidth(width);
    setHeight(height);
    m_bitsPerPixel = bitsPerPixel;
}

// ------------------------------------------------------------ transparency

void GphImage::applyTransparency(bool transparency) {
    m_transparency = transparency;
    if (m_surface != nullptr) {
        if (transparency && m_colorKey) {
            // The key is the raw pixel value 0: black in a 24-bit surface, but entry 0, whatever
            // its colour, in one with a palette.
            SDL_SetColorKey(m_surface, SDL_SRCCOLORKEY | SDL_RLEACCEL, 0);
        }
        return;
    }
    if (m_pixels == nullptr || isEmpty()) {
        return;
    }
    const std::size_t w = m_width;
    const std::size_t h = m_height;
    // Pixels that already have an alpha channel keep it, or are made opaque when transparency is
    // off. That overwrites the alpha, and only a new load brings it back.
    if (m_bitsPerPixel == 32) {
        if (!transparency) {
            for (std::size_t i = 0; i < w * h; ++i) {
                m_pixels[i * 4 + 3] = 255;
            }
        }
        return;
    }
    if (!transparency || m_bitsPerPixel != 24) {
        return;
    }
    unsigned char* result = new (std::nothrow) unsigned char[w * h * 4];
    KM_CHECK_NEW(result);
    // Which pixels are pure black, found once: the key and the soft edges
    // both ask about every pixel and its four neighbours.
    BlackMarks marks(w, h);
    const unsigned char* from = m_pixels;
    unsigned char* to = result;
    for (std::size_t y = 0; y < h; ++y) {
        unsigned char* mark = marks.row(y);
        for (std::size_t x = 0; x < w; ++x, from += 3, to += 4) {
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            // The OR is zero only if all three bytes are, so the colour 0, 0, 1 does not count as
            // black.
            mark[x] = (from[0] | from[1] | from[2]) == 0 ? 1 : 0;
        }
    }
    // Every mark must be set before this, since a pixel's alpha depends on the row after it as
    // well as the one before.
    writeAlphas(result, w, h, marks);
    delete[] m_pixels;
    m_pixels = result;
    // Goes with the new buffer: a later call then takes the 32-bit branch and does not read
    // four-byte pixels as three-byte ones.
    m_bitsPerPixel = 32;
}

// One unmarked cell surrounds the picture on each side, so neighbours of edge pixels can be read
// without a bounds check. A 4 x 3 picture takes 6 x 5 = 30 marks.
GphImage::BlackMarks::BlackMarks(std::size_t width, std::size_t height)
    : m_width(width), m_marks((width + 2) * (height + 2), 0) {}

void GphImage::writeAlphas(unsigned char* rgba, std::size_t w, std::size_t h, const BlackMarks& marks) const {
    const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(marks.stride());
    // Without the key a black pixel is not cleared: all its bits stay.
    const unsigned char keep = m_colorKey ? 0 : 0xFF;
    // With soft edges: 255 with no black neighbour, 191 with one, 127 with
    // two or more (left, right, below, above; outside the picture counts as
    // not black).
    const unsigned char soft = m_softEdges ? 0xFF : 0;
    // A row's alphas are worked out side by side first (a loop the compiler
    // turns into vector instructions), then put in their pixels.
    std::vector<unsigned char> alphas(w);
    for (std::size_t y = 0; y < h; ++y) {
        const unsigned char* row = marks.row(y);
        const unsigned char* left = row - 1;
        const unsigned char* right = row + 1;
        // The picture's first row in memory is its bottom one, as FreeImage delivers it, so the
        // row before this one lies below it.
        const unsigned char* below = row - stride;
        const unsigned char* above = row + stride;
        for (std::size_t x = 0; x < w; ++x) {
            const unsigned char neighbours =
                static_cast<unsigned char>(left[x] + right[x] + below[x] + above[x]);
            const unsigned char two = neighbours < 2 ? neighbours : 2;
            // The shift turns 0, 1 or 2 into 0, 64 or 128. Three black neighbours are capped at 2
            // and give 255 - 128 = 127; with soft edges off the AND leaves 0 to subtract, so the
            // result is 255.
            const unsigned char alpha = static_cast<unsigned char>(255 - ((two << 6) & soft));
            // 0xFF for a pixel that is not black, `keep` for one that is.
            const unsigned char mask = static_cast<unsigned char>((row[x] - 1) | keep);
            // A black pixel has mark 1, so its mask is 0 | keep and the key clears it. For mark 0
            // the subtraction gives -1, whose low byte is 0xFF, and the alpha passes unchanged.
            alphas[x] = static_cast<unsigned char>(alpha & mask);
        }
        unsigned char* to = rgba + y * w * 4 + 3;
        for (std::size_t x = 0; x < w; ++x, to += 4) {
            *to = alphas[x];
        }
    }
}

GphImage* GphImage::addReference() {
    ++m_referenceCount;
    return this;
}

// Stops at zero and deletes nothing; deleting and removing the cache entry is the work of release.
void GphImage::removeReference() {
    if (m_referenceCount > 0) {
        --m_referenceCount;
    }
}

// ---------------------------------------------------------------- loading

bool GphImage::readWhole(std::vector<unsigned char>& file,
                         bool (*endsEarly)(const std::vector<unsigned char>&)) {
    // Cleared first so that m_damage speaks of this read only. Both failures below leave their
    // reason in SDL's error text, but only a file that ends early sets m_damage.
    m_damage.clear();
    std::string why;
    if (!DataFile::read(m_fileName, file, &why)) {
        SDL_SetError("Cannot read %s (%s)", m_fileName.c_str(), why.c_str());
        return false;
    }
    if (endsEarly != nullptr && endsEarly(file)) {
        markCutShort();
        SDL_SetError("Cannot read %s (%s)", m_fileName.c_str(), DamagedData::kCutShort);
        return false;
    }
    return true;
}

void GphImage::markCutShort() {
    m_damage = DamagedData::kCutShort;
}

// format and keepAlpha matter only to FreeImage, type only to SDL_image. With pixel buffers, true
// means just that the file could be read; with surfaces it means that the picture was decoded too.
bool GphImage::loadDecoded(int format, bool keepAlpha, const char* type,
                           bool (*endsEarly)(const std::vector<unsigned char>&)) {
    std::vector<unsigned char> file;
    if (!readWhole(file, endsEarly)) {
        return false;
    }
    if (GphWindow::usesPixelBuffers()) {
        loadPixelsWithFreeImage(format, keepAlpha, file);
        return true;
    }
    return loadSurfaceWithSdlImage(file, type);
}

// Reports nothing to its caller: on a failure m_pixels and the size stay as they were, because
// adoptPixels is called only once a complete copy exists.
void GphImage::loadPixelsWithFreeImage(int format, bool keepAlpha, const std::vector<unsigned char>& file) {
    const auto fif = static_cast<FREE_IMAGE_FORMAT>(format);
    if (file.empty()) {
        return;
    }
    // FreeImage reads the bytes in memory; its stream never writes to them.
    FIMEMORY* memory = FreeImage_OpenMemory(const_cast<BYTE*>(file.data()), static_cast<DWORD>(file.size()));
    if (memory == nullptr) {
        return;
    }
    // The size from the header alone first: a file that claims a picture
    // beyond the bounds is broken, and its pixels are never allocated.
    if (FreeImage_FIFSupportsNoPixels(fif)) {
        FIBITMAP* header = FreeImage_LoadFromMemory(fif, memory, FIF_LOAD_NOPIXELS);
        if (header == nullptr) {
            FreeImage_CloseMemory(memory);
            return;
        }
        const std::uint32_t width = FreeImage_GetWidth(header);
        const std::uint32_t height = FreeImage_GetHeight(header);
        FreeImage_Unload(header);
        if (!isUsableSize(width, height)) {
            KM_LOG("ERROR! Unusable picture size: ", m_fileName);
            FreeImage_CloseMemory(memory);
            return;
        }
        // Reading the header moved the stream on, so the full load has to start from the beginning
        // again.
        FreeImage_SeekMemory(memory, 0, SEEK_SET);
    }
    FIBITMAP* loaded = FreeImage_LoadFromMemory(fif, memory, 0);
    FreeImage_CloseMemory(memory);
    if (loaded == nullptr) {
        return;
    }
    // Pictures of other pixel types (16-bit grey, floats) first become
    // standard bitmaps; palette, grey and 16-bit pictures then become 24 bits,
    // or 32 when the alpha is kept.
    FIBITMAP* standard = loaded;
    const FREE_IMAGE_TYPE type = FreeImage_GetImageType(loaded);
    // The two 16-bit colour types are left alone because the 24-bit and 32-bit conversions below
    // accept them directly.
    if (type != FIT_BITMAP && type != FIT_RGB16 && type != FIT_RGBA16) {
        standard = FreeImage_ConvertToStandardType(loaded, TRUE);
    }
    FIBITMAP* converted = nullptr;
    unsigned bytesPerPixel = 3;
    if (standard != nullptr) {
        const bool alpha = keepAlpha && (type == FIT_RGBA16 || FreeImage_IsTransparent(standard) ||
                                         FreeImage_GetColorType(standard) == FIC_RGBALPHA);
        bytesPerPixel = alpha ? 4 : 3;
        converted = alpha ? FreeImage_ConvertTo32Bits(standard) : FreeImage_ConvertTo24Bits(standard);
    }
    if (converted != nullptr) {
        const std::uint32_t width = FreeImage_GetWidth(converted);
        const std::uint32_t height = FreeImage_GetHeight(converted);
        const unsigned pitch = FreeImage_GetPitch(converted);
        const BYTE* bits = FreeImage_GetBits(converted);
        // Checked again because formats that cannot load a header alone skipped the first test.
        // The depth must match too, since the loop steps by bytesPerPixel.
        if (!isUsableSize(width, height) || bits == nullptr ||
            FreeImage_GetBPP(converted) != bytesPerPixel * 8) {
            KM_LOG("ERROR! Unusable picture size: ", m_fileName);
        } else {
            const std::size_t rowBytes = static_cast<std::size_t>(width) * bytesPerPixel;
            unsigned char* pixels = new (std::nothrow) unsigned char[rowBytes * height];
            KM_CHECK_NEW(pixels);
            for (std::uint32_t y = 0; y < height; ++y) {
                // FreeImage pads its rows to a multiple of four bytes while the copy has none: a
                // 24-bit row of 5 pixels uses 15 bytes but has a pitch of 16.
                const BYTE* from = bits + static_cast<std::size_t>(y) * pitch;
                unsigned char* to = pixels + static_cast<std::size_t>(y) * rowBytes;
                for (std::uint32_t x = 0; x < width; ++x) {
                    // FreeImage's channel order depends on the platform, so the bytes are picked
                    // by its index constants and always stored as red, green, blue.
                    to[0] = from[FI_RGBA_RED];
                    to[1] = from[FI_RGBA_GREEN];
                    to[2] = from[FI_RGBA_BLUE];
                    if (bytesPerPixel == 4) {
                        to[3] = from[FI_RGBA_ALPHA];
                    }
                    from += bytesPerPixel;
                    to += bytesPerPixel;
                }
            }
            adoptPixels(pixels, width, height, bytesPerPixel * 8);
        }
        FreeImage_Unload(converted);
    }
    // standard may be the very bitmap that loaded points to, and that one is unloaded just below.
    if (standard != nullptr && standard != loaded) {
        FreeImage_Unload(standard);
    }
    FreeImage_Unload(loaded);
}

bool GphImage::loadSurfaceWithSdlImage(const std::vector<unsigned char>& file, const char* type) {
    if (m_surface != nullptr) {
        SDL_FreeSurface(m_surface);
        m_surface = nullptr;
    }
    if (file.empty()) {
        SDL_SetError("Empty file");
        return false;
    }
    // SDL reads straight from the vector's memory, so file must stay unchanged until the picture
    // is decoded.
    SDL_RWops* source = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    if (source == nullptr) {
        return false;
    }
    // The 1 makes SDL_image close the source itself, on failure as well, so it is not freed here.
    m_surface = IMG_LoadTyped_RW(source, 1, const_cast<char*>(type));
    if (m_surface == nullptr) {
        return false;
    }
    setWidth(static_cast<std::uint32_t>(m_surface->w));
    setHeight(static_cast<std::uint32_t>(m_surface->h));
    m_bitsPerPixel = m_surface->format->BitsPerPixel;
    return true;
}

// ------------------------------------------------------------ zoomed copies

GphImage* GphImage::zoomSurface(SDL_Surface* source, double factor) const {
    // The leading :: selects the SDL_rotozoom function instead of this method. It makes a new
    // surface, so source still belongs to the caller, while the new one passes to the image
    // returned.
    SDL_Surface* scaled = ::zoomSurface(source, factor, factor, SMOOTHING_ON);
    if (scaled == nullptr) {
        KM_LOG("ERROR! Failed to zoom image: ", m_fileName);
        return nullptr;
    }
    return surfaceImage(m_fileName, scaled, m_transparency);
}

// Without a surface to scale, the caller gets this same image with one more reference. A result
// that is not null is therefore given back through release in either case.
GphImage* GphImage::zoom(double factor) {
    if (GphWindow::usesPixelBuffers() || m_surface == nullptr) {
        return addReference();
    }
    if (extensionOf(m_fileName).empty()) {
        return nullptr;
    }
    return zoomSurface(m_surface, factor);
}

GphImage* GphImage::zoomRegion(double factor, int x, int y, int w, int h) {
    if (GphWindow::usesPixelBuffers() || m_surface == nullptr) {
        return addReference();
    }
    if (extensionOf(m_fileName).empty()) {
        return nullptr;
    }
    const int height = static_cast<int>(m_height);
    // Regions touching the right or top edge are allowed, as the sums may equal the picture's
    // size.
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > static_cast<int>(m_width) || y + h > height) {
        KM_LOG("ERROR! Region outside the picture: ", m_fileName);
        return nullptr;
    }
    const SDL_PixelFormat* format = m_surface->format;
    // The region has the source's own pixel format, so that its rows can be
    // copied byte for byte.
    SDL_Surface* region = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, format->BitsPerPixel, format->Rmask,
                                               format->Gmask, format->Bmask, format->Amask);
    if (region == nullptr) {
        KM_LOG("ERROR! Failed to make region surface: ", SDL_GetError());
        return nullptr;
    }
    if (format->palette != nullptr) {
        // With a palette the copied bytes are colour indices, which mean the same only if the
        // region has the same colours.
        SDL_SetColors(region, format->palette->colors, 0, format->palette->ncolors);
    }
    const int bytes = format->BytesPerPixel;
    // The colour key may have left the surface run-length encoded, and then its pixels can only be
    // read while it is locked.
    SDL_LockSurface(m_surface);
    SDL_LockSurface(region);
    for (int i = 0; i < h; ++i) {
        // y counts from the bottom of the picture while surface rows start at the top: with height
        // 100, y 10 and h 20, rows 70 to 89 are copied.
        const Uint8* from = static_cast<const Uint8*>(m_surface->pixels) +
                            static_cast<std::size_t>(height - y - h + i) * m_surface->pitch + x * bytes;
        Uint8* to = static_cast<Uint8*>(region->pixels) + static_cast<std::size_t>(i) * region->pitch;
        std::memcpy(to, from, static_cast<std::size_t>(w) * bytes);
    }
    SDL_UnlockSurface(region);
    SDL_UnlockSurface(m_surface);
    GphImage* image = zoomSurface(region, factor);
    // The scaled copy has its own surface, so the region is no longer needed, whether or not the
    // zoom worked.
    SDL_FreeSurface(region);
    return image;
}
