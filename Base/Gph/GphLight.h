#pragma once
// A drawable that sets up one OpenGL light (placed at its position, in the
// frame of its orientation and rotation) or, without a position, the scene's
// global ambient light, when it is rendered. Each colour, the light position
// and the spot direction are optional; an absent one is not applied.

#include <array>

#include "Base/Gph/GphObject.h"

class GphLight : public GphObject {
public:
    GphLight();
    // A null position makes a global ambient light. Each array that is not
    // null is copied (four floats, three for the spot direction).
    GphLight(const ShpCoord* position, unsigned lightId, const float* lightPosition, const float* ambient,
             const float* diffuse, const float* specular, const float* spotDirection, float spotExponent,
             float spotCutoff);
    GphLight(const GphLight& other) = default;
    ~GphLight() override = default;

    bool isVisible() override { return m_active; }
    int render() override;
    // The content of a "<LIGHT>" record after its opening tag.
    int read(std::istream& in) override;
    int write(std::ostream& out) override;

    void activate() { m_active = true; }
    void deactivate() { m_active = false; }
    bool isActive() const { return m_active; }
    bool isPositional() const { return m_positional; }
    void setLightId(unsigned lightId) { m_lightId = lightId; }
    unsigned getLightId() const { return m_lightId; }

    // The setters copy the caller's values; null makes the value absent.
    // The getters give null for an absent value.
    void setLightPosition(const float* position) { m_lightPosition.set(position); }
    const float* getLightPosition() const { return m_lightPosition.get(); }
    void setAmbient(const float* color) { m_ambient.set(color); }
    const float* getAmbient() const { return m_ambient.get(); }
    void setDiffuse(const float* color) { m_diffuse.set(color); }
    const float* getDiffuse() const { return m_diffuse.get(); }
    void setSpecular(const float* color) { m_specular.set(color); }
    const float* getSpecular() const { return m_specular.get(); }
    void setSpotDirection(const float* direction) { m_spotDirection.set(direction); }
    const float* getSpotDirection() const { return m_spotDirection.get(); }
    void setSpotExponent(float exponent) { m_spotExponent = exponent; }
    float getSpotExponent() const { return m_spotExponent; }
    void setSpotCutoff(float degrees) { m_spotCutoff = degrees; }
    float getSpotCutoff() const { return m_spotCutoff; }

private:
    template <int N>
    struct Optional {
        std::array<float, N> values{};
        bool present = false;
        void set(const float* source) {
            present = source != nullptr;
            for (int i = 0; present && i < N; ++i) {
                values[i] = source[i];
            }
        }
        const float* get() const { return present ? values.data() : nullptr; }
    };

    bool m_active = true;
    bool m_positional = true;
    unsigned m_lightId = 0;
    Optional<4> m_lightPosition;
    Optional<4> m_ambient;
    Optional<4> m_diffuse;
    Optional<4> m_specular;
    Optional<3> m_spotDirection;
    float m_spotExponent = 0.0f;
    float m_spotCutoff = 0.0f;
};
