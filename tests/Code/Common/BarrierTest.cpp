/*
 * Checks how a barrier is parsed from tagged text, moved, and written back. Most cases feed a
 * block body through one helper, then compare the getters. Parsing returns 0 on success and -1 on
 * failure, and the failure cases also expect a log message. The last case chains the steps: parse,
 * move, save, then restore into a second barrier.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Code/Common/Barrier.h"
#include "tests/support/TestSupport.h"

namespace {

// Reads the body of a barrier block (the opening tag already taken).
int readBody(Barrier& barrier, const std::string& body) {
    std::istringstream in(body);
    return barrier.read(in);
}

}  // namespace

TEST(Barrier, EmptyBlockKeepsTheInitialBox) {
    Barrier barrier;
    ASSERT_EQ(0, readBody(barrier, "</BARRIER>"));
    EXPECT_EQ(-1.0, barrier.left());
    EXPECT_EQ(-1.0, barrier.right());
    EXPECT_EQ(-1.0, barrier.top());
    EXPECT_EQ(-1.0, barrier.bottom());
    EXPECT_EQ(0.0, barrier.slope());
    EXPECT_FALSE(barrier.isSlippery());
}

TEST(Barrier, ElementsInAnyOrderTheLastWins) {
    Barrier barrier;
    // EDGES lists left, right, top, bottom, and the second one replaces the first completely.
    // CONVEYOR holds a flag and then a signed speed. With these values the surface at x = 140 is
    // 200 + 10 + 0.5 * (140 - 100) = 230.
    ASSERT_EQ(
        0, readBody(barrier,
                    "<SLIPPERY> 1 </SLIPPERY> <EDGES> 1 2 3 4 </EDGES> <EDGES> 100 300 260 200 </EDGES>"
                    " <SLOPE> 0.5 </SLOPE> <OFFSET> 10 </OFFSET> <CONVEYOR> 1 -35 </CONVEYOR> </BARRIER>"));
    EXPECT_EQ(100.0, barrier.left());
    EXPECT_EQ(300.0, barrier.right());
    EXPECT_EQ(260.0, barrier.top());
    EXPECT_EQ(200.0, barrier.bottom());
    EXPECT_TRUE(barrier.isSlippery());
    EXPECT_TRUE(barrier.isConveyor());
    EXPECT_EQ(-35.0, barrier.conveyorSpeed());
    // bottom + offset + slope * (x - left)
    EXPECT_DOUBLE_EQ(230.0, barrier.surfaceAt(140.0));
}

TEST(Barrier, BrokenBlocksFail) {
    const char* broken[] = {
        "<EDGES> 1 2 3 </BARRIER>",             // a value missing, the closing tag taken as a number
        "<EDGES> 1 2 3 4",                      // the stream ends inside the element
        "<SLOPE> 0.5 </SLOPE>",                 // the stream ends before the closing tag
        "<SLIPPERY> 2 </SLIPPERY> </BARRIER>",  // not a flag
        "<RIM> 1 </RIM> </BARRIER>",            // unknown element
        "<CONVEYOR> 1 </CONVEYOR> </BARRIER>",
        "",
    };
    for (const char* body : broken) {
        // A fresh capture for each body, so a message logged for an earlier one cannot satisfy the
        // check for this one.
        LogCapture log;
        Barrier barrier;
        EXPECT_EQ(-1, readBody(barrier, body)) << body;
        EXPECT_FALSE(log.text().empty()) << body;
    }
}

TEST(Barrier, MoveShiftsTheBoxAndRecordsTheStep) {
    Barrier barrier;
    ASSERT_EQ(0, readBody(barrier, "<EDGES> 0 100 50 20 </EDGES> </BARRIER>"));
    barrier.move(5, -3);
    EXPECT_EQ(5.0, barrier.left());
    EXPECT_EQ(105.0, barrier.right());
    EXPECT_EQ(47.0, barrier.top());
    EXPECT_EQ(17.0, barrier.bottom());
    EXPECT_EQ(5.0, barrier.lastMoveX());
    EXPECT_EQ(-3.0, barrier.lastMoveY());
    // The recorded step is the latest one, not a running total: a move by zero resets it.
    barrier.move(0, 0);
    EXPECT_EQ(0.0, barrier.lastMoveX());
    EXPECT_EQ(0.0, barrier.lastMoveY());
}

TEST(Barrier, SavedBlockReadsBackEveryFieldButTheLastMove) {
    Barrier barrier;
    // These numbers are exact in binary, so the saved text and the restored values can be compared
    // without a tolerance.
    ASSERT_EQ(0, readBody(barrier,
                          "<EDGES> 12.5 300.25 260 -7 </EDGES> <SLOPE> -0.125 </SLOPE> <OFFSET> 26 </OFFSET>"
                          " <SLIPPERY> 1 </SLIPPERY> <CONVEYOR> 1 42 </CONVEYOR> </BARRIER>"));
    // Gives the source a last move of 1, so the zero expected in the copy shows that the step is
    // not saved.
    barrier.move(1, 1);
    std::ostringstream out;
    ASSERT_EQ(0, barrier.saveState(out));
    // The saved order is fixed: SLOPE and OFFSET follow CONVEYOR here although the input had them
    // first.
    EXPECT_EQ(
        "<BARRIER>\n<EDGES>\n13.5\n301.25\n261\n-6\n</EDGES>\n<SLIPPERY>\n1\n</SLIPPERY>\n<CONVEYOR>\n1\n42\n"
        "</CONVEYOR>\n<SLOPE>\n-0.125\n</SLOPE>\n<OFFSET>\n26\n</OFFSET>\n</BARRIER>\n",
        out.str());

    // Restoring, like reading, starts after the opening tag, so that word is taken off the stream
    // first.
    std::istringstream in(out.str());
    std::string opening;
    in >> opening;
    Barrier copy;
    ASSERT_EQ(0, copy.restoreState(in));
    EXPECT_EQ(barrier.left(), copy.left());
    EXPECT_EQ(barrier.right(), copy.right());
    EXPECT_EQ(barrier.top(), copy.top());
    EXPECT_EQ(barrier.bottom(), copy.bottom());
    EXPECT_EQ(barrier.slope(), copy.slope());
    EXPECT_EQ(barrier.offset(), copy.offset());
    EXPECT_EQ(barrier.isSlippery(), copy.isSlippery());
    EXPECT_EQ(barrier.isConveyor(), copy.isConveyor());
    EXPECT_EQ(barrier.conveyorSpeed(), copy.conveyorSpeed());
    EXPECT_EQ(0.0, copy.lastMoveX());
}
