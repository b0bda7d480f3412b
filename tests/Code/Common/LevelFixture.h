#pragma once
// Level files in the mode without a window and against the sound recorder:
// the text is written below a temporary resource root ("Levels/"), with two
// pictures in "Textures/", and read by the game's own Level::read. A probe
// listener records the level's events; a probe character kind, installed as
// the maker of chosen record types, records the links the reader makes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Base/Snd/SndRecorder.h"
#include "Code/Common/Level.h"
#include "Code/Common/LevelListener.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Character.h"
#include "Code/Krel/CharacterMakers.h"
#include "Code/Krel/Player.h"
#include "tests/Base/Gph/GphTestPictures.h"
#include "tests/support/TestSupport.h"

class Switch;

class ListenerProbe : public LevelListener {
public:
    void levelCompleted(const std::string& fileName, int exitCode) override {
        completed.emplace_back(fileName, exitCode);
    }
    void playerDied() override { ++deaths; }
    void setObjective(const std::string& picture) override { objectives.push_back(picture); }
    void treasureFound() override { ++treasures; }

    std::vector<std::pair<std::string, int>> completed;
    int deaths = 0;
    std::vector<std::string> objectives;
    int treasures = 0;
};

// A character kind that keeps its record and every link it is given.
class ProbeCharacter : public Character {
public:
    ProbeCharacter(Map* map, Player* player, const CharacterRecord& record);

    void setSwitch(Switch* lever) override { switches.push_back(lever); }
    void setAttachedSprites(std::vector<Sprite*> sprites) override { attached.push_back(std::move(sprites)); }

    CharacterRecord record;
    std::vector<Switch*> switches;
    // One entry per call.
    std::vector<std::vector<Sprite*>> attached;

protected:
    void loadAnimations() override {}
};

// The maker tests install for record types with overrideCharacterMaker.
std::unique_ptr<Character> makeProbeCharacter(const CharacterRecord& record, Map* map, Player* player);

class LevelReading : public HeadlessGraphicsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes text as "Levels/" + name and reads it into a new level.
    int readLevel(const std::string& text, bool placeCamera = false, bool showObjective = true,
                  const std::string& name = "test.xml");
    // A fresh map of the level (made if there is none) reads body, the text
    // after "<MAP>".
    int readMap(const std::string& body);
    // Installs the probe maker for a record type until the test ends.
    void probeType(int type);
    ProbeCharacter* probe(std::size_t index) const;

    SndRecorder recorder;
    LogCapture log;
    ListenerProbe listener;
    std::unique_ptr<Player> player;
    std::unique_ptr<Level> level;
    std::unique_ptr<Map> map;
    std::vector<int> probedTypes;
};

// "<BARRIER> <EDGES> left right top bottom </EDGES> </BARRIER>"
std::string barrier(double left, double right, double top, double bottom);
// "<MAP_ID> id </MAP_ID> <MAP_WIDTH> 1600 ... <GRAVITY> 1800 </GRAVITY>"
std::string mapHead(int id);
// A whole map block with its head, body and closing tag.
std::string mapBlock(int id, const std::string& body);
// "<LEVEL>" line, then the elements, then "</LEVEL>".
std::string levelText(const std::string& elements);
// 64 by 64 pictures written into Textures/ by the fixture.
inline const char* const sheetPicture = "sheet.png";
inline const char* const tilePicture = "tile.bmp";
inline constexpr int pictureSide = 64;
