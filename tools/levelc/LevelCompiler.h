#pragma once
// The level compiler: reads one level source (docs/levels.md), checks it
// against the rules our levels keep, and writes the game's level file.
//
//   Diagnostics errors;
//   std::string text;
//   if (LevelCompiler::compile("data/levels/sample.level", source, "sample.xml", text, errors)) ...
//
// Every error names the source file, the line and what is wrong; a level
// with any error gives no text.

#include <string>

#include "tools/levelc/Diagnostics.h"

namespace levelc {

class LevelCompiler {
public:
    // file: the source's path as errors name it; outputName: the level
    // file's name ("level1-5.xml"), which decides whether a secret exit is
    // required.
    static bool compile(const std::string& file, const std::string& text, const std::string& outputName,
                        std::string& levelText, Diagnostics& diagnostics);
};

}  // namespace levelc
