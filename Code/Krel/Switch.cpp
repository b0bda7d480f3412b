/*
 * Keeps one on/off state and passes it on to the wired sprites and to a two-frame picture. The
 * constructor only records the state and shows its frame; toggle goes through setOn, the place
 * where targets and sound are reached, while read restores state and picture alone. m_targets
 * holds plain pointers, so each must be non-null and stay alive as long as setOn can be called.
 */
#include "Code/Krel/Switch.h"

#include <istream>
#include <ostream>
#include <string>

#include "Base/App/Log.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphTexture.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Shp/TagText.h"
#include "Code/Common/DrawDepth.h"
#include "Code/Krel/Door.h"

namespace {

// From this many targets on, the switch shows the big lever.
constexpr std::size_t bigSwitchTargets = 4;
constexpr double pictureSize = 40.0;

}  // namespace

Switch::Switch(const std::vector<Sprite*>& targets, bool on, bool noGraphic) : m_targets(targets), m_on(on) {
    if (!noGraphic) {
        const bool big = m_targets.size() >= bigSwitchTargets;
        m_frames = std::make_unique<GphAnimatedTexture>();
        m_frames->addFrame(new GphTexture(big ? "switch2_off.pcx" : "switch_off.pcx", false, false));
        m_frames->addFrame(new GphTexture(big ? "switch2_on.pcx" : "switch_on.pcx", false, false));
        const ShpCoord origin(0.0, 0.0, DrawDepth::switches);
        // The rectangle is given the bare pointer of m_frames, which is declared before m_graphic,
        // so the rectangle is destroyed first.
        m_graphic = std::make_unique<GphRect>(pictureSize, pictureSize, &origin, m_frames.get(), false);
        setGraphic(m_graphic.get());
        m_graphic->render();
    }
    Sprite::setPosition(0.0, 0.0, DrawDepth::switches);
    setSize(pictureSize, pictureSize, true);
    m_sound = SndEffectHandle("switch.ogg");
    showFrame();
}

Switch::~Switch() = default;

void Switch::setOn(bool on) {
    // There is no test for an unchanged state: setOn(true) twice locks the doors again and plays
    // the sound again.
    m_on = on;
    for (Sprite* target : m_targets) {
        if (auto* door = dynamic_cast<Door*>(target)) {
            door->setLocked(on);
        } else {
            target->setVisible(on);
        }
    }
    m_sound.playAt(getX(), getY());
    showFrame();
}

void Switch::toggle() {
    setOn(!m_on);
}

void Switch::showFrame() {
    if (m_frames) {
        m_frames->setCurrentFrame(m_on ? 1 : 0);
    }
}

int Switch::read(std::istream& in) {
    bool on = false;
    std::string spriteTag;
    // Takes the state and the word after it off the stream, so that Sprite::read starts behind
    // that word.
    if (!TagText::readValues(in, on, spriteTag)) {
        KM_LOG("Failed to read switch");
        return -1;
    }
    m_on = on;
    showFrame();
    if (Sprite::read(in) != 0) {
        return -1;
    }
    std::string closing;
    if (!TagText::readToken(in, closing)) {
        KM_LOG("Unexpected end of data before </SWITCH>");
        return -1;
    }
    return 0;
}

int Switch::write(std::ostream& out) {
    out << "<SWITCH> " << (m_on ? 1 : 0) << ' ';
    const int result = Sprite::write(out);
    // A failed sprite record is passed up with no closing tag written after it.
    if (result != 0) {
        return result;
    }
    out << "</SWITCH>" << std::endl;
    return out ? 0 : -1;
}
