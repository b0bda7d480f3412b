#pragma once
// The two parts of the audio generator: sound effects and level music. Each
// writes its files into `folder` (an existing folder ending in "/") and
// returns 0, or -1 after printing what went wrong.

#include <string>

namespace audiogen {

int writeSoundEffects(const std::string& folder);
int writeMusic(const std::string& folder);

}  // namespace audiogen
