#include "tools/datagen/Generators.h"

int makeAudio(const std::string& /*root*/) { return 0; }
