#include "Code/Game/ScoreBox.h"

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
constexpr double kFrameDistance = -9.0;
constexpr double kBarWidth = 6.0;

void addCell(GphAnimatedTexture& texture, const picture_cells::Cell& cell) {
    auto frame =
        std::make_unique<GphTexture>(kPicture, false, cell.x, cell.y, cell.width, cell.height, false);
    frame->setMinFilter(kNearest);
    frame->setMagFilter(kNearest);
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
    for (int k = 0; k < 10; ++k) {
        addCell(*digits, picture_cells::scoreBoxDigit(k));
    }
    m_digits = std::make_unique<DigitRow>(std::move(digits));
    m_barTexture = cutCells({picture_cells::kScoreBoxPowerBar});
    const ShpCoord origin(0.0, 0.0, kDigitDepth);
    m_bar = std::make_unique<GphRect>(10.0, kBarWidth, &origin, m_barTexture.get(), false);
    // The filters above take effect at the next bind, which must not be
    // skipped as a repeat of the upload's.
    GphTexture::forgetBindings();
}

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
    m_digits->forgetDrawn();
    m_barDrawn = false;
    if (!isVisible()) {
        return;
    }
    m_frame->render();
    const double x = m_frame->getPosition()->x();
    const double y = m_frame->getPosition()->y();
    if (m_player != nullptr) {
        m_digits->draw(m_player->getScore(), x + kScoreX, y + kScoreY, kDigitDepth);
        m_digits->draw(m_player->getLives(), x + kLivesX, y + kLivesY, kDigitDepth);
        m_digits->draw(m_player->getGrenades(), x + kGrenadesX, y + kGrenadesY, kDigitDepth);
    }
    if (m_timerValue <= 0 || m_timerMaximum <= 0) {
        return;
    }
    double share = static_cast<double>(m_timerValue) / static_cast<double>(m_timerMaximum);
    if (share > 1.0) {
        share = 1.0;
    }
    const double length = share * kBarFullLength;
    m_bar->setLength(length);
    m_bar->setPosition(ShpCoord(x + kBarLeft + length / 2.0, y + kBarY, kDigitDepth));
    m_bar->render();
    m_barDrawn = true;
}

int ScoreBox::saveState(std::ostream& out) const {
    out << m_timerValue << " " << m_timerMaximum << " ";
    return out ? 0 : -1;
}

int ScoreBox::restoreState(std::istream& in) {
    int value = 0;
    int maximum = 0;
    if (!TagText::readValues(in, value, maximum)) {
        return -1;
    }
    setTimer(value, maximum);
    return 0;
}
