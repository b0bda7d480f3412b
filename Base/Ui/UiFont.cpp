/*
 * Turns characters into textures cut from one image and adds up their widths to measure text. Both
 * measuring methods go through glyphTexture, so measuring also fills the glyph cache.
 */
#include "Base/Ui/UiFont.h"

#include <new>

#include "Base/App/Log.h"
#include "Base/Gph/GphAnimatedTexture.h"

UiFont::UiFont(const std::string& name, const std::string& imageFile, bool transparency)
    : m_name(name), m_imageFile(imageFile), m_transparency(transparency) {}

UiFont::~UiFont() {
    for (auto& entry : m_glyphs) {
        delete entry.second;
        entry.second = nullptr;
    }
    m_glyphs.clear();
}

GphAnimatedTexture* UiFont::glyphTexture(char c) {
    auto found = m_glyphs.find(c);
    if (found != m_glyphs.end()) {
        return found->second;
    }
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // A missing glyph is not cached, so getGlyph is asked again next time.
    if (getGlyph(c, x, y, width, height) != 0) {
        return nullptr;
    }
    auto* texture =
        new (std::nothrow) GphAnimatedTexture(m_imageFile, m_transparency, x, y, width, height, false);
    KM_CHECK_NEW(texture);
    // The map owns the texture from here on; callers only borrow the pointer.
    m_glyphs[c] = texture;
    return texture;
}

std::uint32_t UiFont::getCharWidth(char c) {
    GphAnimatedTexture* texture = glyphTexture(c);
    return texture != nullptr ? static_cast<std::uint32_t>(texture->getWidth()) : 0u;
}

std::uint32_t UiFont::getTextWidth(const std::string& text) {
    std::uint32_t width = 0;
    for (char c : text) {
        // Characters without a glyph add nothing: widths 10, none and 12 give 22.
        width += getCharWidth(c);
    }
    return width;
}
