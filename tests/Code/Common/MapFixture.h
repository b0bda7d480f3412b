#pragma once
// Small maps written as level text and played on the world harness, for the
// tests of the map's drawing, keys and terrain questions. Every character
// record becomes a Figure: a plain enemy of the record's type, 40 px wide and
// 80 px high, anchored at its feet, that notes in a shared log when it is
// drawn. Its label is the record's last number (the map tag).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Code/Krel/Character.h"
#include "Code/Krel/CharacterMakers.h"
#include "tools/harness/WorldHarness.h"

class Map;

class Figure : public Character {
public:
    static constexpr double width = 40.0;
    static constexpr double height = 80.0;

    Figure(Map* map, Player* player, const CharacterRecord& record);

    // "draw <label>" and "extras <label>" into drawLog().
    void draw() override;
    void drawExtras() override;

    int label() const { return getMapTag(); }

protected:
    void loadAnimations() override {}
};

// What the figures (and the tests' own drawables) noted, in order; the
// fixture empties it. Nothing is noted while logging is off.
std::vector<std::string>& drawLog();
// Notes "<what> <label>".
void noteDrawn(const char* what, int label);
void setDrawLogging(bool on);

class MapWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads a level of one map of the given width holding body; the map.
    Map& load(const std::string& body, int width = 2000);
    Figure& figure(std::size_t index) const;
    // The figure with that label.
    Figure& labelled(int label) const;

    std::unique_ptr<WorldHarness> world;
    Map* map = nullptr;
};

// Elements of a map block. Edges are given as left, right, top, bottom.
std::string floorText(double left, double right, double top, double bottom, double slope = 0.0,
                      double offset = -1.0);
std::string wallText(double left, double right, double top, double bottom);
std::string ceilingText(double left, double right, double top, double bottom);
// An obstacle whose anchor (the centre of its box) is (x, y), with its wall
// and floor barriers.
std::string obstacleText(double x, double y, double width, double height, bool pushable, double wallLeft,
                         double wallRight, double wallTop, double wallBottom);
// A platform at (x, y) with a floor barrier.
std::string platformText(double x, double y, bool bridge, double floorLeft, double floorRight,
                         double floorTop, double floorBottom);
// A character record of the type's token shape, placed with its feet at
// (x, y), labelled label.
std::string characterText(int type, double x, double y, int label, bool faceLeft = false, int state = 1);
