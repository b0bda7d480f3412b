#pragma once
// The level source as written: statements with their line numbers, and per
// map a grid of terrain characters. LevelSource::parse knows the shape of
// the text (comments, the map sections, the grid blocks, words and key=value
// pairs), not the meaning of the statements: that is the compiler's.
//
//   music chapter1.ogg          # a statement: a kind and its words
//   map quay                    # starts a map section
//     grid                      # the rows of the map's terrain, top row first
//     ....
//     end
//     door front at=D to=shed.back locked

#include <string>
#include <utility>
#include <vector>

#include "tools/levelc/Diagnostics.h"

namespace levelc {

// One line of the source: its first word (the kind), the words after it that
// hold no "=", and its key=value pairs in the order written (a key may
// repeat).
struct SourceStatement {
    int line = 0;
    std::string kind;
    std::vector<std::string> words;
    std::vector<std::pair<std::string, std::string>> keys;

    // The value of the first pair with this key, or null.
    const std::string* find(const std::string& key) const;
    // Every value of the key, in order.
    std::vector<std::string> all(const std::string& key) const;
};

struct SourceMap {
    int line = 0;
    std::string name;
    // The rows of the grid, the top row first, and the line of each.
    std::vector<std::string> rows;
    std::vector<int> rowLines;
    int gridLine = 0;
    std::vector<SourceStatement> statements;
};

struct LevelSource {
    std::string file;
    // The statements before the first map.
    std::vector<SourceStatement> header;
    std::vector<SourceMap> maps;

    // Parses text; the errors go to diagnostics (the result is then partial).
    static LevelSource parse(const std::string& file, const std::string& text, Diagnostics& diagnostics);
};

}  // namespace levelc
