/*
 * Moves Zs between two lists: those on show in m_zs and the faded ones in m_spare. fadeAndRise
 * retires Zs to the spares and count takes one back, making a new one only when there is none.
 * Calling fadeAndRise before count means a new Z is first drawn at full alpha.
 */
#include "Code/Krel/SleepZs.h"

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Base/Shp/ShpCoord.h"
#include "Code/Common/DrawDepth.h"
#include "Code/Common/GameConstants.h"
#include "Code/Krel/CreatureBehaviours.h"

SleepZs::SleepZs() = default;

SleepZs::~SleepZs() = default;

void SleepZs::fadeAndRise(double dt) {
    const float fade = static_cast<float>(GameConstants::fadeRate * dt);
    const double rise = GameConstants::riseSpeed * dt;
    // The next free slot: survivors slide down into it, which keeps them oldest first. If the
    // first of three goes, the others move to slots 0 and 1.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_zs.size(); ++i) {
        GphRect& z = *m_zs[i].rect;
        const float alpha = z.getAlpha();
        bool gone = alpha <= 0.0f;
        if (!gone) {
            const float faded = alpha - fade;
            gone = faded < 0.0f;
            if (!gone) {
                z.setAlpha(faded);
                z.move(0.0, rise, 0.0);
            }
        }
        if (gone) {
            m_spare.push_back(std::move(m_zs[i]));
        } else {
            if (kept != i) {
                m_zs[kept] = std::move(m_zs[i]);
            }
            ++kept;
        }
    }
    // Cuts off the tail, whose pointers have been moved away and which draw would otherwise
    // dereference.
    m_zs.resize(kept);
}

void SleepZs::count(int ms, double x, double y) {
    if (!CreatureBehaviours::elapse(m_timer, ms, periodMs)) {
        return;
    }
    const ShpCoord centre(x, y, DrawDepth::sleepPictures);
    if (!m_spare.empty()) {
        m_zs.push_back(std::move(m_spare.back()));
        m_spare.pop_back();
        // A spare still has its old place and its last, nearly spent alpha, so both are set anew.
        GphRect& z = *m_zs.back().rect;
        z.setPosition(centre);
        z.setAlpha(1.0f);
        return;
    }
    Z z;
    z.picture = std::make_unique<GphAnimatedTexture>("sleep_z.pcx", true, false);
    z.rect = std::make_unique<GphRect>(side, side, &centre, z.picture.get(), false);
    m_zs.push_back(std::move(z));
}

void SleepZs::draw() {
    for (const Z& z : m_zs) {
        z.rect->render();
    }
}
