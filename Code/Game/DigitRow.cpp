/*
 * Turns an int into decimal text and stamps one shared rectangle per digit, changing its position
 * and picture frame before each render.
 */
#include "Code/Game/DigitRow.h"

#include <cstdio>

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Base/Shp/ShpCoord.h"

DigitRow::DigitRow(std::unique_ptr<GphAnimatedTexture> digits) : m_texture(std::move(digits)) {
    const ShpCoord origin(0.0, 0.0, 0.0);
    m_rect = std::make_unique<GphRect>(kDigitLength, kDigitWidth, &origin, m_texture.get(), false);
}

DigitRow::~DigitRow() {
    // The rectangle points at the texture, so it has to go first.
    m_rect.reset();
    m_texture.reset();
}

void DigitRow::draw(int value, double x, double y, double z) {
    // "%d" of any int fits: a sign and ten digits.
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%d", value);
    // 305 at x 100 puts 5 at 100, 0 at 90 and 3 at 80; a skipped sign still moves x.
    for (int i = length - 1; i >= 0; --i, x -= kDigitLength) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            continue;
        }
        const int digit = c - '0';
        m_rect->setPosition(ShpCoord(x, y, z));
        if (m_texture != nullptr) {
            m_texture->setCurrentFrame(static_cast<unsigned>(digit));
        }
        m_rect->render();
        // Digits past the 64th are still rendered, just not recorded.
        if (m_drawnCount < kMaxDrawn) {
            m_drawn[m_drawnCount++] = Drawn{x, y, digit};
        }
    }
}
