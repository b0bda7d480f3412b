/*
 * Splits the text of a level source into header statements and maps, each map with its grid rows
 * and its own statements. One pass over the lines does it, with a flag telling whether the current
 * line is a grid row or a statement. Statements before the first map go to the header, later ones
 * to the latest map, so the order of lines matters. Line numbers are kept along with what was
 * read, for later errors. What the words and keys mean isn't checked here.
 */
#include "tools/levelc/LevelSource.h"

#include <sstream>

namespace levelc {

namespace {

// Carriage returns count as blanks, so files with Windows line ends read the same. In "  ab \r"
// first is 2 and last is 3, which gives a length of 2 and "ab".
std::string trimmed(const std::string& s) {
    const std::size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return "";
    }
    const std::size_t last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// The words of a line up to a word that starts a comment ("#...").
std::vector<std::string> tokensOf(const std::string& line) {
    std::vector<std::string> tokens;
    std::istringstream in(line);
    std::string token;
    while (in >> token) {
        // The mark counts only at the start of a word: "a#b" stays whole, while "a #b" ends after
        // "a".
        if (token[0] == '#') {
            break;
        }
        tokens.push_back(token);
    }
    return tokens;
}

}  // namespace

// With a repeated key the first value wins. The pointer leads into keys and holds only while that
// list is unchanged.
const std::string* SourceStatement::find(const std::string& key) const {
    for (const auto& pair : keys) {
        if (pair.first == key) {
            return &pair.second;
        }
    }
    return nullptr;
}

// Keeps the values of a repeated key in source order; the list is empty when the key is absent.
std::vector<std::string> SourceStatement::all(const std::string& key) const {
    std::vector<std::string> values;
    for (const auto& pair : keys) {
        if (pair.first == key) {
            values.push_back(pair.second);
        }
    }
    return values;
}

// An error doesn't stop the reading, so one run can report several. The result is returned even
// then, and the caller must look at the diagnostics before relying on it.
LevelSource LevelSource::parse(const std::string& file, const std::string& text, Diagnostics& diagnostics) {
    LevelSource source;
    source.file = file;
    auto error = [&](int line, const std::string& message) { diagnostics.error(file, line, message); };

    std::istringstream in(text);
    std::string rawLine;
    int lineNumber = 0;
    bool inGrid = false;
    while (std::getline(in, rawLine)) {
        ++lineNumber;
        const std::string line = trimmed(rawLine);
        // Grid rows are taken before any splitting into words, so a '#' in a row is a cell and not
        // a comment.
        if (inGrid) {
            SourceMap& map = source.maps.back();
            if (line == "end") {
                inGrid = false;
            } else if (line.empty()) {
                error(lineNumber, "empty grid row: every row needs its cells ('.' is air)");
            } else {
                // Both lists grow together: rowLines[i] is the source line of rows[i].
                map.rows.push_back(line);
                map.rowLines.push_back(lineNumber);
            }
            continue;
        }
        const std::vector<std::string> tokens = tokensOf(line);
        if (tokens.empty()) {
            continue;
        }
        const std::string& kind = tokens[0];
        if (kind == "map") {
            if (tokens.size() != 2 || tokens[1].find('=') != std::string::npos) {
                error(lineNumber, "a map needs one name: map NAME");
            }
            // The map is added even after a naming error, so the statements that follow still land
            // in a map of their own.
            SourceMap map;
            map.line = lineNumber;
            map.name = tokens.size() > 1 ? tokens[1] : "";
            source.maps.push_back(map);
            continue;
        }
        if (kind == "grid") {
            if (source.maps.empty()) {
                error(lineNumber, "a grid belongs in a map section (map NAME first)");
                continue;
            }
            if (tokens.size() != 1) {
                error(lineNumber, "'grid' stands alone on its line; the rows follow it");
            }
            SourceMap& map = source.maps.back();
            // A line number other than 0 means this map already had a grid. The new one then
            // replaces its rows.
            if (map.gridLine != 0) {
                error(lineNumber, "map " + map.name + " has a second grid (the first is at line " +
                                      std::to_string(map.gridLine) + ")");
            }
            map.gridLine = lineNumber;
            map.rows.clear();
            map.rowLines.clear();
            inGrid = true;
            continue;
        }
        if (kind == "end") {
            error(lineNumber, "'end' without a grid");
            continue;
        }
        SourceStatement statement;
        statement.line = lineNumber;
        statement.kind = kind;
        for (std::size_t i = 1; i < tokens.size(); ++i) {
            const std::string& token = tokens[i];
            // Splits at the first '=', so "a=b=c" gives the key "a" and the value "b=c".
            const std::size_t equals = token.find('=');
            if (equals == std::string::npos) {
                statement.words.push_back(token);
                continue;
            }
            const std::string key = token.substr(0, equals);
            const std::string value = token.substr(equals + 1);
            // Drops just this pair; the rest of the statement is still kept.
            if (key.empty() || value.empty()) {
                error(lineNumber, "'" + token + "' needs a key and a value without blanks: key=value");
                continue;
            }
            statement.keys.emplace_back(key, value);
        }
        if (source.maps.empty()) {
            source.header.push_back(statement);
        } else {
            source.maps.back().statements.push_back(statement);
        }
    }
    // The text ran out inside a grid. The error names the line that opened it, since the end of
    // the file would tell little.
    if (inGrid) {
        error(source.maps.back().gridLine, "the grid has no 'end' line");
    }
    return source;
}

}  // namespace levelc
