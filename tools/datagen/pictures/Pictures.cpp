// The picture half of the data generator: paints every picture of the list
// and writes it into <root>/Textures in its file's format; and the game's
// icon for the desktop at the sizes asked for.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/datagen/Generators.h"
#include "tools/datagen/pictures/Canvas.h"
#include "tools/datagen/pictures/ImageFiles.h"
#include "tools/datagen/pictures/LevelPictures.h"
#include "tools/datagen/pictures/Painters.h"
#include "tools/datagen/pictures/PictureList.h"

namespace pictures {

// Paints the listed pictures on fresh canvases, encodes each by the extension of its name and
// replaces the file on disk, giving up with -1 at the first failure. makePictures works through
// the fixed list and then the level pictures, while makeIcons does the same for square PNG icons
// in a folder of the caller's choice; both reuse one byte buffer from file to file. splitName cuts
// a file name into stem, trailing frame number and a left flag, and framesOf builds on it to tell
// how far the frames of a stem run.
NameParts splitName(const std::string& fileName) {
    NameParts parts;
    const size_t dot = fileName.rfind('.');
    std::string stem = dot == std::string::npos ? fileName : fileName.substr(0, dot);
    size_t end = stem.size();
    while (end > 0 && std::isdigit(static_cast<unsigned char>(stem[end - 1]))) {
        --end;
    }
    // A name that is all digits ("0.pcx") has no frame number.
    if (end > 0 && end < stem.size()) {
        // "krel_runright3.pcx" gives the stem "krel_runright" and the number 3; leading zeros drop
        // out, so "03" is 3 as well. The digits must fit an int, since stoi throws otherwise.
        parts.number = std::stoi(stem.substr(end));
        stem.resize(end);
    }
    parts.stem = stem;
    parts.left = stem.find("left") != std::string::npos;
    return parts;
}

// The result is the highest frame number of the stem, not a count of files. The map is built from
// the whole list on the first call and kept; a stem that is unknown or has no numbered file gives
// 0.
int framesOf(const std::string& stem) {
    static const std::map<std::string, int> frames = [] {
        std::map<std::string, int> counts;
        for (const PictureEntry& entry : kPictureList) {
            const NameParts parts = splitName(entry.name);
            int& n = counts[parts.stem];
            n = std::max(n, parts.number);
        }
        return counts;
    }();
    const auto it = frames.find(stem);
    return it == frames.end() ? 0 : it->second;
}

namespace {

bool endsWith(const std::string& s, const char* suffix) {
    const std::string t = suffix;
    // The size test has to come first: the sizes are unsigned, so a name shorter than the suffix
    // would wrap to a huge offset.
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

void encode(const std::string& name, bool transparent, const Canvas& canvas, std::vector<uint8_t>& out) {
    if (endsWith(name, ".png")) {
        encodePngRgba(canvas, out);
    } else if (endsWith(name, ".bmp")) {
        encodeBmp24(canvas, out);
    } else {
        // Any other extension ends up here, and this is the one format that is told about
        // transparency.
        encodePcx24(canvas, transparent, out);
    }
}

}  // namespace

}  // namespace pictures

int makePictures(const std::string& root) {
    using namespace pictures;
    const std::string folder = root + "/Textures";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "cannot create %s: %s\n", folder.c_str(), error.message().c_str());
        return -1;
    }
    std::vector<uint8_t> bytes;
    for (const PictureEntry& entry : kPictureList) {
        Canvas canvas(entry.width, entry.height);
        // The painters are asked in turn, and the first that knows the name ends the search.
        if (!paintAtlas(entry.name, canvas) && !paintScreen(entry.name, canvas) &&
            !paintSprite(entry.name, canvas)) {
            std::fprintf(stderr, "no painter for picture %s\n", entry.name);
            return -1;
        }
        const std::string path = folder + "/" + entry.name;
        encode(entry.name, entry.transparent, canvas, bytes);
        if (!writeFileAtomically(path, bytes)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return -1;
        }
    }
    // The pictures level files name.
    for (const level_pictures::LevelPicture& entry : level_pictures::levelPictureList()) {
        // Checked before painting, so a picture whose words are too wide is not written; the files
        // finished earlier stay on disk.
        const std::string misfit = wordsMisfit(entry.name);
        if (!misfit.empty()) {
            std::fprintf(stderr, "the words of %s do not fit: %s\n", entry.name.c_str(), misfit.c_str());
            return -1;
        }
        Canvas canvas(entry.width, entry.height);
        if (!paintLevelPicture(entry.name, canvas)) {
            std::fprintf(stderr, "no painter for level picture %s\n", entry.name.c_str());
            return -1;
        }
        const std::string path = folder + "/" + entry.name;
        encode(entry.name, entry.transparent, canvas, bytes);
        if (!writeFileAtomically(path, bytes)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return -1;
        }
    }
    return 0;
}

int makeIcons(const std::string& folder, const std::vector<int>& sizes) {
    using namespace pictures;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "cannot create %s: %s\n", folder.c_str(), error.message().c_str());
        return -1;
    }
    std::vector<uint8_t> bytes;
    for (const int size : sizes) {
        Canvas canvas(size, size);
        paintGameIcon(canvas);
        const std::string side = std::to_string(size);
        // The size 32 becomes "32x32.png".
        const std::string path = folder + "/" + side + "x" + side + ".png";
        encodePngRgba(canvas, bytes);
        if (!writeFileAtomically(path, bytes)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return -1;
        }
    }
    return 0;
}
