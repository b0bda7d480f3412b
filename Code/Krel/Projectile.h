#pragma once
// A small flying picture that enemies shoot at the player: a thrown knife
// (spinning) or a bullet. It flies straight with a constant velocity; once
// deflected by the player's armor it flies back slower and fades out. The
// map update creates, moves and resolves projectiles.

#include <iosfwd>
#include <memory>
#include <string>

#include "Base/App/Sprite.h"

class GphAnimatedTexture;
class GphRect;

class Projectile : public Sprite {
public:
    // A height by width sprite at (x, y, -41) showing the whole picture of
    // textureFile, turning about the view axis at spin degrees per second.
    Projectile(double x, double y, double height, double width, double velocityX, double velocityY,
               double spin, const std::string& textureFile);
    ~Projectile() override;
    Projectile(const Projectile&) = delete;
    Projectile& operator=(const Projectile&) = delete;

    // "<PROJECTILE>" velocities, spin, the sprite record, "</PROJECTILE>".
    // read is entered after the opening tag. Maps do not save projectiles.
    int read(std::istream& in) override;
    int write(std::ostream& out) override;
    // Moves by the velocity and turns by the spin; a deflected projectile
    // also fades by ms x 0.35 / 250 (1.4 per second) down to 0.
    virtual void update(int ms, double dt);

    // Flies back: half speed without spin; a quarter speed and a quarter
    // spin the other way with it.
    void deflect();
    bool isDeflected() const { return m_deflected; }
    // Deflected and faded out.
    bool isGone() const;
    void setVelocityX(double speed) { m_velocityX = speed; }
    double getVelocityX() const { return m_velocityX; }
    void setVelocityY(double speed) { m_velocityY = speed; }
    void addVelocityY(double dv) { m_velocityY += dv; }
    double getVelocityY() const { return m_velocityY; }
    void setSpin(double degreesPerSecond) { m_spin = degreesPerSecond; }
    double getSpin() const { return m_spin; }
    GphRect* getRect() const { return m_graphic.get(); }

protected:
    // The picture and the rectangle showing it (which does not own it); the
    // rectangle goes first.
    std::unique_ptr<GphAnimatedTexture> m_picture;
    std::unique_ptr<GphRect> m_graphic;
    double m_velocityX;
    double m_velocityY;
    double m_spin;
    bool m_deflected = false;
    float m_alpha = 1.0f;
};
