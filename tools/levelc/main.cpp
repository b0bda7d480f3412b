// levelc: compiles level sources (docs/levels.md) into the game's level files.
//
//   levelc [--strict] --out FOLDER SOURCE...
//
// Each SOURCE ("data/levels/level1-1.level") becomes FOLDER/<its name>.xml,
// written to a temporary file beside it and renamed into place, so a level
// file is either whole or as it was. Errors are printed as
// "file:line: error: message", warnings as "file:line: warning: message";
// the status is 1 when any source has an error, or with --strict (as the
// build runs it) a warning, and such a source is not written.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/levelc/Diagnostics.h"
#include "tools/levelc/LevelCompiler.h"

namespace {

int usage() {
    std::cerr << "usage: levelc [--strict] --out FOLDER SOURCE...\n";
    return 2;
}

bool writeAtomically(const std::filesystem::path& path, const std::string& text) {
    const std::filesystem::path temporary = path.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out || !(out << text) || !out.flush()) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    bool strict = false;
    std::vector<std::string> sources;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (argument == "--strict") {
            strict = true;
        } else if (!argument.empty() && argument[0] == '-') {
            return usage();
        } else {
            sources.push_back(argument);
        }
    }
    if (out.empty() || sources.empty()) {
        return usage();
    }
    std::error_code error;
    std::filesystem::create_directories(out, error);
    if (error) {
        std::cerr << "levelc: cannot create " << out << ": " << error.message() << "\n";
        return 1;
    }
    bool good = true;
    for (const std::string& source : sources) {
        std::ifstream in(source, std::ios::binary);
        if (!in) {
            std::cerr << source << ": error: cannot open the file\n";
            good = false;
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        const std::string name = std::filesystem::path(source).stem().string() + ".xml";
        levelc::Diagnostics diagnostics;
        std::string level;
        if (!levelc::LevelCompiler::compile(source, text.str(), name, level, diagnostics)) {
            std::cerr << diagnostics.text();
            good = false;
            continue;
        }
        if (!diagnostics.warnings().empty()) {
            std::cerr << diagnostics.text();
            if (strict) {
                good = false;
                continue;
            }
        }
        const std::filesystem::path target = std::filesystem::path(out) / name;
        if (!writeAtomically(target, level)) {
            std::cerr << source << ": error: cannot write " << target.string() << "\n";
            good = false;
        }
    }
    return good ? 0 : 1;
}
