/*
 * Sets up a level read without a window and builds the text it reads. SetUp makes the folder, the
 * two pictures, the player and the level; readLevel then goes through a file on disk, while
 * readMap feeds a string stream straight into a new map. probeType must run before either read,
 * since the makers are called during it, and TearDown takes them out again.
 */
#include "tests/Code/Common/LevelFixture.h"

#include <FreeImage.h>

#include <filesystem>
#include <sstream>

#include "Code/Common/Level.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Player.h"

ProbeCharacter::ProbeCharacter(Map* map, Player* player, const CharacterRecord& record)
    : Character(map, player, record.type, 0.0, 0.0, 8, false, false, 1, 0.0, 0.0, 0.0, 0.0, false, 0, 1,
                record.state, record.faceLeft, false),
      record(record) {
    setPosition(record.x, record.y, characterDepth(record.type));
}

std::unique_ptr<Character> makeProbeCharacter(const CharacterRecord& record, Map* map, Player* player) {
    return std::make_unique<ProbeCharacter>(map, player, record);
}

void LevelReading::SetUp() {
    HeadlessGraphicsTest::SetUp();
    std::filesystem::create_directories(m_dir.path() + "/Levels");
    const auto grey = [](int x, int yTop) {
        return Rgba{static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(yTop * 4), 90, 255};
    };
    ASSERT_TRUE(writePicture(texturePath(sheetPicture), FIF_PNG, pictureSide, pictureSide, 32, grey));
    ASSERT_TRUE(writePicture(texturePath(tilePicture), FIF_BMP, pictureSide, pictureSide, 24, grey));
    player = std::make_unique<Player>();
    level = std::make_unique<Level>(&listener, player.get());
    // Drops what building the player and the level recorded or logged, so that a test counts only
    // its own calls.
    recorder.clearCalls();
    log.clear();
}

void LevelReading::TearDown() {
    // The map was given plain pointers to the level and the player, and the level one to the
    // player, so they go in the reverse order of their making.
    map.reset();
    level.reset();
    player.reset();
    for (int type : probedTypes) {
        overrideCharacterMaker(type, nullptr);
    }
    HeadlessGraphicsTest::TearDown();
}

int LevelReading::readLevel(const std::string& text, bool placeCamera, bool showObjective,
                            const std::string& name) {
    writeFile(m_dir.path() + "/Levels/" + name, text);
    return level->read(name, placeCamera, showObjective);
}

int LevelReading::readMap(const std::string& body) {
    map = std::make_unique<Map>(level.get(), player.get());
    std::istringstream in(body);
    return map->read(in);
}

void LevelReading::probeType(int type) {
    overrideCharacterMaker(type, &makeProbeCharacter);
    probedTypes.push_back(type);
}

ProbeCharacter* LevelReading::probe(std::size_t index) const {
    return index < map->getCharacters().size()
               ? dynamic_cast<ProbeCharacter*>(map->getCharacters()[index].get())
               : nullptr;
}

std::string barrier(double left, double right, double top, double bottom) {
    std::ostringstream text;
    text << "<BARRIER> <EDGES> " << left << ' ' << right << ' ' << top << ' ' << bottom
         << " </EDGES> </BARRIER>";
    return text.str();
}

std::string mapHead(int id) {
    // 1600 by 1200 is above the 800 by 600 view and the gravity is given, so this head draws
    // neither of the reader's warnings.
    return "<MAP_ID> " + std::to_string(id) +
           " </MAP_ID> <MAP_WIDTH> 1600 </MAP_WIDTH> <MAP_HEIGHT> 1200 </MAP_HEIGHT> <GRAVITY> 1800 "
           "</GRAVITY>\n";
}

std::string mapBlock(int id, const std::string& body) {
    return "\n<MAP>\n" + mapHead(id) + body + "\n</MAP>\n";
}

std::string levelText(const std::string& elements) {
    // The newline counts: the reader skips the first line, and elements on it would be lost.
    return "<LEVEL>\n" + elements + "\n</LEVEL>\n";
}
