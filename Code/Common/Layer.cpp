// Bodies come with the class's implementation.
#include "Code/Common/Layer.h"

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"

Layer::Layer(Map* map, int kind) : m_map(map), m_kind(kind) {}

Layer::~Layer() = default;

int Layer::read(std::istream& /*in*/) {
    return 0;
}

void Layer::drawOpaqueTiles() {}

void Layer::drawBlendedTiles() {}

void Layer::setHalfTransparent(bool /*on*/) {}

bool Layer::isHalfTransparent() const {
    return false;
}

bool Layer::isOpaqueAt(int /*row*/, int /*col*/) const {
    return false;
}

bool Layer::isVisibleThrough(const GphRect& /*object*/) const {
    return false;
}

GphAnimatedTexture* Layer::imageAt(int /*row*/, int /*col*/) const {
    return nullptr;
}
