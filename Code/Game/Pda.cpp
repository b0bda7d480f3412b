/*
 * Slides a picture carrying number rows and an optional objective image up to the camera's centre
 * and back down, and counts found treasures for the percentage it shows. open() places the screen
 * and sets a target height, update() moves the screen towards it by elapsed time, and a key press
 * swaps in a lower target whose end parks the screen and clears the open state. draw() lays the
 * contents out relative to the screen, so they travel with it. saveState() and restoreState()
 * share one format of four blank-separated tokens.
 */
#include "Code/Game/Pda.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "Base/App/AppBase.h"
#include "Base/App/Log.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphTexture.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Shp/TagText.h"
#include "Code/Game/DigitRow.h"
#include "Code/Game/SaveGameFile.h"
#include "Code/Krel/Player.h"

const char* const Pda::kNoObjective = "<NO_OBJECTIVE>";

namespace {

constexpr double kScreenSize = 400.0;
constexpr double kObjectiveLength = 200.0;
constexpr double kObjectiveWidth = 100.0;

}  // namespace

Pda::Pda(AppBase* app, Player* player)
    : m_app(app),
      m_player(player),
      m_arriveSound("pdaarrive.ogg"),
      m_awaySound("pdaaway.ogg"),
      m_chime("chimes.ogg") {
    // The rectangle takes a bare pointer to this texture, so the texture has to exist first and
    // outlive it.
    m_screenTexture = std::make_unique<GphAnimatedTexture>("rorurozacomputer.pcx", true, false);
    const ShpCoord start(400.0, -210.0, kScreenDepth);
    m_screen = std::make_unique<GphRect>(kScreenSize, kScreenSize, &start, m_screenTexture.get(), false);
    auto digits = std::make_unique<GphAnimatedTexture>();
    // Frames go in by ascending digit, so frame k shows digit k; another order would make the rows
    // show wrong numbers.
    for (int k = 0; k < 10; ++k) {
        const std::string name = std::to_string(k) + ".pcx";
        digits->addFrame(std::make_unique<GphTexture>(name, false, false).release());
    }
    m_digits = std::make_unique<DigitRow>(std::move(digits));
}

// Rectangles go before the textures they point to.
Pda::~Pda() {
    m_objective.reset();
    m_digits.reset();
    m_screen.reset();
    m_objectiveTexture.reset();
    m_screenTexture.reset();
}

bool Pda::cameraPosition(double& x, double& y) const {
    // Both outputs are zeroed before the lookup, so callers that ignore the result, such as
    // addFound(), play their sound at the origin when there is no camera.
    x = 0.0;
    y = 0.0;
    GphWindow* window = m_app != nullptr ? m_app->getWindow() : GphWindow::getInstance();
    GphCamera* camera = window != nullptr ? window->getCamera() : nullptr;
    if (camera == nullptr || camera->getPosition() == nullptr) {
        return false;
    }
    x = camera->getPosition()->x();
    y = camera->getPosition()->y();
    return true;
}

void Pda::open() {
    double x = 0.0;
    double y = 0.0;
    if (m_screen == nullptr || !cameraPosition(x, y)) {
        return;
    }
    // With the camera at y = 100 the screen starts at -400 and its target is 100. The target is
    // read once here, so the slide does not follow a camera that moves afterwards.
    m_screen->setPosition(ShpCoord(x, y - kSlideDistance, kScreenDepth));
    m_open = true;
    m_closing = false;
    m_targetY = y;
    m_arriveSound.playAt(x, y);
}

void Pda::close() {
    m_open = false;
    m_closing = false;
}

void Pda::update(std::uint32_t ms) {
    if (!m_open || m_screen == nullptr) {
        return;
    }
    // Milliseconds to world units: 100 ms gives 180 units, so the 500-unit slide takes about 278
    // ms.
    const double step = static_cast<double>(ms) * kSlideSpeed / 1000.0;
    const ShpCoord& position = *m_screen->getPosition();
    double y = position.y();
    if (!m_closing) {
        if (y < m_targetY) {
            y += step;
            // A long step would overshoot the centre. From -400 towards 100 in steps of 180 the
            // screen passes -220 and -40, then 140 is cut back to 100.
            if (y > m_targetY) {
                y = m_targetY;
            }
        }
        m_screen->setPosition(ShpCoord(position.x(), y, position.z()));
        return;
    }
    if (y > m_targetY) {
        y -= step;
    }
    // Tested after the move, so the step that reaches or passes the target also parks the screen
    // and ends the slide in the same call.
    if (y <= m_targetY) {
        y = kParkedY;
        close();
    }
    m_screen->setPosition(ShpCoord(position.x(), y, position.z()));
}

void Pda::draw() {
    // Stands ahead of the early return so that it also runs on a frame that draws nothing.
    m_digits->forgetDrawn();
    if (m_screen == nullptr || !m_screen->isVisible()) {
        return;
    }
    m_screen->render();
    const double x = m_screen->getPosition()->x();
    const double y = m_screen->getPosition()->y();
    if (m_player != nullptr) {
        m_digits->draw(m_player->getScore(), x + kNumbersX, y + kScoreY, kContentDepth);
        m_digits->draw(m_player->getGrenades(), x + kNumbersX, y + kGrenadesY, kContentDepth);
        m_digits->draw(m_player->getApples(), x + kNumbersX, y + kApplesY, kContentDepth);
        m_digits->draw(m_player->getLives(), x + kNumbersX, y + kLivesY, kContentDepth);
    }
    m_digits->draw(m_percent, x + kNumbersX, y + kPercentY, kContentDepth);
    if (m_objective != nullptr) {
        // Placed anew on each draw to follow the sliding screen; the origin given when the
        // rectangle was made has no lasting effect.
        m_objective->setPosition(ShpCoord(x, y + kObjectiveY, kContentDepth));
        m_objective->render();
    }
}

void Pda::onCharDown(char) {
    if (m_closing || m_screen == nullptr) {
        return;
    }
    // Measured from the current height, not from the centre, so a key pressed halfway up still
    // gives a slide down of the full 500 units.
    m_targetY = m_screen->getPosition()->y() - kSlideDistance;
    m_closing = true;
    double x = 0.0;
    double y = 0.0;
    cameraPosition(x, y);
    m_awaySound.playAt(x, y);
}

void Pda::onKeyDown(std::int32_t) {
    onCharDown(0);
}

void Pda::setObjectiveImage(const std::string& fileName) {
    m_objectiveFileName = fileName;
    if (fileName.empty()) {
        // The picture goes with its texture: nothing is left to draw.
        m_objective.reset();
        m_objectiveTexture.reset();
        return;
    }
    auto texture = std::make_unique<GphAnimatedTexture>(fileName, true, false);
    if (m_objective != nullptr) {
        // The rectangle is switched to the new texture while the old one is still alive. The move
        // at the end then frees the old one, which nothing points to any more.
        m_objective->setTexture(texture.get());
    } else {
        const ShpCoord origin(0.0, 0.0, kContentDepth);
        m_objective =
            std::make_unique<GphRect>(kObjectiveLength, kObjectiveWidth, &origin, texture.get(), false);
    }
    m_objectiveTexture = std::move(texture);
}

void Pda::resetFound() {
    m_found = 0;
    m_percent = 0;
}

void Pda::addFound() {
    if (m_found < kMaxTreasures) {
        ++m_found;
    }
    // Without a total there is nothing to divide by: the count has already gone up, but the
    // percentage stays as it was and no chime sounds.
    if (m_total <= 0) {
        return;
    }
    // The division rounds down, so 299 of 300 gives 99 and 100 appears only once found reaches the
    // total. The cap covers a found count above the total: 4 of 3 would give 133.
    m_percent = static_cast<int>(std::min(100LL, static_cast<long long>(m_found) * 100 / m_total));
    if (m_found == m_total) {
        double x = 0.0;
        double y = 0.0;
        cameraPosition(x, y);
        m_chime.playAt(x, y);
    }
}

int Pda::saveState(std::ostream& out) const {
    // A name the reader would refuse is not written: the save would not load.
    if (!m_objectiveFileName.empty() && !SaveGameFile::isPictureName(m_objectiveFileName)) {
        KM_LOG("Objective picture name cannot be saved: ", m_objectiveFileName);
        return -1;
    }
    // The placeholder cannot be mistaken for a real picture, because isPictureName() refuses '<'.
    // Accepted names hold no blank either, so the name stays a single token.
    out << (m_objectiveFileName.empty() ? std::string(kNoObjective) : m_objectiveFileName) << " " << m_total
        << " " << m_found << " " << m_percent << " ";
    return out ? 0 : -1;
}

int Pda::restoreState(std::istream& in) {
    // The values are read into locals and checked before a member is touched, so a refused block
    // leaves the current state as it was.
    std::string name;
    int total = 0;
    int found = 0;
    int percent = 0;
    if (!TagText::readValues(in, name, total, found, percent)) {
        KM_LOG("Failed to read overlay block");
        return -1;
    }
    if (name != kNoObjective && !SaveGameFile::isPictureName(name)) {
        KM_LOG("Bad objective picture name in saved game: ", name);
        return -1;
    }
    if (total < 0 || found < 0 || percent < 0) {
        KM_LOG("Negative treasure counter in saved game: ", total < 0 ? total : found < 0 ? found : percent);
        return -1;
    }
    if (total > kMaxTreasures || found > kMaxTreasures || percent > 100) {
        KM_LOG("Treasure counter beyond reach in saved game, kept at its bound: ",
               total > kMaxTreasures ? total : found > kMaxTreasures ? found : percent);
    }
    m_total = std::min(total, kMaxTreasures);
    m_found = std::min(found, kMaxTreasures);
    // The percentage is taken from the save, not worked out again from the two counts, and no
    // chime sounds even when the counts are equal.
    m_percent = std::min(percent, 100);
    setObjectiveImage(name == kNoObjective ? std::string() : name);
    return 0;
}
