// The score box and the handheld computer without a window: where their
// digits land, the power-up bar, the overlay's slide, its treasure share,
// its objective picture and both saved records.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphBillboard.h"
#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphTexture.h"
#include "Base/Gph/GphViewportOrthogonal.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Snd/SndRecorder.h"
#include "Code/Common/PictureCells.h"
#include "Code/Game/DigitRow.h"
#include "Code/Game/Pda.h"
#include "Code/Game/ScoreBox.h"
#include "Code/Krel/Player.h"
#include "tests/Base/Gph/GphTestPictures.h"

namespace {

// The tests drive a ScoreBox or a Pda over one shared Player and read back positions, digits,
// records and sound calls instead of looking at pixels. Player setters, setTimer() and setTotal()
// supply the input; draw() turns it into digit entries, which drawn() and rowAt() collect so that
// whole rows can be compared. The camera has to be moved before draw() or open(), because those
// calls place things relative to it. The fixture makes both objects on first use and hands them a
// raw pointer to the Player, so the Player must outlive them.
struct Digit {
    double x;
    double y;
    int digit;
    // Exact comparison of doubles works here because the expected positions are whole numbers,
    // which a double holds without rounding.
    bool operator==(const Digit& o) const { return x == o.x && y == o.y && digit == o.digit; }
};

// GoogleTest finds this operator by argument lookup and uses it to print the digits of a failed
// vector comparison; without it the failure would show raw bytes.
std::ostream& operator<<(std::ostream& out, const Digit& d) {
    return out << "(" << d.x << ", " << d.y << ": " << d.digit << ")";
}

// Copies the entries in the order they were drawn, so a comparison checks the order as well as the
// places.
std::vector<Digit> drawn(const DigitRow& row) {
    std::vector<Digit> digits;
    for (int i = 0; i < row.getDrawnCount(); ++i) {
        const DigitRow::Drawn& d = row.getDrawn(i);
        digits.push_back({d.x, d.y, d.digit});
    }
    return digits;
}

// The digits of one row (those drawn at height y), right to left.
std::vector<Digit> rowAt(const DigitRow& row, double y) {
    std::vector<Digit> digits;
    for (const Digit& d : drawn(row)) {
        // Rows are told apart by height alone. Two numbers at the same height, such as lives and
        // grenades at 743, come back in one list, in drawing order.
        if (d.y == y) {
            digits.push_back(d);
        }
    }
    return digits;
}

class GameOverlayTest : public HeadlessGraphicsTest {
protected:
    void SetUp() override {
        HeadlessGraphicsTest::SetUp();
        // The game view, as the game screen sets it before it makes both.
        dynamic_cast<GphViewportOrthogonal*>(m_window->getViewport())->setSize(400.0);
        // The recorder has to exist before the code under test plays anything, so it is made ahead
        // of the Player.
        m_recorder = std::make_unique<SndRecorder>();
        m_player = std::make_unique<Player>();
        // Drops whatever was recorded during set-up, so plays() counts from zero in each test.
        m_recorder->clearCalls();
    }
    // Takes things down against the order of creation: the two users of the Player first, then the
    // Player, then the recorder, and the graphics base last, while textures can still be released
    // against a live window.
    void TearDown() override {
        m_pda.reset();
        m_box.reset();
        m_player.reset();
        m_recorder.reset();
        HeadlessGraphicsTest::TearDown();
    }

    void moveCamera(double x, double y) { m_window->getCamera()->setPosition(ShpCoord(x, y, 0.0)); }
    int plays(const std::string& name) const {
        int count = 0;
        for (const SndCall& call : m_recorder->calls("play")) {
            // Matches on the end of the path, so the folder a sound is loaded from does not
            // matter. The size test comes first because a shorter path would make the subtraction
            // wrap and compare() throw. The bool adds 0 or 1.
            count += call.file.size() >= name.size() &&
                     call.file.compare(call.file.size() - name.size(), name.size(), name) == 0;
        }
        return count;
    }
    // Builds the box on the first call and returns the same one afterwards, so a test that needs
    // just the overlay never constructs it.
    ScoreBox& box() {
        if (m_box == nullptr) {
            m_box = std::make_unique<ScoreBox>(m_player.get());
        }
        return *m_box;
    }
    // Made on first use like the box. Sounds and textures of the overlay therefore appear only
    // from the first call on, which matters to tests that take a count beforehand.
    Pda& pda() {
        if (m_pda == nullptr) {
            m_pda = std::make_unique<Pda>(nullptr, m_player.get());
        }
        return *m_pda;
    }
    double screenY() { return pda().getScreen()->getPosition()->y(); }

    // Declared in order of dependence: members are destroyed in reverse, so the Pda and the box
    // would go before the Player even without TearDown().
    std::unique_ptr<SndRecorder> m_recorder;
    std::unique_ptr<Player> m_player;
    std::unique_ptr<ScoreBox> m_box;
    std::unique_ptr<Pda> m_pda;
};

}  // namespace

TEST_F(GameOverlayTest, ScoreBoxCutsItsPicturesFromTheAtlasWithoutSmoothing) {
    ScoreBox& panel = box();
    GphBillboard* frame = panel.getFrame();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(160.0, frame->getLength());
    EXPECT_EQ(80.0, frame->getWidth());
    const GphTexture* cell = frame->getTexture()->getCurrentTexture();
    // ASSERT rather than EXPECT: the lines below dereference the pointer, so the test must stop
    // here if it is null.
    ASSERT_NE(nullptr, cell);
    EXPECT_EQ(0, cell->getX());
    EXPECT_EQ(0, cell->getY());
    EXPECT_EQ(160, cell->getWidth());
    EXPECT_EQ(80, cell->getHeight());
    EXPECT_EQ(0x2600u, cell->getMinFilter());
    EXPECT_EQ(0x2600u, cell->getMagFilter());
    // Digit k is frame k: cell (10 k, 80, 10, 20).
    const GphAnimatedTexture* digits = panel.getDigits().getTexture();
    // The frame count is asserted before at(7), which would otherwise throw on a short list.
    ASSERT_EQ(10u, digits->getFrameCount());
    const GphTexture* seven = digits->getFrames().at(7);
    EXPECT_EQ(70, seven->getX());
    EXPECT_EQ(80, seven->getY());
    EXPECT_EQ(0x2600u, seven->getMagFilter());
    const GphTexture* bar = panel.getBar()->getTexture()->getCurrentTexture();
    EXPECT_EQ(100, bar->getX());
    EXPECT_EQ(16, bar->getWidth());
}

TEST_F(GameOverlayTest, ScoreBoxDigitsAreRightAlignedOnTheirStartPoints) {
    ScoreBox& panel = box();
    // The offsets from the frame centre (700, 750) give the rightmost digits: score at +61, +21,
    // lives at -16, -7 and grenades at +61, -7. Further digits step 10 to the left, so 12345 runs
    // from 5 at x 761 to 1 at x 721.
    moveCamera(1000.0, 500.0);
    // Frame centre: camera + (-300, 250) = (700, 750).
    struct Case {
        const char* name;
        int score;
        int lives;
        int grenades;
        std::vector<Digit> scoreRow;
        std::vector<Digit> bottomRow;  // lives, then grenades
    };
    // Every field full: nine digits of score, three each of lives and
    // grenades.
    const std::vector<Digit> allNinesScore = {{761, 771, 9}, {751, 771, 9}, {741, 771, 9},
                                              {731, 771, 9}, {721, 771, 9}, {711, 771, 9},
                                              {701, 771, 9}, {691, 771, 9}, {681, 771, 9}};
    const std::vector<Digit> allNinesBottom = {{684, 743, 9}, {674, 743, 9}, {664, 743, 9},
                                               {761, 743, 9}, {751, 743, 9}, {741, 743, 9}};
    const Case cases[] = {
        {"zeros", 0, 0, 0, {{761, 771, 0}}, {{684, 743, 0}, {761, 743, 0}}},
        {"five digits",
         12345,
         3,
         5,
         {{761, 771, 5}, {751, 771, 4}, {741, 771, 3}, {731, 771, 2}, {721, 771, 1}},
         {{684, 743, 3}, {761, 743, 5}}},
        {"ten lives grow to the left",
         7,
         10,
         12,
         {{761, 771, 7}},
         {{684, 743, 0}, {674, 743, 1}, {761, 743, 2}, {751, 743, 1}}},
        // The largest counters the player holds; anything past them (no
        // counter gets there) is shown at them, a sign never.
        {"the largest counters", Player::kMaxScore, Player::kMaxLives, Player::kMaxGrenades, allNinesScore,
         allNinesBottom},
        {"past the bounds", 2147483647, 1000, 5000, allNinesScore, allNinesBottom},
        {"a negative score", -42, 2, 1, {{761, 771, 0}}, {{684, 743, 2}, {761, 743, 1}}},
    };
    // One panel serves all the cases, so each draw must replace the digits of the draw before;
    // leftovers from a longer number would make the next row too long.
    for (const Case& c : cases) {
        m_player->setScore(c.score);
        m_player->setLives(c.lives);
        m_player->setGrenades(c.grenades);
        panel.draw();
        EXPECT_EQ(700.0, panel.getFrame()->getPosition()->x()) << c.name;
        EXPECT_EQ(750.0, panel.getFrame()->getPosition()->y()) << c.name;
        EXPECT_EQ(c.scoreRow, rowAt(panel.getDigits(), 771.0)) << c.name;
        EXPECT_EQ(c.bottomRow, rowAt(panel.getDigits(), 743.0)) << c.name;
    }
    // The panel follows the camera.
    moveCamera(-50.0, 20.0);
    // The frame is read after a new draw: -50 - 300 = -350 and 20 + 250 = 270.
    panel.draw();
    EXPECT_EQ(-350.0, panel.getFrame()->getPosition()->x());
    EXPECT_EQ(270.0, panel.getFrame()->getPosition()->y());
    // Hidden, it draws nothing.
    panel.hide();
    // The draw before left digits in the row, so a hidden draw has to reset the count and not
    // merely return early.
    panel.draw();
    EXPECT_EQ(0, panel.getDigits().getDrawnCount());
    EXPECT_FALSE(panel.isVisible());
}

// With the largest counters every digit lies inside its row's field of the
// picture, which the picture keeps clear of its words and pictures (the
// picture's own test): no number covers "SCORE" or a cross.
TEST_F(GameOverlayTest, ScoreBoxLargestCountersStayInsideTheirFields) {
    namespace cells = picture_cells;
    ScoreBox& panel = box();
    moveCamera(1000.0, 500.0);
    m_player->setScore(Player::kMaxScore);
    m_player->setLives(Player::kMaxLives);
    m_player->setGrenades(Player::kMaxGrenades);
    panel.draw();
    // Positions are centres while the fields are measured from the picture's lower left corner, so
    // half the frame's size is taken off to find that corner.
    const double left = panel.getFrame()->getPosition()->x() - cells::kScoreBoxFrame.width / 2.0;
    const double bottom = panel.getFrame()->getPosition()->y() - cells::kScoreBoxFrame.height / 2.0;
    const struct {
        const char* name;
        cells::Cell field;
        double y;
        int digits;
    } rows[] = {
        {"score", cells::kScoreBoxScoreField, 771.0, 9},
        {"lives", cells::kScoreBoxLivesField, 743.0, 3},
        {"grenades", cells::kScoreBoxGrenadesField, 743.0, 3},
    };
    int inside = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        int count = 0;
        for (const Digit& d : rowAt(panel.getDigits(), row.y)) {
            // The digit's position is its centre too, so half a digit is added on each side and
            // all four edges must lie within the field.
            const bool in = d.x - DigitRow::kDigitLength / 2 >= left + row.field.x &&
                            d.x + DigitRow::kDigitLength / 2 <= left + row.field.x + row.field.width &&
                            d.y - DigitRow::kDigitWidth / 2 >= bottom + row.field.y &&
                            d.y + DigitRow::kDigitWidth / 2 <= bottom + row.field.y + row.field.height;
            count += in ? 1 : 0;
        }
        // Lives and grenades share height 743, so rowAt() returns six digits for either row; the
        // field test picks out the three that belong to it.
        EXPECT_EQ(row.digits, count);
        inside += count;
    }
    // 9 + 3 + 3 digits were found inside. Comparing with the drawn total shows that no further
    // digit landed outside the fields or at another height.
    EXPECT_EQ(panel.getDigits().getDrawnCount(), inside);
}

TEST_F(GameOverlayTest, PowerUpBarShowsTheShareLeftWithinItsLength) {
    ScoreBox& panel = box();
    moveCamera(0.0, 0.0);
    struct Case {
        int value;
        int maximum;
        bool shown;
        double length;
    };
    const Case cases[] = {
        {7500, 15000, true, 70.0},
        {15000, 15000, true, 140.0},
        {1, 140000, true, 0.001},
        {0, 15000, false, 0.0},
        {-5, 15000, false, 0.0},
        // No maximum: no bar (and no division by 0).
        {500, 0, false, 0.0},
        {500, -1, false, 0.0},
        // More left than the whole: the bar stops at its full length.
        {30000, 15000, true, 140.0},
    };
    for (const Case& c : cases) {
        // The length is 140 times value over maximum: 7500 of 15000 gives 70. The case 1 of 140000
        // gives 0.001, where a whole-number division would give 0. Shown and hidden cases
        // alternate on one panel, so the drawn flag must be set anew each time.
        panel.setTimer(c.value, c.maximum);
        panel.draw();
        EXPECT_EQ(c.shown, panel.isBarDrawn()) << c.value << " of " << c.maximum;
        // A bar that is not drawn has no promised size or place, so its geometry is left
        // unchecked.
        if (c.shown) {
            const GphRect* bar = panel.getBar();
            EXPECT_DOUBLE_EQ(c.length, bar->getLength()) << c.value << " of " << c.maximum;
            // Left end at the frame's x - 70 (frame centre (-300, 250)).
            EXPECT_DOUBLE_EQ(-370.0, bar->getPosition()->x() - bar->getLength() / 2.0);
            EXPECT_DOUBLE_EQ(223.0, bar->getPosition()->y());
            EXPECT_EQ(6.0, bar->getWidth());
        }
    }
}

TEST_F(GameOverlayTest, ScoreBoxRecordRoundTripsAndRejectsACutRecord) {
    ScoreBox& panel = box();
    panel.setTimer(4321, 15000);
    std::ostringstream out;
    EXPECT_EQ(0, panel.saveState(out));
    // Value, then maximum, each followed by a blank, so that another record can follow in the same
    // stream.
    EXPECT_EQ("4321 15000 ", out.str());
    ScoreBox other(m_player.get());
    std::istringstream in(out.str());
    EXPECT_EQ(0, other.restoreState(in));
    EXPECT_EQ(4321, other.getTimerValue());
    EXPECT_EQ(15000, other.getTimerMaximum());
    for (const char* broken : {"", "12", "12 x", "x 12"}) {
        std::istringstream cut(broken);
        EXPECT_EQ(-1, other.restoreState(cut)) << broken;
        // A failed restore must leave the old value. For "12" and "12 x" the first number reads
        // well, so nothing may be stored until both have been read.
        EXPECT_EQ(4321, other.getTimerValue()) << broken;
    }
}

TEST_F(GameOverlayTest, OverlaySlidesUpToTheViewCentreAndAwayAgain) {
    Pda& overlay = pda();
    EXPECT_FALSE(overlay.isOpen());
    EXPECT_EQ(400.0, overlay.getScreen()->getPosition()->x());
    EXPECT_EQ(-210.0, screenY());
    EXPECT_EQ(400.0, overlay.getScreen()->getLength());
    EXPECT_EQ(400.0, overlay.getScreen()->getWidth());

    overlay.open();
    EXPECT_TRUE(overlay.isOpen());
    // open() puts the screen 500 below the camera at once, before the first update.
    EXPECT_EQ(-500.0, screenY());
    EXPECT_EQ(0.0, overlay.getScreen()->getPosition()->x());
    EXPECT_EQ(1, plays("pdaarrive.ogg"));
    overlay.update(100);
    // The slide covers 1.8 units per millisecond: -500 + 180 = -320.
    EXPECT_DOUBLE_EQ(-320.0, screenY());
    overlay.update(100);
    overlay.update(77);  // 277 ms: 1.4 units short
    // Compared with a tolerance, because the position is a sum of rounded steps: -500 + 277 * 1.8
    // = -1.4.
    EXPECT_NEAR(-1.4, screenY(), 1e-9);
    overlay.update(1);  // stops exactly at the centre
    // One more step would reach +0.4; the stop at the target makes an exact comparison possible.
    EXPECT_EQ(0.0, screenY());
    overlay.update(30);
    EXPECT_EQ(0.0, screenY());

    // A key at rest sends it down to 500 below; a second key changes nothing.
    overlay.onCharDown('a');
    EXPECT_TRUE(overlay.isClosing());
    EXPECT_EQ(-500.0, overlay.getTargetY());
    EXPECT_EQ(1, plays("pdaaway.ogg"));
    overlay.update(100);
    overlay.onKeyDown(5);
    // Had the second key started the closing again from -180, the target would now be -680 and the
    // sound would have played twice.
    EXPECT_EQ(-500.0, overlay.getTargetY());
    EXPECT_EQ(1, plays("pdaaway.ogg"));
    EXPECT_DOUBLE_EQ(-180.0, screenY());
    overlay.update(100);
    // The overlay counts as open while it slides away, here at -360; it closes on the update that
    // passes the target.
    EXPECT_TRUE(overlay.isOpen());
    overlay.update(100);  // -540: past the target, parked
    EXPECT_FALSE(overlay.isOpen());
    EXPECT_FALSE(overlay.isClosing());
    EXPECT_EQ(-200.0, screenY());

    // A key during the slide in reverses it from where it is.
    moveCamera(1000.0, 300.0);
    overlay.open();
    // The start is taken from the camera at the time of opening: 300 - 500 = -200.
    EXPECT_EQ(-200.0, screenY());
    overlay.update(50);  // -110
    overlay.onCharDown('\r');
    // The way down is measured from the screen's own place, -110 - 500 = -610, and not from the
    // camera, which would give -200.
    EXPECT_DOUBLE_EQ(-610.0, overlay.getTargetY());
    overlay.update(30);
    EXPECT_DOUBLE_EQ(-164.0, screenY());
    EXPECT_TRUE(overlay.isOpen());
}

TEST_F(GameOverlayTest, OverlayRowsStandRightAlignedBesideTheScreen) {
    Pda& overlay = pda();
    m_player->setScore(9050);
    m_player->setGrenades(12);
    m_player->setApples(7);
    m_player->setLives(3);
    // The total is set before the find, because addFound() works out the share from it: 1 of 4
    // gives the 25 in the lowest row.
    overlay.setTotal(4);
    overlay.addFound();
    moveCamera(200.0, 100.0);
    overlay.open();
    // 1000 ms is far more than the slide needs, so the screen rests exactly on the centre and the
    // digits have whole coordinates.
    overlay.update(1000);
    overlay.draw();
    // Screen centre (200, 100): rows end at x 296.
    EXPECT_EQ((std::vector<Digit>{{296, 231, 0}, {286, 231, 5}, {276, 231, 0}, {266, 231, 9}}),
              rowAt(overlay.getDigits(), 231.0));
    EXPECT_EQ((std::vector<Digit>{{296, 198, 2}, {286, 198, 1}}), rowAt(overlay.getDigits(), 198.0));
    EXPECT_EQ((std::vector<Digit>{{296, 165, 7}}), rowAt(overlay.getDigits(), 165.0));
    EXPECT_EQ((std::vector<Digit>{{296, 132, 3}}), rowAt(overlay.getDigits(), 132.0));
    EXPECT_EQ((std::vector<Digit>{{296, 99, 5}, {286, 99, 2}}), rowAt(overlay.getDigits(), 99.0));
    // 4 + 2 + 1 + 1 + 2 digits: nothing is drawn beyond the five rows, which stand 33 apart from
    // 231 down to 99.
    EXPECT_EQ(10, overlay.getDigits().getDrawnCount());

    // The objective picture goes with the screen, 85 below its centre.
    overlay.setObjectiveImage("goal.pcx");
    overlay.draw();
    ASSERT_NE(nullptr, overlay.getObjectivePicture());
    EXPECT_EQ(200.0, overlay.getObjectivePicture()->getPosition()->x());
    EXPECT_EQ(15.0, overlay.getObjectivePicture()->getPosition()->y());
    EXPECT_EQ(200.0, overlay.getObjectivePicture()->getLength());
    EXPECT_EQ(100.0, overlay.getObjectivePicture()->getWidth());

    // Out of the view, nothing is drawn.
    moveCamera(5000.0, 100.0);
    // The resting screen stays at x 200 while the camera moves on. The digit count must fall to 0,
    // not keep the 10 of the last draw.
    overlay.draw();
    EXPECT_EQ(0, overlay.getDigits().getDrawnCount());
}

TEST_F(GameOverlayTest, TreasureShareIsCountedInWholeNumbersAndTheLastChimes) {
    Pda& overlay = pda();
    overlay.setTotal(3);
    std::vector<int> shares;
    std::vector<int> chimes;
    for (int i = 0; i < 3; ++i) {
        overlay.addFound();
        shares.push_back(overlay.getPercent());
        // plays() gives a running total, so 0, 0, 1 means that the chime came with the third find
        // alone.
        chimes.push_back(plays("chimes.ogg"));
    }
    EXPECT_EQ((std::vector<int>{33, 66, 100}), shares);
    EXPECT_EQ((std::vector<int>{0, 0, 1}), chimes);

    // 29 of 50 is 58, not the 57 of a floating-point product cut down.
    overlay.setTotal(50);
    // Clears the finds of the first round together with the share; otherwise counting would go on
    // from 3.
    overlay.resetFound();
    EXPECT_EQ(0, overlay.getPercent());
    for (int i = 0; i < 29; ++i) {
        overlay.addFound();
    }
    // 29 * 100 / 50 is exactly 58 in integers, while 0.58 * 100 in doubles falls just below 58 and
    // would be cut to 57.
    EXPECT_EQ(58, overlay.getPercent());

    // Without a total the share stays and nothing chimes.
    overlay.setTotal(0);
    overlay.addFound();
    // The find itself is still counted, 29 + 1, although no share can be worked out from a total
    // of 0.
    EXPECT_EQ(30, overlay.getFound());
    EXPECT_EQ(58, overlay.getPercent());
    EXPECT_EQ(1, plays("chimes.ogg"));
}

TEST_F(GameOverlayTest, ObjectivePictureIsReplacedAndRemovedWholly) {
    Pda& overlay = pda();
    EXPECT_EQ(nullptr, overlay.getObjectivePicture());
    overlay.setObjectiveImage("");
    EXPECT_EQ(nullptr, overlay.getObjectivePicture());

    // Taken after the overlay exists, so its own textures are part of the baseline.
    const std::size_t before = GphTexture::getLiveTextureCount();
    overlay.setObjectiveImage("first.pcx");
    GphRect* picture = overlay.getObjectivePicture();
    ASSERT_NE(nullptr, picture);
    EXPECT_EQ(-8.0, picture->getPosition()->z());
    overlay.setObjectiveImage("second.pcx");
    // The rectangle is kept and given the new picture, so the pointer stays the same across a
    // replacement.
    EXPECT_EQ(picture, overlay.getObjectivePicture());
    EXPECT_EQ("second.pcx", overlay.getObjectiveFileName());
    // At most one texture more than before: the first picture must have been freed when the second
    // came in.
    EXPECT_LE(GphTexture::getLiveTextureCount(), before + 1);

    // Cleared: no rectangle is left that would show a freed picture.
    overlay.setObjectiveImage("");
    EXPECT_EQ(nullptr, overlay.getObjectivePicture());
    EXPECT_EQ("", overlay.getObjectiveFileName());
    overlay.open();
    overlay.update(1000);
    // Drawing while open must cope with having no objective picture.
    overlay.draw();
    overlay.setObjectiveImage("third.pcx");
    EXPECT_NE(nullptr, overlay.getObjectivePicture());
}

TEST_F(GameOverlayTest, OverlayRecordKeepsItsFourTokensAlsoWithoutAnObjective) {
    Pda& overlay = pda();
    overlay.setObjectiveImage("level1-2objective.pcx");
    overlay.setTotal(8);
    overlay.addFound();
    overlay.addFound();
    overlay.addFound();
    std::ostringstream out;
    EXPECT_EQ(0, overlay.saveState(out));
    // File name, total, found and share, each followed by a blank. 3 of 8 is 37.5, cut to 37.
    EXPECT_EQ("level1-2objective.pcx 8 3 37 ", out.str());

    Pda copy(nullptr, m_player.get());
    // "next" stands in for the record that follows in the stream; reading it back below shows that
    // restoreState() takes its own four tokens and no more.
    std::istringstream in(out.str() + "next");
    EXPECT_EQ(0, copy.restoreState(in));
    EXPECT_EQ("level1-2objective.pcx", copy.getObjectiveFileName());
    EXPECT_NE(nullptr, copy.getObjectivePicture());
    EXPECT_EQ(8, copy.getTotal());
    EXPECT_EQ(3, copy.getFound());
    EXPECT_EQ(37, copy.getPercent());
    std::string rest;
    in >> rest;
    EXPECT_EQ("next", rest);

    // An empty objective still writes a token, and reads back as empty.
    Pda blank(nullptr, m_player.get());
    std::ostringstream blankOut;
    blank.saveState(blankOut);
    // If an empty name wrote nothing, the record would be one token short and the 7 would be
    // swallowed as its last number.
    std::istringstream blankIn(blankOut.str() + "7");
    // Restored into a copy that already has an objective, so the old name and picture must be
    // cleared too.
    EXPECT_EQ(0, copy.restoreState(blankIn));
    EXPECT_EQ("", copy.getObjectiveFileName());
    EXPECT_EQ(nullptr, copy.getObjectivePicture());
    EXPECT_EQ(0, copy.getTotal());
    blankIn >> rest;
    EXPECT_EQ("7", rest);

    // No token, the name alone, a missing last number, and a total that is no number. The name
    // reads well in three of them, so it must not be applied before the numbers are known to be
    // good.
    for (const char* broken : {"", "goal.pcx", "goal.pcx 3 1", "goal.pcx x 1 2"}) {
        std::istringstream cut(broken);
        EXPECT_EQ(-1, overlay.restoreState(cut)) << broken;
        EXPECT_EQ(8, overlay.getTotal()) << broken;
        EXPECT_EQ("level1-2objective.pcx", overlay.getObjectiveFileName()) << broken;
    }
}
