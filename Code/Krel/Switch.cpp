// Bodies come with the class's implementation.
#include "Code/Krel/Switch.h"

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"

Switch::Switch(const std::vector<Sprite*>& targets, bool on, bool /*noGraphic*/)
    : m_targets(targets), m_on(on) {}

Switch::~Switch() = default;

int Switch::read(std::istream& /*in*/) {
    return 0;
}

int Switch::write(std::ostream& /*out*/) {
    return 0;
}

void Switch::setOn(bool /*on*/) {}

void Switch::toggle() {}
