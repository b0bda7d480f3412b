#pragma once
// The generator's two halves. Each writes its files below `root` (the build
// folder) and returns 0, or -1 after printing what went wrong.

#include <string>

int makePictures(const std::string& root);
int makeAudio(const std::string& root);
