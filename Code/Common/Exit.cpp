// Bodies come with the class's implementation.
#include "Code/Common/Exit.h"

Exit::Exit() = default;

Exit::~Exit() = default;

int Exit::read(std::istream& /*in*/) {
    return 0;
}
