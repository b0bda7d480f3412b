/*
 * Draws a still picture with a column of moving strips over it. The constructor stacks the strips,
 * which share one texture; update() slides them down by elapsed time and wraps them, and draw()
 * paints the background before the strips and counts the frame.
 */
#include "Code/Game/MenuBackdrop.h"

#include <new>

#include "Base/App/Log.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Base/Shp/ShpCoord.h"

namespace {

const char* const kBackground = "menu_background.pcx";
const char* const kStrip = "menu_background2.pcx";

}  // namespace

std::vector<std::pair<std::string, bool>> MenuBackdrop::pictures() {
    return {{kBackground, false}, {kStrip, true}};
}

MenuBackdrop::MenuBackdrop(KrelApplication*) {
    m_backgroundTexture = new (std::nothrow) GphAnimatedTexture(kBackground, false, false);
    KM_CHECK_NEW(m_backgroundTexture);
    m_stripTexture = new (std::nothrow) GphAnimatedTexture(kStrip, true, false);
    KM_CHECK_NEW(m_stripTexture);
    const ShpCoord centre(0.0, 0.0, -10.0);
    m_background = new (std::nothrow) GphRect(1024.0, 1024.0, &centre, m_backgroundTexture, false, 6);
    KM_CHECK_NEW(m_background);
    m_strips.reserve(kStripCount);
    for (int i = 0; i < kStripCount; ++i) {
        // Centres run from -550 for strip 0 to 50 * 21 - 550 = 500 for strip 21, one strip height
        // apart.
        const ShpCoord position(0.0, 50.0 * i - 550.0, -10.0);
        GphRect* strip = new (std::nothrow) GphRect(1024.0, 50.0, &position, m_stripTexture, false, 6);
        KM_CHECK_NEW(strip);
        m_strips.push_back(strip);
    }
}

MenuBackdrop::~MenuBackdrop() {
    // The rects go before the textures they were given.
    for (GphRect* strip : m_strips) {
        delete strip;
    }
    m_strips.clear();
    delete m_background;
    delete m_stripTexture;
    delete m_backgroundTexture;
}

void MenuBackdrop::update(std::uint32_t ms) {
    const double dy = -(ms * 30.0 / 1000.0);
    for (GphRect* strip : m_strips) {
        strip->move(0.0, dy, 0.0);
        // 1100 is 22 strips of 50: a strip at -550.5 lands on 549.5, edge to edge with the one now
        // at 499.5. One wrap per call is enough while a step stays within 1100 units.
        if (strip->getPosition()->y() < -550.0) {
            strip->move(0.0, 1100.0, 0.0);
        }
    }
}

void MenuBackdrop::draw() {
    ++m_drawCount;
    m_background->draw();
    for (GphRect* strip : m_strips) {
        strip->draw();
    }
}
