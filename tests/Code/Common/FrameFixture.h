#pragma once
// The level's run and the map's frame on the world harness: small level
// texts, a harmless stand-in creature (Dummy) installed as the maker of the
// record types a test names; MapTestAccess opens the map's private state
// for what only a running frame would otherwise reach.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Code/Common/Map.h"
#include "Code/Krel/Character.h"
#include "Code/Krel/CharacterMakers.h"
#include "Code/Krel/Grenade.h"
#include "tests/Code/Common/MapTestAccess.h"
#include "tools/harness/WorldHarness.h"

class GphCamera;
class GphRect;

// Stands where its record puts it (feet at y), 20 wide and 10 high, harms
// nobody and counts its updates. It keeps its record's type.
class Dummy : public Character {
public:
    static constexpr double width = 20.0;
    static constexpr double height = 10.0;

    Dummy(Map* map, Player* player, const CharacterRecord& record);

    void update(int ms, double dt) override;
    void applyStateAnimation() override;
    // The phone's switches, recorded: -1 never called, else the last value.
    void setDisabled(bool disabled) override { this->disabled = disabled; }
    void setStopped(bool stopped) override { this->stopped = stopped; }
    void setSwitchedOff(bool off) override { switchedOff = off; }

    int updates = 0;
    int zeroUpdates = 0;
    int stateAnimations = 0;
    int disabled = -1;
    int stopped = -1;
    int switchedOff = -1;

protected:
    void loadAnimations() override {}
};

class FrameTest : public testing::Test {
protected:
    // Timelines here are of the map's frames: each step is one frame of its
    // length. Tests of the level's own clock turn this off.
    FrameTest() { world.setMapFramePerStep(true); }
    void TearDown() override;

    // Writes the text as "test.xml" and loads it; the test fails when it
    // does not load.
    void load(const std::string& text);
    // Makes Dummy the maker of that record type until the test ends.
    void useDummyFor(int type);
    Dummy& dummy(std::size_t index) const;
    Map& map() const { return *world.map(); }
    GphCamera& camera() const;
    double cameraX() const;
    double cameraY() const;
    // A hint's box (400 by 200) placed at (x, y) unless that leaves part of
    // it out of the camera's view (800 by 600): then moved in just enough.
    // Checks the box's centre and that the box lies wholly in the view.
    void expectHintBoxInView(const GphRect& box, double x, double y) const;

    WorldHarness world;
    std::vector<int> dummyTypes;
};

// Level text pieces. A barrier box with its surface offset (floors: the
// offset puts the surface at its top).
std::string barrier(double left, double right, double top, double bottom, double offset = 0.0);
// A floor whose surface is its top.
std::string floorRecord(double left, double right, double top, double bottom);
// An obstacle of image 1, centred at (x, y), w by h, with a floor on top
// (26 px thick) and a wall the size of its box; fall and crash sounds.
std::string obstacleRecord(double x, double y, double w, double h, bool pushable = false);
// A Wolf record (type 0) of any type number at (x, y), facing right; with
// an id for the kinds whose records carry one (Robot, Dozer, Buzzooka).
std::string characterRecord(int type, double x, double y, int state = 2, bool withId = false);
// "<MAP_ID> ... <GRAVITY>" with image 1, then body, in a map block.
std::string mapBlock(int id, int width, int height, const std::string& body, double gravity = 1800.0);
// The level: player start, camera start, initial map 1, the map blocks.
std::string levelText(double playerX, double playerY, const std::string& maps, const std::string& extra = "");
