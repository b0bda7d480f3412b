// Bodies come with the class's implementation.
#include "Code/Common/Map.h"

int Map::saveState(std::ostream& /*out*/) {
    return 0;
}

int Map::restoreState(std::istream& /*in*/) {
    return 0;
}
