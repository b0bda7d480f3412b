#pragma once
// The generator's two halves. Each writes its files below `root` (the build
// folder) and returns 0, or -1 after printing what went wrong.

#include <string>
#include <vector>

int makePictures(const std::string& root);
int makeAudio(const std::string& root);

// The game's icon for the desktop: one PNG per size, written as
// `folder`/<size>x<size>.png (the folder is made when missing).
int makeIcons(const std::string& folder, const std::vector<int>& sizes);
