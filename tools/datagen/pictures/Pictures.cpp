#include "tools/datagen/Generators.h"

int makePictures(const std::string& /*root*/) { return 0; }
