/*
 * Turns stored light settings into OpenGL state and keeps them in a tagged text record. In render
 * a light with a position gets a fresh model-view matrix, its values and glEnable, while one
 * without a position only sets the light model's ambient colour. The optional values carry a
 * present flag that render and writeArray go by, so an absent one is neither applied nor written.
 * OpenGL uses the light state current when a vertex is drawn, so a light has to be rendered before
 * the objects it is to shine on.
 */
#include "Base/Gph/GphLight.h"

#include <GL/gl.h>

#include <ostream>
#include <string>

#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/TagText.h"

namespace {

// "<TAG>" then N floats then the closing tag, read into an optional value.
template <class Value>
bool readArray(TagRecord& record, const char* tag, Value& value) {
    // A foreign tag gives false, so the caller's chain tries its next reader. Past this point the
    // result is true even when the numbers are bad: the tag was recognised and must not end up in
    // unknown.
    if (!record.is(tag)) {
        return false;
    }
    // The numbers go into a copy first, so a record that breaks off after two of four floats
    // leaves the old value whole.
    auto parsed = value.values;
    bool ok = true;
    for (float& v : parsed) {
        ok = ok && TagText::readValue(record.stream(), v);
    }
    std::string closing;
    if (ok && TagText::readValue(record.stream(), closing)) {
        value.values = parsed;
        value.present = true;
    } else {
        record.fail();
    }
    return true;
}

template <class Value>
void writeArray(std::ostream& out, const char* open, const char* close, const Value& value) {
    if (!value.present) {
        return;
    }
    TagText::writeLines(out, open);
    for (float v : value.values) {
        TagText::writeLines(out, v);
    }
    TagText::writeLines(out, close);
}

}  // namespace

GphLight::GphLight() : GphObject(GphTypeLight) {}

GphLight::GphLight(const ShpCoord* position, unsigned lightId, const float* lightPosition,
                   const float* ambient, const float* diffuse, const float* specular,
                   const float* spotDirection, float spotExponent, float spotCutoff)
    : GphObject(GphTypeLight, position, nullptr, false),
      m_positional(position != nullptr),
      m_lightId(lightId),
      m_spotExponent(spotExponent),
      m_spotCutoff(spotCutoff) {
    m_lightPosition.set(lightPosition);
    m_ambient.set(ambient);
    m_diffuse.set(diffuse);
    m_specular.set(specular);
    m_spotDirection.set(spotDirection);
}

int GphLight::render() {
    if (!GphWindow::hasGL()) {
        return 0;
    }
    // The id goes to OpenGL as it stands, so it has to hold the enum itself (GL_LIGHT0 or a later
    // one), not an index counted from 0.
    const GLenum light = static_cast<GLenum>(m_lightId);
    if (!m_active) {
        if (m_positional) {
            glDisable(light);
        }
        return 0;
    }
    if (!m_positional) {
        if (m_ambient.present) {
            glLightModelfv(GL_LIGHT_MODEL_AMBIENT, m_ambient.get());
        }
        return 0;
    }
    // OpenGL transforms a light's position and spot direction by the model-view matrix current at
    // the glLightfv call, so the translation and rotations must be in place before those two are
    // set.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    double cx = 0.0;
    double cy = 0.0;
    double cz = 0.0;
    if (const GphCamera* camera = getCamera()) {
        camera->getPosition()->get(cx, cy, cz);
    }
    glTranslatef(static_cast<float>(m_position.x() - cx), static_cast<float>(m_position.y() - cy),
                 static_cast<float>(m_position.z() - cz));
    applyRotations(false);
    if (m_ambient.present) {
        glLightfv(light, GL_AMBIENT, m_ambient.get());
    }
    if (m_diffuse.present) {
        glLightfv(light, GL_DIFFUSE, m_diffuse.get());
    }
    if (m_specular.present) {
        glLightfv(light, GL_SPECULAR, m_specular.get());
    }
    if (m_lightPosition.present) {
        glLightfv(light, GL_POSITION, m_lightPosition.get());
    }
    if (m_spotDirection.present) {
        glLightfv(light, GL_SPOT_DIRECTION, m_spotDirection.get());
    }
    // A negative cutoff or exponent counts as not given and leaves OpenGL's value alone; 0 is
    // applied.
    if (m_spotCutoff >= 0.0f) {
        glLightf(light, GL_SPOT_CUTOFF, m_spotCutoff);
    }
    if (m_spotExponent >= 0.0f) {
        glLightf(light, GL_SPOT_EXPONENT, m_spotExponent);
    }
    glEnable(light);
    return 0;
}

int GphLight::read(std::istream& in) {
    TagRecord record(in, "</LIGHT>");
    while (record.next()) {
        if (!(record.field("<ACTIVE>", m_active) || record.field("<ID>", m_lightId) ||
              readArray(record, "<POSITION>", m_lightPosition) ||
              readArray(record, "<AMBIENT_COLOR>", m_ambient) ||
              readArray(record, "<DIFFUSE_COLOR>", m_diffuse) ||
              readArray(record, "<SPECULAR_COLOR>", m_specular) ||
              readArray(record, "<SPOT_DIRECTION>", m_spotDirection) ||
              record.field("<SPOT_EXPONENT>", m_spotExponent) || record.field("<SPOT_ANGLE>", m_spotCutoff) ||
              record.record("<BASE_GRAPHIC>", [this](std::istream& s) { return GphObject::read(s); }))) {
            record.unknown();
        }
    }
    return record.result();
}

int GphLight::write(std::ostream& out) {
    using TagText::writeLines;
    writeLines(out, "<LIGHT>", "<ACTIVE>", m_active ? 1 : 0, "</ACTIVE>", "<ID>", m_lightId, "</ID>");
    writeArray(out, "<POSITION>", "</POSITION>", m_lightPosition);
    writeArray(out, "<AMBIENT_COLOR>", "</AMBIENT_COLOR>", m_ambient);
    writeArray(out, "<DIFFUSE_COLOR>", "</DIFFUSE_COLOR>", m_diffuse);
    writeArray(out, "<SPECULAR_COLOR>", "</SPECULAR_COLOR>", m_specular);
    writeArray(out, "<SPOT_DIRECTION>", "</SPOT_DIRECTION>", m_spotDirection);
    writeLines(out, "<SPOT_EXPONENT>", m_spotExponent, "</SPOT_EXPONENT>", "<SPOT_ANGLE>", m_spotCutoff,
               "</SPOT_ANGLE>");
    // The base record is nested inside the light's own; if writing it fails, the closing tag is
    // left out and the error passed on.
    const int result = GphObject::write(out);
    if (result == 0) {
        writeLines(out, "</LIGHT>");
    }
    return result;
}
