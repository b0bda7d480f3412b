// Bodies come with the class's implementation.
#include "Code/Common/Barrier.h"

Barrier::Barrier() = default;

void Barrier::move(double /*dx*/, double /*dy*/) {}

void Barrier::setLastMove(double /*dx*/, double /*dy*/) {}

double Barrier::surfaceAt(double /*x*/) const {
    return 0.0;
}

int Barrier::read(std::istream& /*in*/) {
    return 0;
}

int Barrier::write(std::ostream& /*out*/) {
    return 0;
}

int Barrier::restoreState(std::istream& /*in*/) {
    return 0;
}

int Barrier::saveState(std::ostream& /*out*/) {
    return 0;
}
