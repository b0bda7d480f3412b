#pragma once
// A picture in memory: a pixel buffer handed to OpenGL as a texture, or, when
// the window draws without OpenGL, an SDL surface that is blitted. Images are
// shared through a process-wide cache keyed by path, with a reference count:
// GphImage::acquire loads a file once and hands the same image to every
// holder; GphImage::release deletes it when the last holder lets go.
//
// Pixel buffer layout: row 0 is the BOTTOM row of the picture; each row holds
// exactly `width` pixels with no gap; pixels are R, G, B (24 bits) or
// R, G, B, A (32 bits). Regions and picture cells therefore count y upward
// from the picture's bottom row.
//
// Transparency rule (applyTransparency with the flag set, 24-bit buffer):
// black pixels get alpha 0 (colour key), other pixels get 127 with two or
// more black neighbours among left, right, below, above, 191 with one and
// 255 with none (soft edges). A 32-bit picture keeps its own alpha with the
// flag set and becomes opaque without it. PNG pictures use their alpha only.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

struct SDL_Surface;

class GphImage {
public:
    // The cached image of the file, loaded on first use; the caller holds one
    // reference. A name without "/" is looked up under root + "Textures/".
    // Null for an empty name, a path without an extension, an unsupported
    // extension or a failed load. A file keeps the transparency it was first
    // loaded with. A file that cannot be decoded gives an empty 0 x 0 image.
    static GphImage* acquire(const std::string& name, bool transparency);
    // Gives back one reference; the pointer is null afterwards.
    static void release(GphImage*& image);
    // Reads the body of an "<IMAGE>" record and acquires the image it names;
    // null when the record is incomplete or the image cannot be acquired.
    static GphImage* read(std::istream& in);
    // As above; -1 when the stream ends or the flag does not parse.
    static int read(std::istream& in, GphImage*& image);

    // The path acquire uses for a name.
    static std::string resolvePath(const std::string& name);
    // The text after the last "." of the path's last component; empty when
    // there is none.
    static std::string extensionOf(const std::string& path);
    // A new, unloaded image of the class the extension selects; null (with
    // the "unsupported" log lines) for other extensions.
    static GphImage* createForPath(const std::string& path, bool transparency);

    // Cache inspection and reset for tests.
    static GphImage* findCached(const std::string& cacheKey);
    static std::size_t getCacheSize();
    // Deletes every cached image and empties the cache. Holders' pointers
    // become invalid: only for use between tests, after their holders are gone.
    static void emptyCache();

    GphImage();
    GphImage(const std::string& fileName, bool transparency);
    // Adopts the surface; enters the cache under name + a running number.
    GphImage(SDL_Surface* surface, const std::string& name, bool transparency);
    virtual ~GphImage();
    GphImage(const GphImage&) = delete;
    GphImage& operator=(const GphImage&) = delete;

    virtual int load() = 0;
    virtual int save() = 0;
    virtual int write(std::ostream& out) const;

    const std::string& getFileName() const { return m_fileName; }
    void setFileName(const std::string& fileName) { m_fileName = fileName; }
    const std::string& getCacheKey() const { return m_cacheKey; }

    std::uint32_t getWidth() const { return m_width; }
    std::uint32_t getHeight() const { return m_height; }
    std::uint32_t getHalfWidth() const { return m_halfWidth; }
    std::uint32_t getHalfHeight() const { return m_halfHeight; }
    void setWidth(std::uint32_t width);
    void setHeight(std::uint32_t height);
    std::uint32_t getBitsPerPixel() const { return m_bitsPerPixel; }
    void setBitsPerPixel(std::uint32_t bitsPerPixel) { m_bitsPerPixel = bitsPerPixel; }
    bool isEmpty() const { return m_width == 0 || m_height == 0; }

    // OpenGL pixel format and type of the upload (GLenum values).
    unsigned getGLFormat() const;
    unsigned getGLType() const;

    // The pixel buffer, re-reading the file first when it was freed; null
    // when there is none.
    unsigned char* getPixels();
    // The buffer as it is, without re-reading.
    const unsigned char* peekPixels() const { return m_pixels; }
    void freePixels();
    SDL_Surface* getSurface() const { return m_surface; }
    void reloadSurface();

    void applyTransparency(bool transparency);
    bool getTransparency() const { return m_transparency; }
    void setColorKey(bool on) { m_colorKey = on; }
    bool getColorKey() const { return m_colorKey; }
    void setSoftEdges(bool on) { m_softEdges = on; }
    bool getSoftEdges() const { return m_softEdges; }

    GphImage* addReference();
    void removeReference();
    std::uint32_t getReferenceCount() const { return m_referenceCount; }

    // Scaled copies for the 2-D mode; with pixel buffers the image itself
    // with one more reference.
    GphImage* zoom(double factor);
    GphImage* zoomRegion(double factor, int x, int y, int w, int h);

    // What was found wrong with the content of the file last read ("cut
    // short"); empty when it read whole, or could not be read at all (its
    // place then tells why).
    const std::string& getDamage() const { return m_damage; }

protected:
    // Shared by the loaders. Reads the file whole (only a regular file, never
    // waited on: DataFile) into `file`; false, the image left as it is, when
    // it cannot be read, or when `endsEarly` (if given) says its data ends
    // before the picture does (then markCutShort).
    bool readWhole(std::vector<unsigned char>& file, bool (*endsEarly)(const std::vector<unsigned char>&));
    // The file's data ends before its picture does: getDamage says so
    // (DamagedData::kCutShort).
    void markCutShort();
    // The whole load of a picture FreeImage and SDL_image read: the file read
    // (readWhole, with endsEarly), then decoded as `format` (FreeImage, the
    // pixel buffer, keepAlpha as in loadPixelsWithFreeImage) or, in the 2-D
    // mode, as `type` (SDL_image, the surface). False when the file could
    // not be read, or, in the 2-D mode, SDL_image did not decode it.
    bool loadDecoded(int format, bool keepAlpha, const char* type,
                     bool (*endsEarly)(const std::vector<unsigned char>&));
    // Decodes the file's bytes with FreeImage into the pixel buffer,
    // converted to 24 bits, or 32 when `keepAlpha` and the picture has an
    // alpha channel. Nothing is loaded when they cannot be decoded.
    void loadPixelsWithFreeImage(int format, bool keepAlpha, const std::vector<unsigned char>& file);
    // 2-D mode: SDL_image decodes the file's bytes as the given type ("PCX",
    // "PNG", ...) into the surface; returns false when it failed.
    bool loadSurfaceWithSdlImage(const std::vector<unsigned char>& file, const char* type);
    // Replaces the pixel buffer (owned from now on).
    void adoptPixels(unsigned char* pixels, std::uint32_t width, std::uint32_t height,
                     std::uint32_t bitsPerPixel);

    // Which pixels of a picture are pure black (1) or not (0), with a frame
    // of zeros round the picture, so that an edge pixel's missing neighbour
    // reads as not black. Rows count upward like the pixel buffer's.
    class BlackMarks {
    public:
        BlackMarks(std::size_t width, std::size_t height);
        std::size_t stride() const { return m_width + 2; }
        unsigned char* row(std::size_t y) { return m_marks.data() + (y + 1) * stride() + 1; }
        const unsigned char* row(std::size_t y) const { return m_marks.data() + (y + 1) * stride() + 1; }

    private:
        std::size_t m_width;
        std::vector<unsigned char> m_marks;
    };
    // Writes the transparency rule's alphas (the colour key and soft edges as
    // this image has them set) into a 32-bit buffer, from its black marks.
    void writeAlphas(unsigned char* rgba, std::size_t width, std::size_t height,
                     const BlackMarks& marks) const;

private:
    GphImage* zoomSurface(SDL_Surface* source, double factor) const;

    unsigned char* m_pixels = nullptr;
    SDL_Surface* m_surface = nullptr;
    std::string m_fileName;
    std::string m_cacheKey;
    std::string m_damage;
    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
    std::uint32_t m_halfWidth = 0;
    std::uint32_t m_halfHeight = 0;
    std::uint32_t m_bitsPerPixel = 0;
    bool m_transparency = false;
    bool m_colorKey = true;
    bool m_softEdges = true;
    std::uint32_t m_referenceCount = 1;
};
