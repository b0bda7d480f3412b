// Cut-scenes (their queue of dialogue pictures handed out as hints, and the
// saved done flag) and exits, in the mode without a window.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphImage.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphTexture.h"
#include "Base/Snd/SndRecorder.h"
#include "Code/Common/CutScene.h"
#include "Code/Common/Exit.h"
#include "Code/Krel/Hint.h"
#include "tests/Base/Gph/GphTestPictures.h"
#include "tests/support/TestSupport.h"

namespace {

// Splits on whitespace alone, so a tag counts as one token just like a value. Records must
// therefore keep spaces around their tags for the cuts to fall between parts.
std::vector<std::string> tokensOf(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> tokens;
    std::string token;
    while (in >> token) {
        tokens.push_back(token);
    }
    return tokens;
}

// The whole record reads with 0; every shorter prefix of its tokens ends with
// -1 and a log line.
template <class Record>
void expectEveryCutFails(const std::string& record) {
    {
        // Proves first that the uncut record is good; otherwise a reader that refuses everything
        // would pass all the cuts below. A failed ASSERT returns from this helper only, not from
        // the test that called it.
        Record whole;
        std::istringstream in(record);
        ASSERT_EQ(0, whole.read(in)) << record;
    }
    const std::vector<std::string> tokens = tokensOf(record);
    std::string prefix;
    // The prefix grows after the check, so the first pass reads an empty text and the last one
    // lacks only the final token. The full record is never read here.
    for (std::size_t kept = 0; kept < tokens.size(); ++kept) {
        // A fresh capture for each cut, so that a line logged for an earlier cut cannot stand in
        // for a missing one.
        LogCapture log;
        Record cut;
        std::istringstream in(prefix);
        EXPECT_EQ(-1, cut.read(in)) << "cut after " << kept << " tokens: " << prefix;
        EXPECT_FALSE(log.text().empty()) << "no log line for the cut after " << kept << " tokens";
        prefix += tokens[kept] + " ";
    }
}

// The text starts after the record's opening tag, because read() expects that tag to be consumed
// already. The stream is local, so whatever follows the record is dropped.
template <class Record>
int readRecord(Record& record, const std::string& text) {
    std::istringstream in(text);
    return record.read(in);
}

// Shared by several tests: the picture count of 3 and the table of expected places depend on it. A
// negative and a zero coordinate are included on purpose as legal values.
const char* const threeDialogues =
    "<DIALOGUE> talk1.pcx 100 200 </DIALOGUE> <DIALOGUE> talk2.pcx -50 320 </DIALOGUE>"
    " <DIALOGUE> talk3.pcx 400 0 </DIALOGUE> </CUTSCENE>";

class CutSceneTest : public HeadlessGraphicsTest {
protected:
    SndRecorder recorder;
};

TEST_F(CutSceneTest, HandsOutThePicturesInFileOrderThenIsDone) {
    CutScene scene;
    ASSERT_EQ(0, readRecord(scene, threeDialogues));
    EXPECT_EQ(3u, scene.pictureCount());
    EXPECT_FALSE(scene.isDone());

    // Repeats the places and names of threeDialogues in the same order; change the two together.
    const struct {
        int x, y;
        const char* picture;
    } expected[] = {{100, 200, "talk1.pcx"}, {-50, 320, "talk2.pcx"}, {400, 0, "talk3.pcx"}};
    for (const auto& e : expected) {
        // 12345 occurs in none of the records, so a coordinate that next() fails to write shows up
        // at once.
        int x = 12345;
        int y = 12345;
        std::unique_ptr<Hint> hint = scene.next(x, y);
        ASSERT_NE(nullptr, hint);
        EXPECT_EQ(e.x, x);
        EXPECT_EQ(e.y, y);
        EXPECT_EQ(e.x, hint->getX());
        EXPECT_EQ(e.y, hint->getY());
        // Collected at once: its pop-up lies on the pop-ups' layer.
        EXPECT_EQ(-13.0, hint->getZ());
        EXPECT_TRUE(hint->getText().empty());
        // A pop-up at once, nearly faded, so that only its box will be seen;
        // the map shows the box.
        EXPECT_TRUE(hint->isCollected());
        EXPECT_TRUE(hint->isShowingPopup());
        EXPECT_FLOAT_EQ(0.02f, hint->getPopupAlpha());
        EXPECT_FALSE(hint->isShowing());
        const GphImage* picture = hint->getBox()->getTexture()->getCurrentTexture()->getImage();
        ASSERT_NE(nullptr, picture);
        // Searches for the name instead of comparing, so a folder in front of the file name does
        // not matter.
        EXPECT_NE(std::string::npos, picture->getFileName().find(e.picture));
        // Holds after the third picture too: an empty queue is not yet a finished scene. Only the
        // request that finds nothing sets the flag.
        EXPECT_FALSE(scene.isDone());
    }
    EXPECT_EQ(0u, scene.pictureCount());
    // Handing out a picture plays nothing.
    EXPECT_TRUE(recorder.calls("play").empty());

    // Asked once more: nothing, and done; the out values are left alone.
    int x = 7;
    int y = 8;
    EXPECT_EQ(nullptr, scene.next(x, y));
    EXPECT_TRUE(scene.isDone());
    EXPECT_EQ(7, x);
    EXPECT_EQ(8, y);
    // Asking again after the end stays allowed and gives null again.
    EXPECT_EQ(nullptr, scene.next(x, y));
}

// Reading a scene with no pictures does not mark it done, so a caller has to ask next() once even
// then.
TEST_F(CutSceneTest, WithoutDialoguesTheFirstRequestFinishesIt) {
    CutScene scene;
    ASSERT_EQ(0, readRecord(scene, "</CUTSCENE>"));
    EXPECT_FALSE(scene.isDone());
    int x = 0;
    int y = 0;
    EXPECT_EQ(nullptr, scene.next(x, y));
    EXPECT_TRUE(scene.isDone());
}

TEST_F(CutSceneTest, BrokenBlocksFail) {
    // Coordinates must be whole numbers that fit an int: 2.5 is refused, and so is 99999999999,
    // being above 2147483647. In the last row the closing tag stands where y is expected.
    const char* broken[] = {
        "<DIALOG> talk1.pcx 1 2 </DIALOG> </CUTSCENE>",  // unknown element
        "<DIALOGUE> talk1.pcx one 2 </DIALOGUE> </CUTSCENE>",
        "<DIALOGUE> talk1.pcx 1 2.5 </DIALOGUE> </CUTSCENE>",
        "<DIALOGUE> talk1.pcx 1 99999999999 </DIALOGUE> </CUTSCENE>",
        "<DIALOGUE> talk1.pcx 1 </DIALOGUE> </CUTSCENE>",  // a value missing
    };
    for (const char* body : broken) {
        LogCapture log;
        CutScene scene;
        EXPECT_EQ(-1, readRecord(scene, body)) << body;
        EXPECT_FALSE(log.text().empty()) << body;
    }
    // The text has 16 tokens, five for each dialogue and the closing tag, which makes 16 cuts. A
    // cut after 5 tokens ends on a complete dialogue and must still fail, since the scene's
    // closing tag is absent.
    expectEveryCutFails<CutScene>(threeDialogues);
}

TEST_F(CutSceneTest, SavedDoneFlagDecidesWhetherItPlaysAgain) {
    // Finished before saving: restored onto the freshly read level, it shows
    // nothing.
    CutScene finished;
    ASSERT_EQ(0, readRecord(finished, threeDialogues));
    int x = 0;
    int y = 0;
    // Runs next() four times: three hints, each destroyed at once, then the null that sets the
    // done flag.
    while (finished.next(x, y) != nullptr) {
    }
    // Only the flag is saved, not the pictures, which is why a saved state is restored onto a
    // scene that has been read from the level first.
    std::ostringstream saved;
    ASSERT_EQ(0, finished.saveState(saved));
    EXPECT_EQ("<CUTSCENE> 1 </CUTSCENE>\n", saved.str());

    CutScene reloaded;
    ASSERT_EQ(0, readRecord(reloaded, threeDialogues));
    // The extra token after the record shows where reading stopped. The opening tag is taken off
    // by hand, as restoreState() begins behind it.
    std::istringstream in(saved.str() + "<NEXT>");
    std::string opening;
    in >> opening;
    ASSERT_EQ(0, reloaded.restoreState(in));
    // A restored flag of 1 empties the queue that the level's record had just filled with three
    // pictures.
    EXPECT_EQ(0u, reloaded.pictureCount());
    EXPECT_EQ(nullptr, reloaded.next(x, y));
    std::string after;
    in >> after;
    EXPECT_EQ("<NEXT>", after);  // exactly the record was consumed

    // Saved half way: it plays again from its first picture.
    CutScene halfWay;
    ASSERT_EQ(0, readRecord(halfWay, threeDialogues));
    // Uses up one picture and drops its hint. Two remain in this scene, yet the saved flag is 0,
    // and the scene restored from it has all three.
    halfWay.next(x, y);
    std::ostringstream savedHalfWay;
    ASSERT_EQ(0, halfWay.saveState(savedHalfWay));
    EXPECT_EQ("<CUTSCENE> 0 </CUTSCENE>\n", savedHalfWay.str());
    CutScene again;
    ASSERT_EQ(0, readRecord(again, threeDialogues));
    std::istringstream inHalfWay(savedHalfWay.str());
    inHalfWay >> opening;
    ASSERT_EQ(0, again.restoreState(inHalfWay));
    EXPECT_EQ(3u, again.pictureCount());
    ASSERT_NE(nullptr, again.next(x, y));
    EXPECT_EQ(100, x);
}

TEST_F(CutSceneTest, BrokenSavedRecordsChangeNothing) {
    // In turn: nothing at all, a good flag without its closing tag, a number other than 0 or 1,
    // and a word. The second shows that the flag may take effect only once the closing tag has
    // been read.
    for (const char* record : {"", "1", "2 </CUTSCENE>", "yes </CUTSCENE>"}) {
        LogCapture log;
        CutScene scene;
        ASSERT_EQ(0, readRecord(scene, threeDialogues));
        std::istringstream in(record);
        EXPECT_EQ(-1, scene.restoreState(in)) << record;
        EXPECT_FALSE(log.text().empty()) << record;
        EXPECT_EQ(3u, scene.pictureCount()) << record;
        EXPECT_FALSE(scene.isDone()) << record;
    }
}

TEST(ExitTest, ReadsCodeAndBox) {
    Exit exit;
    EXPECT_EQ(0, exit.getCode());
    EXPECT_EQ(-1.0, exit.left());
    // The order is code, left, right, top, bottom. Top (400) is above bottom (300) because y grows
    // upwards.
    ASSERT_EQ(0, readRecord(exit, "2 100 200 400 300 </EXIT> <NEXT>"));
    EXPECT_EQ(2, exit.getCode());
    EXPECT_EQ(100.0, exit.left());
    EXPECT_EQ(200.0, exit.right());
    EXPECT_EQ(400.0, exit.top());
    EXPECT_EQ(300.0, exit.bottom());
    exit.setCode(1);
    EXPECT_EQ(1, exit.getCode());
}

TEST(ExitTest, BrokenRecordsFailAndLeaveTheExitAsItWas) {
    // The code must be a whole number, and the edges finite numbers: 2OO is spelt with letters,
    // and 1e999 is too large for a double. The last three rows have a valid code of 1, so the code
    // of 0 checked below proves that nothing is stored before the whole record is read.
    const char* broken[] = {
        "main 100 200 400 300 </EXIT>", "1.5 100 200 400 300 </EXIT>", "1 100 2OO 400 300 </EXIT>",
        "1 100 200 1e999 300 </EXIT>",  "1 100 200 nan 300 </EXIT>",
    };
    for (const char* record : broken) {
        LogCapture log;
        Exit exit;
        EXPECT_EQ(-1, readRecord(exit, record)) << record;
        EXPECT_FALSE(log.text().empty()) << record;
        EXPECT_EQ(0, exit.getCode()) << record;
        EXPECT_EQ(-1.0, exit.left()) << record;
    }
    // Edges, unlike the code, may have fractions, and they may be negative. Six tokens give six
    // cuts.
    expectEveryCutFails<Exit>("1 -20 40.5 600 500 </EXIT>");
}

}  // namespace
