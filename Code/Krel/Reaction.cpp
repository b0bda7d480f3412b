// Bodies come with the class's implementation.
#include "Code/Krel/Reaction.h"

#include "Base/Gph/GphRect.h"

Reaction::Reaction(Character* owner, int remainingMs, double /*x*/, double /*y*/, bool /*playerAirborne*/)
    : m_owner(owner), m_remainingMs(remainingMs) {}

Reaction::~Reaction() = default;

void Reaction::countDown(int /*ms*/) {}

void Reaction::update(int /*ms*/) {}
