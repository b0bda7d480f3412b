/*
 * Checks the score table without a screen or a file: the place that add returns for a new entry,
 * the order it keeps among equal points, and the tenth score that decides whether an entry is
 * shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Code/Game/HighScoreTable.h"
#include "Code/Game/Score.h"

namespace {

// Lists the names by index, which is the order of rank.
std::vector<std::string> names(const HighScoreTable& table) {
    std::vector<std::string> result;
    for (int i = 0; i < table.size(); ++i) {
        result.push_back(table.entryAt(i)->name);
    }
    return result;
}

}  // namespace

TEST(HighScoreTable, BestFirstAndEqualPointsKeepTheOrderOfArrival) {
    HighScoreTable table;
    EXPECT_EQ(0, table.add(new Score("B", 100)));
    EXPECT_EQ(0, table.add(new Score("A", 200)));
    EXPECT_EQ(2, table.add(new Score("C", 100)));  // after the older 100
    EXPECT_EQ(3, table.add(new Score("N", -5)));   // negatives below zero
    EXPECT_EQ(3, table.add(new Score("Z", 0)));
    EXPECT_EQ(3, table.add(new Score("D", 100)));  // after both older 100s
    EXPECT_EQ((std::vector<std::string>{"A", "B", "C", "D", "Z", "N"}), names(table));
    // With six entries the valid indexes are 0 to 5; one step outside at either end gives null.
    EXPECT_EQ(nullptr, table.entryAt(6));
    EXPECT_EQ(nullptr, table.entryAt(-1));
}

TEST(HighScoreTable, PositionTellsWhetherANewScoreReachesTheShownRows) {
    HighScoreTable table;
    // Ten entries from 50000 down to 5000, just enough to fill the shown rows.
    for (int points = 50000; points >= 5000; points -= 5000) {
        table.add(new Score("X", points));
    }
    EXPECT_EQ(5000, table.lowestScore());
    // Equal to the tenth: below it, the eleventh place, not shown.
    EXPECT_EQ(10, table.add(new Score("", 5000)));
    EXPECT_EQ(5000, table.lowestScore());
    // Above everything: the top row; the others move down by one.
    EXPECT_EQ(0, table.add(new Score("", 60000)));
    // The two entries of 5000 are now in places eleven and twelve, so the 10000 is tenth.
    EXPECT_EQ(10000, table.lowestScore());
    EXPECT_EQ(50000, table.entryAt(1)->points);
    EXPECT_EQ(12, table.size());
}

TEST(HighScoreTable, LowestScoreIsZeroWhileFewerThanTenRows) {
    HighScoreTable table;
    EXPECT_EQ(0, table.lowestScore());
    table.add(new Score("A", 700));
    // One entry is not enough: while a row is free the limit stays 0, not 700.
    EXPECT_EQ(0, table.lowestScore());
}

TEST(Score, KeepsNameAndPointsUntilTheNameIsStored) {
    Score score("", 12000);
    EXPECT_EQ("", score.name);
    EXPECT_EQ(12000, score.points);
    score.name = "KREL";
    EXPECT_EQ(12000, score.points);
}
