/*
 * Draws the play panel from cells cut out of one picture: the constructor builds the textures and
 * rectangles once, and draw() places the digits and the bar relative to the frame's current
 * position. Compile-time checks tie the offsets in the header to the picture's cells, so a moved
 * field or a raised counter limit stops the build. The timer changes only through setTimer(),
 * which restoreState() uses too, and draw() turns it into the bar's length.
 */
#include "Code/Game/ScoreBox.h"

#include <algorithm>
#include <initializer_list>
#include <istream>
#include <ostream>
#include <string>

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphBillboard.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphTexture.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Shp/TagText.h"
#include "Code/Common/PictureCells.h"
#include "Code/Game/DigitRow.h"
#include "Code/Krel/Player.h"

namespace {

const char* const kPicture = "scorebox.pcx";
// OpenGL's GL_NEAREST: the cells are drawn without smoothing.
constexpr unsigned kNearest = 0x2600;
constexpr double kFrameOffsetX = -300.0;
constexpr double kFrameOffsetY = 250.0;
// The frame lies one unit behind the digits and the bar, which are placed at kDigitDepth (-8).
constexpr double kFrameDistance = -9.0;
constexpr double kBarWidth = 6.0;

// The start points are the last digit places of the picture's fields, and
// each field holds the most digits its counter has.
constexpr double kFrameCentreX = picture_cells::kScoreBoxFrame.width / 2.0;
constexpr double kFrameCentreY = picture_cells::kScoreBoxFrame.height / 2.0;
// The last digit must end one pixel short of the field's right edge and sit at mid-height. The + 2
// asks for a spare pixel at either end of the row and above and below it.
constexpr bool endsField(double x, double y, const picture_cells::Cell& field, int digits) {
    return field.x + field.width - 1 - picture_cells::kScoreBoxDigitWidth / 2.0 - kFrameCentreX == x &&
           field.y + field.height / 2.0 - kFrameCentreY == y &&
           field.width >= digits * picture_cells::kScoreBoxDigitWidth + 2 &&
           field.height >= picture_cells::kScoreBoxDigitHeight + 2;
}
static_assert(endsField(ScoreBox::kScoreX, ScoreBox::kScoreY, picture_cells::kScoreBoxScoreField,
                        picture_cells::kScoreBoxScoreDigits),
              "score field");
static_assert(endsField(ScoreBox::kLivesX, ScoreBox::kLivesY, picture_cells::kScoreBoxLivesField,
                        picture_cells::kScoreBoxCounterDigits),
              "lives field");
static_assert(endsField(ScoreBox::kGrenadesX, ScoreBox::kGrenadesY, picture_cells::kScoreBoxGrenadesField,
                        picture_cells::kScoreBoxCounterDigits),
              "grenades field");
// Counts decimal digits by dividing by ten: 250 goes to 25, then 2, which gives 3.
constexpr int digitCount(int value) {
    return value < 10 ? 1 : 1 + digitCount(value / 10);
}
// draw() clamps to these same maxima, so the check covers the largest number it can hand to each
// field.
static_assert(digitCount(Player::kMaxScore) <= picture_cells::kScoreBoxScoreDigits &&
                  digitCount(Player::kMaxLives) <= picture_cells::kScoreBoxCounterDigits &&
                  digitCount(Player::kMaxGrenades) <= picture_cells::kScoreBoxCounterDigits,
              "the fields hold the largest counters");

void addCell(GphAnimatedTexture& texture, const picture_cells::Cell& cell) {
    auto frame =
        std::make_unique<GphTexture>(kPicture, false, cell.x, cell.y, cell.width, cell.height, false);
    frame->setMinFilter(kNearest);
    frame->setMagFilter(kNearest);
    // release() gives the frame up to the texture; the unique_ptr must not delete it as well.
    texture.addFrame(frame.release());
}

std::unique_ptr<GphAnimatedTexture> cutCells(std::initializer_list<picture_cells::Cell> cells) {
    auto texture = std::make_unique<GphAnimatedTexture>();
    for (const picture_cells::Cell& cell : cells) {
        addCell(*texture, cell);
    }
    return texture;
}

}  // namespace

ScoreBox::ScoreBox(Player* player) : m_player(player) {
    m_frameTexture = cutCells({picture_cells::kScoreBoxFrame});
    m_frame = std::make_unique<GphBillboard>(
        kFrameOffsetX, kFrameOffsetY, picture_cells::kScoreBoxFrame.width,
        picture_cells::kScoreBoxFrame.height, kFrameDistance, m_frameTexture.get(), false);
    auto digits = std::make_unique<GphAnimatedTexture>();
    // The cells go in from 0 to 9, so that a frame's place matches its digit.
    for (int k = 0; k < 10; ++k) {
        addCell(*digits, picture_cells::scoreBoxDigit(k));
    }
    m_digits = std::make_unique<DigitRow>(std::move(digits));
    m_barTexture = cutCells({picture_cells::kScoreBoxPowerBar});
    const ShpCoord origin(0.0, 0.0, kDigitDepth);
    // The length 10 and the origin are only starting values: draw() sets both before it renders
    // the bar.
    m_bar = std::make_unique<GphRect>(10.0, kBarWidth, &origin, m_barTexture.get(), false);
    // The filters above take effect at the next bind, which must not be
    // skipped as a repeat of the upload's.
    GphTexture::forgetBindings();
}

// The rectangles go before the textures they point to. The destructor is defined here because the
// unique_ptr members need the complete types, which the header only declares.
ScoreBox::~ScoreBox() {
    m_digits.reset();
    m_bar.reset();
    m_frame.reset();
    m_barTexture.reset();
    m_frameTexture.reset();
}

void ScoreBox::show() {
    m_frame->show();
}

void ScoreBox::hide() {
    m_frame->hide();
}

bool ScoreBox::isVisible() const {
    return m_frame != nullptr && m_frame->isShown();
}

void ScoreBox::setTimer(int value, int maximum) {
    m_timerValue = value;
    m_timerMaximum = maximum;
}

void ScoreBox::draw() {
    // Both records are cleared before the visibility test, so isBarDrawn() is false after drawing
    // a hidden panel.
    m_digits->forgetDrawn();
    m_barDrawn = false;
    if (!isVisible()) {
        return;
    }
    m_frame->render();
    const double x = m_frame->getPosition()->x();
    const double y = m_frame->getPosition()->y();
    // Without a player the numbers are left out, but the bar can still be drawn.
    if (m_player != nullptr) {
        // Each number within its field: the player's counters stop at these
        // bounds, which the fields of the picture hold.
        m_digits->draw(std::clamp(m_player->getScore(), 0, Player::kMaxScore), x + kScoreX, y + kScoreY,
                       kDigitDepth);
        m_digits->draw(std::clamp(m_player->getLives(), 0, Player::kMaxLives), x + kLivesX, y + kLivesY,
                       kDigitDepth);
        m_digits->draw(std::clamp(m_player->getGrenades(), 0, Player::kMaxGrenades), x + kGrenadesX,
                       y + kGrenadesY, kDigitDepth);
    }
    // This also keeps the division below from a zero maximum.
    if (m_timerValue <= 0 || m_timerMaximum <= 0) {
        return;
    }
    double share = static_cast<double>(m_timerValue) / static_cast<double>(m_timerMaximum);
    if (share > 1.0) {
        share = 1.0;
    }
    // The bar is placed by its centre, so half its length is added to keep the left end fixed.
    // With 2500 of 10000 the share is 0.25, the length 35 and the centre x - 52.5, which leaves
    // the left end at x - 70.
    const double length = share * kBarFullLength;
    m_bar->setLength(length);
    m_bar->setPosition(ShpCoord(x + kBarLeft + length / 2.0, y + kBarY, kDigitDepth));
    m_bar->render();
    m_barDrawn = true;
}

// The blank after the maximum separates it from whatever is written next. A stream that had
// already failed gives -1 too.
int ScoreBox::saveState(std::ostream& out) const {
    out << m_timerValue << " " << m_timerMaximum << " ";
    return out ? 0 : -1;
}

int ScoreBox::restoreState(std::istream& in) {
    // Both numbers are read into locals first, so a half-read pair does not reach the timer.
    int value = 0;
    int maximum = 0;
    if (!TagText::readValues(in, value, maximum)) {
        return -1;
    }
    setTimer(value, maximum);
    return 0;
}
