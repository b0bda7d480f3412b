#pragma once
// A bitmap font: one image holding every glyph. A subclass says where each
// character's cell lies (getGlyph); the font cuts each glyph into a texture on
// first use, caches it until the font goes, and measures text by the glyph
// widths. Text boxes only point to a font, so it must outlive them.

#include <cstdint>
#include <map>
#include <string>

class GphAnimatedTexture;

class UiFont {
public:
    UiFont(const std::string& name, const std::string& imageFile, bool transparency);
    virtual ~UiFont();
    UiFont(const UiFont&) = delete;
    UiFont& operator=(const UiFont&) = delete;

    // Fills in the cell of c in the image (pixels); 0 when c has a glyph,
    // any other value when it has none. The out-parameters arrive as 0.
    virtual int getGlyph(char c, int& x, int& y, int& width, int& height) = 0;

    const std::string& getName() const { return m_name; }
    // The glyph of c, made on first use; nullptr when the font has none.
    GphAnimatedTexture* glyphTexture(char c);
    // Pixel width of c's glyph, 0 without a glyph.
    std::uint32_t getCharWidth(char c);
    std::uint32_t getTextWidth(const std::string& text);

private:
    std::string m_name;
    std::string m_imageFile;
    bool m_transparency;
    std::map<char, GphAnimatedTexture*> m_glyphs;
};
