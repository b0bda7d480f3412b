// Bodies come with the class's implementation.
#include "Code/Krel/Hint.h"

#include "Base/Gph/GphRect.h"
#include "Code/Krel/ItemKind.h"

Hint::Hint(const std::string& /*picture*/, const std::string& text)
    : Item(ItemKind::Hint, "", "", "", 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0), m_text(text) {}

Hint::~Hint() = default;

void Hint::draw() {}

void Hint::show(const ShpCoord& /*where*/) {}

void Hint::hide() {}
