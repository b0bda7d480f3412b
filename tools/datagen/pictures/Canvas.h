#pragma once
// A small RGBA drawing surface for the picture generator. Rows run from the
// top (y 0) down; pixels with alpha 0 are empty (they become the see-through
// pure black of transparent pictures). All shapes are filled, clipped to the
// canvas and drawn without anti-aliasing, so the output is exact and the same
// on every run.

#include <cstdint>
#include <string>
#include <vector>

namespace pictures {

constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    uint8_t r;
    uint8_t g;
    uint8_t b;
};

// Colour helpers: scale brightness (percent) and blend towards another colour.
Rgb shade(Rgb c, int percent);
Rgb mix(Rgb a, Rgb b, int percentOfB);

struct Point {
    double x;
    double y;
};

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    void set(int x, int y, Rgb c) {
        if (inside(x, y)) {
            uint8_t* p = m_rgba.data() + (static_cast<size_t>(y) * m_width + x) * 4;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = 255;
        }
    }
    Rgb get(int x, int y) const {
        if (!inside(x, y)) {
            return {0, 0, 0};
        }
        const uint8_t* p = m_rgba.data() + (static_cast<size_t>(y) * m_width + x) * 4;
        return {p[0], p[1], p[2]};
    }
    bool painted(int x, int y) const {
        return inside(x, y) && m_rgba.data()[(static_cast<size_t>(y) * m_width + x) * 4 + 3] != 0;
    }
    void clear(int x, int y);

    void fill(Rgb c);
    void rect(double x, double y, double w, double h, Rgb c);
    void frame(double x, double y, double w, double h, double thickness, Rgb c);
    void ellipse(double cx, double cy, double rx, double ry, Rgb c);
    void ring(double cx, double cy, double rx, double ry, double thickness, Rgb c);
    // A thick line with round ends.
    void capsule(double x0, double y0, double x1, double y1, double radius, Rgb c);
    void polygon(const std::vector<Point>& points, Rgb c);
    void verticalGradient(double x, double y, double w, double h, Rgb top, Rgb bottom);
    void roundedRect(double x, double y, double w, double h, double radius, Rgb c);

    // Paints every empty pixel next to a painted one (outline of a figure).
    void outline(Rgb c);
    void mirror();
    // Copies the painted pixels of src with its top-left corner at (x, y).
    void blit(const Canvas& src, int x, int y);
    // Copies the painted pixels of the region (sx, sy, w, h) of src, each
    // as a k x k square, with the region's top-left corner at (x, y).
    void blitScaled(const Canvas& src, int sx, int sy, int w, int h, int x, int y, int k);

    // Text in the generator's pixel font, upper case; (x, y) is the top-left.
    void text(double x, double y, const std::string& s, int scale, Rgb c) { text(x, y, s, scale, scale, c); }
    // The font's pixels scaleX wide and scaleY high (1 x 2: as tall as scale
    // 2 in little more than half its width).
    void text(double x, double y, const std::string& s, int scaleX, int scaleY, Rgb c);
    // Text with a one-pixel-per-scale dark shadow below right.
    void shadowText(double x, double y, const std::string& s, int scale, Rgb c, Rgb shadow);
    void centredText(double cx, double cy, const std::string& s, int scale, Rgb c, Rgb shadow);
    static int textWidth(const std::string& s, int scale);
    static int textHeight(int scale) { return 7 * scale; }

    // Row y counted from the bottom row for a cell of height h: top row index.
    int topOfCell(int yFromBottom, int h) const { return m_height - yFromBottom - h; }

    const std::vector<uint8_t>& rgba() const { return m_rgba; }

private:
    int m_width;
    int m_height;
    std::vector<uint8_t> m_rgba;
};

// A deterministic hash of (x, y, salt) in 0..255 for dither and scatter.
int hashNoise(int x, int y, int salt);

}  // namespace pictures
