/*
 * Moves, spins and fades a flying sprite, and saves and loads its motion. Each update shifts the
 * sprite by its velocity and turns its rectangle. After deflect has reversed the motion, the same
 * update also lowers the alpha until isGone reports true. Nothing here removes the sprite, so its
 * user has to ask isGone.
 */
#include "Code/Krel/Projectile.h"

#include <istream>
#include <ostream>
#include <string>

#include "Base/App/Log.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Shp/TagText.h"
#include "Code/Common/DrawDepth.h"

namespace {

// A deflected projectile loses this much alpha per 250 ms.
constexpr double fadePerQuarterSecond = 0.35;

}  // namespace

Projectile::Projectile(double x, double y, double height, double width, double velocityX, double velocityY,
                       double spin, const std::string& textureFile)
    : m_velocityX(velocityX), m_velocityY(velocityY), m_spin(spin) {
    m_picture = std::make_unique<GphAnimatedTexture>(textureFile, true, false);
    const ShpCoord origin(x, y, DrawDepth::projectiles);
    m_graphic = std::make_unique<GphRect>(width, height, &origin, m_picture.get(), false);
    m_graphic->setRotationAxis(0.0, 0.0, 1.0);
    setGraphic(m_graphic.get());
    Sprite::setPosition(x, y, DrawDepth::projectiles);
    setSize(height, width, true);
}

Projectile::~Projectile() = default;

int Projectile::read(std::istream& in) {
    double velocityX = 0.0;
    double velocityY = 0.0;
    double spin = 0.0;
    std::string spriteTag;
    if (!TagText::readValues(in, velocityX, velocityY, spin, spriteTag)) {
        KM_LOG("Failed to read projectile");
        return -1;
    }
    if (Sprite::read(in) != 0) {
        return -1;
    }
    std::string closing;
    if (!TagText::readToken(in, closing)) {
        KM_LOG("Unexpected end of data before </PROJECTILE>");
        return -1;
    }
    // The members change only once the closing token has been read, so a failed read keeps the old
    // velocity and spin.
    m_velocityX = velocityX;
    m_velocityY = velocityY;
    m_spin = spin;
    return 0;
}

int Projectile::write(std::ostream& out) {
    // Deflection and alpha are not part of the record.
    out << "<PROJECTILE> " << m_velocityX << ' ' << m_velocityY << ' ' << m_spin << ' ';
    const int result = Sprite::write(out);
    if (result != 0) {
        return result;
    }
    out << "</PROJECTILE>" << std::endl;
    return out ? 0 : -1;
}

void Projectile::update(int ms, double dt) {
    move(m_velocityX * dt, m_velocityY * dt, 0.0);
    m_graphic->rotate(m_spin * dt);
    if (m_deflected && m_alpha > 0.0f) {
        // A 50 ms step takes 50 x 0.35 / 250 = 0.07, so a full fade lasts about 714 ms.
        m_alpha -= static_cast<float>(ms * fadePerQuarterSecond / 250.0);
        if (m_alpha < 0.0f) {
            m_alpha = 0.0f;
        }
        m_graphic->setAlpha(m_alpha);
    }
}

// Only the horizontal motion turns round: at 400 px/s with spin 360 it leaves at -100 with spin
// -90. A second call would reverse and slow it again.
void Projectile::deflect() {
    m_deflected = true;
    if (m_spin == 0.0) {
        m_velocityX = -m_velocityX / 2.0;
    } else {
        m_velocityX = -m_velocityX / 4.0;
        m_spin = -m_spin / 4.0;
    }
}

bool Projectile::isGone() const {
    return m_deflected && m_alpha <= 0.0f;
}
