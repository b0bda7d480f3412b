#pragma once
// What a drawable binds before it draws: an image from the image cache, or a
// rectangular region of it, with its OpenGL texture object and parameters.
// Textures of one image share one OpenGL texture object, uploaded once, with
// a reference count per object. Every texture with an OpenGL name is listed
// so that releaseAll / recreateAll can rebuild them around a new context.
//
// Regions are in image pixels with (x, y) the lower-left corner, y counted
// upward from the picture's bottom row; the texture coordinates follow:
// texLeft = x / W, texRight = (x + w) / W, texBottom = y / H,
// texTop = (y + h) / H. Without an OpenGL context (mode without a window)
// coordinates, modes and registries are kept and no OpenGL call is made.

#include <cstdint>
#include <iosfwd>
#include <string>

class GphImage;

class GphTexture {
public:
    GphTexture();
    GphTexture(const GphTexture& other);
    GphTexture& operator=(const GphTexture&) = delete;
    // The whole image of the file.
    GphTexture(const std::string& fileName, bool transparency, bool modulate);
    // A region of the image of the file.
    GphTexture(const std::string& fileName, bool transparency, int x, int y, int width, int height,
               bool modulate);
    // A region of an image the caller acquired; takes over that reference.
    GphTexture(GphImage* image, int x, int y, int width, int height, bool modulate);
    virtual ~GphTexture();

    virtual int read(std::istream& in);
    virtual int write(std::ostream& out) const;

    // Makes the texture current; skipped entirely when its name is already
    // the one bound last.
    void bind();

    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    int getX() const { return m_x; }
    int getY() const { return m_y; }
    GphImage* getImage() const { return m_image; }
    unsigned getGLId() const { return m_glId; }
    void setGLId(unsigned glId) { m_glId = glId; }

    float getTexLeft() const { return m_texLeft; }
    float getTexRight() const { return m_texRight; }
    float getTexTop() const { return m_texTop; }
    float getTexBottom() const { return m_texBottom; }

    unsigned getMinFilter() const { return m_minFilter; }
    void setMinFilter(unsigned filter) { m_minFilter = filter; }
    unsigned getMagFilter() const { return m_magFilter; }
    void setMagFilter(unsigned filter) { m_magFilter = filter; }
    unsigned getWrapS() const { return m_wrapS; }
    void setWrapS(unsigned wrap) { m_wrapS = wrap; }
    unsigned getWrapT() const { return m_wrapT; }
    void setWrapT(unsigned wrap) { m_wrapT = wrap; }
    unsigned getMode() const { return m_mode; }
    void setMode(unsigned mode) { m_mode = mode; }
    // R, G, B, A or null.
    const float* getBlendColor() const { return m_blendColor; }
    void setBlendColor(const float* color);

    void setRegion(int x, int y, int width, int height);

    // Around a change of the OpenGL context.
    static void releaseAll();
    static void recreateAll();

    // Registry inspection and reset for tests.
    static std::size_t getLiveTextureCount();
    static unsigned getIdForImage(const GphImage* image);
    // Textures holding the name; 0 when it is not registered.
    static int getIdReferenceCount(unsigned glId);
    static unsigned getLastBoundId();
    // Forgets the names and the bind cache (a new context, or between tests);
    // live textures stay listed.
    static void resetRegistries();

private:
    void setDefaults();
    void computeCoordinates();
    void attachGLName();
    static void upload(GphImage* image);

    float m_texLeft = 0.0f;
    float m_texRight = 1.0f;
    float m_texTop = 1.0f;
    float m_texBottom = 0.0f;
    int m_x = 0;
    int m_y = 0;
    int m_width = 0;
    int m_height = 0;
    GphImage* m_image = nullptr;
    unsigned m_glId = 0;
    unsigned m_minFilter = 0;
    unsigned m_magFilter = 0;
    unsigned m_wrapS = 0;
    unsigned m_wrapT = 0;
    unsigned m_mode = 0;
    float* m_blendColor = nullptr;
};
