/*
 * Turns shapes with fractional coordinates into whole, opaque pixels of an RGBA byte array. The
 * shape and text methods write through rect() or set(), which clip to the canvas and set alpha to
 * 255, so callers may pass positions outside it. outline(), blit() and blitScaled() read alpha to
 * tell painted pixels from empty ones; a figure is therefore drawn first, then outlined, then
 * copied. textWidth() repeats the advance of text(), and centredText() relies on the two agreeing.
 * Pixel buffers pass from destroyed canvases to new ones through a shared pool.
 */
#include "tools/datagen/pictures/Canvas.h"

#include <algorithm>
#include <cmath>

#include "tools/datagen/pictures/PixelFont.h"

namespace pictures {

namespace {

// A plain cast would wrap: 264 would become 8 instead of 255.
uint8_t clampByte(int v) {
    return static_cast<uint8_t>(std::max(0, std::min(255, v)));
}

// A cast alone rounds towards zero, which would move edges left of or above the canvas: -0.5 has
// to give -1, not 0.
int floorInt(double v) {
    return static_cast<int>(std::floor(v));
}
int ceilInt(double v) {
    return static_cast<int>(std::ceil(v));
}

}  // namespace

Rgb shade(Rgb c, int percent) {
    return {clampByte(c.r * percent / 100), clampByte(c.g * percent / 100), clampByte(c.b * percent / 100)};
}

Rgb mix(Rgb a, Rgb b, int percentOfB) {
    const int p = percentOfB;
    // 0 gives `a` and 100 gives `b` exactly; between them the division drops the fraction, so 46
    // and 255 at 50 percent give 150.
    return {clampByte((a.r * (100 - p) + b.r * p) / 100), clampByte((a.g * (100 - p) + b.g * p) / 100),
            clampByte((a.b * (100 - p) + b.b * p) / 100)};
}

int hashNoise(int x, int y, int salt) {
    // Unsigned arithmetic makes the overflow well defined, and negative coordinates wrap to valid
    // values too. The shifts below bring high bits down, as only the lowest byte is returned.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(salt) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<int>(h & 0xFFu);
}

namespace {

// Pixel buffers are reused from one picture to the next: fresh large blocks
// cost far more (page faults) than clearing ones already in use.
std::vector<std::vector<uint8_t>>& bufferPool() {
    // One pool serves all canvases and has no lock, so canvases must be created and destroyed on
    // one thread.
    static std::vector<std::vector<uint8_t>> pool;
    return pool;
}

}  // namespace

Canvas::Canvas(int width, int height) : m_width(width), m_height(height) {
    const size_t size = static_cast<size_t>(width) * height * 4;
    auto& pool = bufferPool();
    for (size_t i = 0; i < pool.size(); ++i) {
        if (pool[i].capacity() >= size) {
            // Takes the first buffer that is large enough, not the closest in size. The swap
            // leaves an empty vector in the slot, which is then removed.
            m_rgba.swap(pool[i]);
            pool.erase(pool.begin() + static_cast<long>(i));
            break;
        }
    }
    // A reused buffer still holds the last picture, so all of it is zeroed; this also sets the
    // exact size, without allocating when the capacity suffices.
    m_rgba.assign(size, 0);
}

Canvas::~Canvas() {
    // Buffers below 4096 bytes, the size of a 32 x 32 canvas, are simply freed and do not fill the
    // pool.
    if (m_rgba.capacity() >= 4096) {
        bufferPool().push_back(std::move(m_rgba));
    }
}

void Canvas::clear(int x, int y) {
    if (inside(x, y)) {
        std::fill_n(&m_rgba[(static_cast<size_t>(y) * m_width + x) * 4], 4, uint8_t{0});
    }
}

void Canvas::fill(Rgb c) {
    rect(0, 0, m_width, m_height, c);
}

void Canvas::rect(double x, double y, double w, double h, Rgb c) {
    // A pixel belongs to the rectangle if its centre lies in [x, x + w). Both edges round the same
    // way, so rectangles that share an edge neither overlap nor leave a gap. x 2.4 with w 3 covers
    // pixels 2 to 4; a very narrow rectangle may cover none.
    const int x0 = std::max(0, floorInt(x + 0.5));
    const int y0 = std::max(0, floorInt(y + 0.5));
    const int x1 = std::min(m_width, floorInt(x + w + 0.5));
    const int y1 = std::min(m_height, floorInt(y + h + 0.5));
    // Without this, a rectangle right of the canvas would form a row pointer beyond its row, and
    // on the last row beyond the buffer.
    if (x1 <= x0) {
        return;
    }
    for (int py = y0; py < y1; ++py) {
        uint8_t* p = m_rgba.data() + (static_cast<size_t>(py) * m_width + x0) * 4;
        for (int px = x0; px < x1; ++px, p += 4) {
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = 255;
        }
    }
}

void Canvas::frame(double x, double y, double w, double h, double t, Rgb c) {
    rect(x, y, w, t, c);
    rect(x, y + h - t, w, t, c);
    rect(x, y, t, h, c);
    rect(x + w - t, y, t, h, c);
}

void Canvas::ellipse(double cx, double cy, double rx, double ry, Rgb c) {
    if (rx <= 0 || ry <= 0) {
        return;
    }
    const int y0 = std::max(0, floorInt(cy - ry));
    const int y1 = std::min(m_height - 1, ceilInt(cy + ry));
    for (int py = y0; py <= y1; ++py) {
        const double dy = (py + 0.5 - cy) / ry;
        const double k = 1.0 - dy * dy;
        // The row range is rounded outwards, so the first and last rows may miss the ellipse; the
        // square root below needs k to be at least 0.
        if (k < 0) {
            continue;
        }
        const double half = rx * std::sqrt(k);
        // Pixel centres within [cx - half, cx + half].
        const int xa = ceilInt(cx - half - 0.5);
        // With cx 5 and half 2 the run is pixels 3 to 6, whose centres 3.5 to 6.5 lie within 3 to
        // 7.
        const int xb = floorInt(cx + half - 0.5);
        if (xb >= xa) {
            rect(xa, py, xb - xa + 1, 1, c);
        }
    }
}

void Canvas::ring(double cx, double cy, double rx, double ry, double t, Rgb c) {
    const int y0 = std::max(0, floorInt(cy - ry));
    const int y1 = std::min(m_height - 1, ceilInt(cy + ry));
    const int x0 = std::max(0, floorInt(cx - rx));
    const int x1 = std::min(m_width - 1, ceilInt(cx + rx));
    const double irx = rx - t;
    const double iry = ry - t;
    for (int py = y0; py <= y1; ++py) {
        for (int px = x0; px <= x1; ++px) {
            const double dx = (px + 0.5 - cx) / rx;
            const double dy = (py + 0.5 - cy) / ry;
            const bool outer = dx * dx + dy * dy <= 1.0;
            bool inner = false;
            // A thickness that reaches either radius leaves no hole, and the ring becomes a full
            // ellipse. Radii 12 and 10 with thickness 4 leave a hole of 8 by 6.
            if (irx > 0 && iry > 0) {
                const double ix = (px + 0.5 - cx) / irx;
                const double iy = (py + 0.5 - cy) / iry;
                inner = ix * ix + iy * iy < 1.0;
            }
            if (outer && !inner) {
                set(px, py, c);
            }
        }
    }
}

void Canvas::capsule(double x0, double y0, double x1, double y1, double r, Rgb c) {
    const int bx0 = std::max(0, floorInt(std::min(x0, x1) - r));
    const int bx1 = std::min(m_width - 1, ceilInt(std::max(x0, x1) + r));
    const int by0 = std::max(0, floorInt(std::min(y0, y1) - r));
    const int by1 = std::min(m_height - 1, ceilInt(std::max(y0, y1) + r));
    const double vx = x1 - x0;
    const double vy = y1 - y0;
    const double len2 = vx * vx + vy * vy;
    for (int py = by0; py <= by1; ++py) {
        for (int px = bx0; px <= bx1; ++px) {
            const double qx = px + 0.5 - x0;
            const double qy = py + 0.5 - y0;
            // t is the nearest place on the line, 0 at the start and 1 at the end; limiting it to
            // that range makes the round ends. For a line from (0, 0) to (10, 0), pixel (12, 0)
            // gets t = 1.25, cut to 1, and a squared distance of 6.5: radius 3 paints it, 2.5 does
            // not. A line of length 0 becomes a disc.
            double t = len2 > 0 ? (qx * vx + qy * vy) / len2 : 0.0;
            t = std::max(0.0, std::min(1.0, t));
            const double dx = qx - t * vx;
            const double dy = qy - t * vy;
            if (dx * dx + dy * dy <= r * r) {
                set(px, py, c);
            }
        }
    }
}

void Canvas::polygon(const std::vector<Point>& pts, Rgb c) {
    if (pts.size() < 3) {
        return;
    }
    double minY = pts[0].y;
    double maxY = pts[0].y;
    for (const Point& p : pts) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const int y0 = std::max(0, floorInt(minY));
    const int y1 = std::min(m_height - 1, ceilInt(maxY));
    std::vector<double> xs;
    for (int py = y0; py <= y1; ++py) {
        const double sy = py + 0.5;
        xs.clear();
        for (size_t i = 0; i < pts.size(); ++i) {
            const Point& a = pts[i];
            const Point& b = pts[(i + 1) % pts.size()];
            // Each edge includes its upper end but not its lower one, so a corner shared by two
            // edges is not counted twice along an outline that goes on down. Horizontal edges
            // never match, which also keeps the division below from dividing by zero.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) {
                xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
            }
        }
        std::sort(xs.begin(), xs.end());
        // Pixels between the 1st and 2nd crossing are inside, between the 2nd and 3rd outside, and
        // so on, so an outline that crosses itself can leave holes.
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            const int xa = std::max(0, floorInt(xs[i] + 0.5));
            const int xb = std::min(m_width, floorInt(xs[i + 1] + 0.5));
            for (int px = xa; px < xb; ++px) {
                set(px, py, c);
            }
        }
    }
}

void Canvas::verticalGradient(double x, double y, double w, double h, Rgb top, Rgb bottom) {
    const int y0 = floorInt(y + 0.5);
    const int y1 = floorInt(y + h + 0.5);
    // One less than the row count, so the last row reaches `bottom` exactly: 5 rows give 0, 25,
    // 50, 75 and 100 percent. The minimum of 1 covers a single row.
    const int span = std::max(1, y1 - y0 - 1);
    for (int py = y0; py < y1; ++py) {
        rect(x, py, w, 1, mix(top, bottom, (py - y0) * 100 / span));
    }
}

void Canvas::roundedRect(double x, double y, double w, double h, double r, Rgb c) {
    // The two crossing rectangles leave the corner squares open for the ellipses. `r` should be at
    // most half of the shorter side.
    rect(x + r, y, w - 2 * r, h, c);
    rect(x, y + r, w, h - 2 * r, c);
    ellipse(x + r, y + r, r, r, c);
    ellipse(x + w - r, y + r, r, r, c);
    ellipse(x + r, y + h - r, r, r, c);
    ellipse(x + w - r, y + h - r, r, r, c);
}

void Canvas::outline(Rgb c) {
    // Edge pixels are collected first and painted afterwards; painting during the scan would make
    // each new pixel a neighbour of the next and spread the colour. Diagonal neighbours do not
    // count.
    std::vector<uint8_t> edge(static_cast<size_t>(m_width) * m_height, 0);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (!painted(x, y) &&
                (painted(x - 1, y) || painted(x + 1, y) || painted(x, y - 1) || painted(x, y + 1))) {
                edge[static_cast<size_t>(y) * m_width + x] = 1;
            }
        }
    }
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (edge[static_cast<size_t>(y) * m_width + x]) {
                set(x, y, c);
            }
        }
    }
}

void Canvas::mirror() {
    for (int y = 0; y < m_height; ++y) {
        uint8_t* row = &m_rgba[static_cast<size_t>(y) * m_width * 4];
        // Each pixel's four bytes move together; with an odd width the middle column stays in
        // place.
        for (int x = 0; x < m_width / 2; ++x) {
            std::swap_ranges(row + x * 4, row + x * 4 + 4, row + (m_width - 1 - x) * 4);
        }
    }
}

void Canvas::blit(const Canvas& src, int x, int y) {
    for (int sy = 0; sy < src.height(); ++sy) {
        for (int sx = 0; sx < src.width(); ++sx) {
            if (src.painted(sx, sy)) {
                set(x + sx, y + sy, src.get(sx, sy));
            }
        }
    }
}

void Canvas::blitScaled(const Canvas& src, int sx, int sy, int w, int h, int x, int y, int k) {
    for (int py = 0; py < h; ++py) {
        for (int px = 0; px < w; ++px) {
            if (src.painted(sx + px, sy + py)) {
                rect(x + px * k, y + py * k, k, k, src.get(sx + px, sy + py));
            }
        }
    }
}

int Canvas::textWidth(const std::string& s, int scale) {
    int w = 0;
    for (char ch : s) {
        const PixelGlyph* g = pixelGlyph(ch);
        if (g == nullptr) {
            w += 3 * scale;
            continue;
        }
        int first = 0;
        int last = 0;
        glyphColumns(*g, first, last);
        w += (last - first + 2) * scale;
    }
    // Each glyph advances by its used columns plus one gap, and the last gap is taken off here:
    // two glyphs of five columns at scale 2 give 12 + 12 - 2 = 22. Empty text gives 0.
    return w > 0 ? w - scale : 0;
}

void Canvas::text(double x, double y, const std::string& s, int scaleX, int scaleY, Rgb c) {
    // Rounded once, so all later glyphs start on whole pixels. The advances must stay equal to
    // those in textWidth(), or centred text shifts.
    int pen = floorInt(x + 0.5);
    const int top = floorInt(y + 0.5);
    for (char ch : s) {
        const PixelGlyph* g = pixelGlyph(ch);
        if (g == nullptr) {
            pen += 3 * scaleX;
            continue;
        }
        int first = 0;
        int last = 0;
        glyphColumns(*g, first, last);
        for (int row = 0; row < 7; ++row) {
            for (int col = first; col <= last; ++col) {
                if (g->rows[row][col] == '#') {
                    rect(pen + (col - first) * scaleX, top + row * scaleY, scaleX, scaleY, c);
                }
            }
        }
        pen += (last - first + 2) * scaleX;
    }
}

void Canvas::shadowText(double x, double y, const std::string& s, int scale, Rgb c, Rgb shadow) {
    // The shadow is 1 pixel away up to scale 3 and 2 pixels at scale 4. It is drawn first so that
    // the text covers it.
    const int off = std::max(1, scale / 2);
    text(x + off, y + off, s, scale, shadow);
    text(x, y, s, scale, c);
}

void Canvas::centredText(double cx, double cy, const std::string& s, int scale, Rgb c, Rgb shadow) {
    const double x = cx - textWidth(s, scale) / 2.0;
    const double y = cy - textHeight(scale) / 2.0;
    // The shadow is not part of the centring. Width 11 around cx 20 starts at 14.5, rounded down
    // to 14.
    shadowText(std::floor(x), std::floor(y), s, scale, c, shadow);
}

}  // namespace pictures
