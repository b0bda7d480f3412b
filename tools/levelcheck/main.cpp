// levelcheck: reads level files with the game's own level reader (no window,
// no sound device) and prints, for each map, its id, size, gravity and the
// count of every kind of record; or the first error with its line in the
// file. Maps without "<GRAVITY>" and maps smaller than the 800 x 600 view
// count as errors here, though the game reads them. Exits with status 1
// when any file has an error.
//
//   levelcheck [--root FOLDER] LEVEL_FILE...
//
// Pictures are looked up under FOLDER/Textures/; without --root, the parent
// of a level's folder when that folder is "Levels", else the current folder.

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Base/App/Log.h"
#include "Base/App/PathManager.h"
#include "Base/Gph/GphImage.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphTexture.h"
#include "Base/Gph/GphWindow.h"
#include "Code/Common/Layer.h"
#include "Code/Common/Level.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Character.h"
#include "Code/Krel/CharacterMakers.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/Item.h"
#include "Code/Krel/Player.h"

namespace {

constexpr int characterTypeCount = CharacterType::ThugStayingPut + 1;

// Character records are counted as they are read, made or not: the maker of
// every type is wrapped by one that counts and hands on to the game's own.
// Counts go by the map being read and its id: a map the level does not keep
// (its id already taken) is freed at once, and the next map may be made at
// the same address.
std::array<CharacterMaker, characterTypeCount> g_gameMakers{};
using MapKey = std::pair<const Map*, int>;
std::map<MapKey, std::map<int, int>> g_charactersRead;

std::unique_ptr<Character> countingMaker(const CharacterRecord& record, Map* map, Player* player) {
    ++g_charactersRead[MapKey(map, map->getId())][record.type];
    const CharacterMaker make = g_gameMakers[static_cast<std::size_t>(record.type)];
    return make != nullptr ? make(record, map, player) : nullptr;
}

void wrapMakers() {
    for (int type = 0; type < characterTypeCount; ++type) {
        g_gameMakers[static_cast<std::size_t>(type)] = findCharacterMaker(type);
        overrideCharacterMaker(type, &countingMaker);
    }
}

std::string rootFor(const std::filesystem::path& file) {
    const std::filesystem::path folder = std::filesystem::absolute(file).parent_path();
    if (folder.filename() == "Levels") {
        return folder.parent_path().string() + "/";
    }
    return "./";
}

// Line (from 1) of a byte offset in the file's text.
long lineOf(const std::string& text, std::streamoff offset) {
    long line = 1;
    const std::size_t end = std::min(text.size(), static_cast<std::size_t>(offset));
    for (std::size_t i = 0; i < end; ++i) {
        line += text[i] == '\n';
    }
    return line;
}

std::string countsOf(const std::map<int, int>& counts) {
    if (counts.empty()) {
        return "none";
    }
    std::ostringstream out;
    const char* separator = "";
    for (const auto& entry : counts) {
        out << separator << entry.first << " x" << entry.second;
        separator = ", ";
    }
    return out.str();
}

std::size_t decorCount(const Map& map) {
    std::size_t count = map.getBackgroundObjects().size() + map.getForegroundObjects().size() +
                        (map.getBackdrop() != nullptr ? 1 : 0);
    for (int layer = 1; layer <= Map::decorLayerCount; ++layer) {
        count += map.getDecorLayer(layer).size();
    }
    return count;
}

// Prints one map; false when it breaks a rule of our own levels.
bool reportMap(const std::string& name, const Map& map) {
    const int layers = (map.getBackgroundTiles() != nullptr) + (map.getEdgeTiles() != nullptr) +
                       (map.getForegroundTiles() != nullptr);
    std::map<int, int> items;
    for (const Item* item : map.getAllItems()) {
        ++items[item->getKind()];
    }
    std::cout << "  map " << map.getId() << ": " << map.width() << " x " << map.height() << ", gravity "
              << map.gravity() << (map.isGravityGiven() ? "" : " (not given)") << "\n"
              << "    layers " << layers << ", images " << map.getImages().size() << ", walls "
              << map.getWalls().size() << ", floors " << map.getFloors().size() << ", ceilings "
              << map.getCeilings().size() << ", exits " << map.getExits().size() << ", platforms "
              << map.getPlatforms().size() << ", switches " << map.getSwitches().size() << ", obstacles "
              << map.getObstacles().size() << ", hammers " << map.getHammers().size() << ", hazards "
              << map.getHazards().size() << ", doors " << map.getDoors().size() << ", cut-scenes "
              << (map.getCutScene() != nullptr) << ", decor " << decorCount(map) << "\n"
              << "    items by kind: " << countsOf(items) << "\n"
              << "    characters by type: " << countsOf(g_charactersRead[MapKey(&map, map.getId())])
              << " (made " << map.getCharacters().size() << ")\n";
    bool good = true;
    if (!map.isGravityGiven()) {
        std::cout << name << ": error: map " << map.getId() << " has no <GRAVITY>\n";
        good = false;
    }
    if (map.width() < 800 || map.height() < 600) {
        std::cout << name << ": error: map " << map.getId() << " is smaller than 800 x 600\n";
        good = false;
    }
    return good;
}

// Reads one level file; false on any error.
bool checkFile(const std::string& path, const std::string& rootOption, Player& player) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::cout << path << ": error: cannot open the file\n";
        return false;
    }
    std::ostringstream content;
    content << file.rdbuf();
    const std::string text = content.str();

    PathManager::instance()->setRoot(rootOption.empty() ? rootFor(path) : rootOption + "/");
    std::ostringstream logLines;
    Log::attach(&logLines);
    g_charactersRead.clear();
    auto level = std::make_unique<Level>(nullptr, &player);
    std::istringstream in(text);
    const int result = level->read(in, std::filesystem::path(path).filename().string(), false, false);
    Log::attach(nullptr);

    if (result != 0) {
        std::cout << path;
        if (level->getErrorOffset() >= 0) {
            std::cout << ":" << lineOf(text, level->getErrorOffset());
        }
        std::cout << ": error: the level does not read\n";
        // The reader's lines; sounds that cannot load without a device are left out.
        std::istringstream lines(logLines.str());
        for (std::string line; std::getline(lines, line);) {
            if (line.compare(0, 9, "Base/Snd/") != 0) {
                std::cout << "    " << line << "\n";
            }
        }
        return false;
    }
    std::cout << path << ": " << level->getMaps().size() << " maps, initial map " << level->getInitialMapId()
              << ", " << level->countTreasures() << " treasures\n";
    bool good = true;
    for (const auto& entry : level->getMaps()) {
        good = reportMap(path, *entry.second) && good;
    }
    return good;
}

int usage() {
    std::cerr << "usage: levelcheck [--root FOLDER] LEVEL_FILE...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string root;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--root") {
            if (i + 1 >= argc) {
                return usage();
            }
            root = argv[++i];
        } else if (!argument.empty() && argument[0] == '-') {
            return usage();
        } else {
            files.push_back(argument);
        }
    }
    if (files.empty()) {
        return usage();
    }

    GphWindow::setHeadless(true);
    GphWindow* window = GphWindow::create(800, 600, 24, false, true, 1.0, 10000.0, 45.0, 400.0, "", true);
    if (window == nullptr) {
        std::cerr << "levelcheck: no window\n";
        return 1;
    }
    wrapMakers();
    bool good = true;
    {
        Player player;
        for (const std::string& path : files) {
            good = checkFile(path, root, player) && good;
        }
    }
    delete window;
    GphTexture::resetRegistries();
    GphImage::emptyCache();
    PathManager::destroy();
    return good ? 0 : 1;
}
