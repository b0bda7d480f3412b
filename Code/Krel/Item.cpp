// Bodies come with the class's implementation.
#include "Code/Krel/Item.h"

#include "Base/Gph/GphRect.h"

Item::Item(int kind, const std::string& /*iconFile*/, const std::string& /*popupFile*/,
           const std::string& /*soundFile*/, double /*iconX*/, double /*iconY*/, double /*iconHeight*/,
           double /*iconWidth*/, double /*popupX*/, double /*popupY*/, double popupHeight, double popupWidth)
    : m_kind(kind), m_popupHeight(popupHeight), m_popupWidth(popupWidth) {}

Item::~Item() = default;

void Item::draw() {}

int Item::read(std::istream& /*in*/) {
    return 0;
}

int Item::write(std::ostream& /*out*/) {
    return 0;
}

void Item::update(double /*seconds*/) {}

void Item::setCollected(bool /*collected*/, bool /*playSound*/) {}

void Item::setPopupAlpha(float /*alpha*/) {}

bool Item::isShowingPopup() const {
    return false;
}
