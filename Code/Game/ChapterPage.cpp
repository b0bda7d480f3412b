/*
 * Builds one chapter's level-select page from a rules table and runs its state: which levels are
 * done, whether the secret level and the next-page button show, and which button is hovered. The
 * constructor creates the widgets and lists the buttons in one shared order, which the keyboard,
 * pointer and disabling helpers walk. Completing a level updates the done flags, the counter and
 * the widgets together. Writing saves the flags, counter and secret's visibility; reading restores
 * them in the same order and reapplies their effect on the widgets.
 */
#include "Code/Game/ChapterPage.h"

#include <istream>
#include <limits>
#include <ostream>

#include "Base/App/AppBase.h"
#include "Base/App/Log.h"
#include "Base/App/SpecialKey.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Shp/TagText.h"
#include "Base/Ui/UiButton.h"
#include "Base/Ui/UiIcon.h"
#include "Base/Ui/UiWindow.h"

namespace {

// Exit code that, passed to markCompleted with a level whose reveal is not None, uncovers the
// secret level.
constexpr int kSecretExit = 2;
constexpr double kPageSize = 800.0;
constexpr double kCheckMarkSize = 40.0;
constexpr double kCellSize = 200.0;

}  // namespace

// The page window gets raw pointers to the widgets, while the members own them, so the destructor
// has to take them down. The order in which m_buttons is filled matters: levels by index, then
// next, then previous if the chapter has one; enterHovered acts on the first hovered button in
// that order.
ChapterPage::ChapterPage(UiWindow& page, AppBase* app, const ChapterRules& rules)
    : m_page(page), m_app(app), m_rules(rules) {
    resetCamera(app);
    m_pageTexture = makeTexture("page.pcx", false);
    m_pageRect = makeRect(kPageSize, m_pageTexture.get());
    page.setGraphic(m_pageRect.get());
    m_checkTexture = makeTexture("check_mark2.pcx", true);
    m_checkMark = makeRect(kCheckMarkSize, m_checkTexture.get());

    m_title = makeIcon(app, kTitleId, rules.title, 0.0, 276.0, 400.0, 40.0);
    m_objective = makeIcon(app, kObjectiveId, rules.objective, 0.0, -203.0, 400.0, 25.0);
    if (rules.hasSecret()) {
        const ChapterLevel& secret = rules.levels[kSecret];
        // Sits at the secret level's own position and size, so the two occupy the same cell.
        // Without a secret the pointer stays null.
        m_placeholder =
            makeIcon(app, kPlaceholderId, rules.placeholder, secret.x, secret.y, kCellSize, kCellSize);
    }
    for (int i = 0; i < kLevels; ++i) {
        const ChapterLevel& level = rules.levels[i];
        m_levels[i] = makeButton(app, kFirstLevelId + i, level.baseName, level.disabledPicture, level.x,
                                 level.y, kCellSize, kCellSize);
    }
    m_next = makeButton(app, kNextId, "page_next_button", false, 340.0, -261.0, 80.0, 40.0);
    if (rules.hasPrevious) {
        m_previous = makeButton(app, kPreviousId, "page_prev_button", false, -340.0, -261.0, 80.0, 40.0);
    }

    page.addChild(m_title.get());
    page.addChild(m_objective.get());
    page.addChild(m_placeholder.get());  // nothing without one
    for (auto& level : m_levels) {
        page.addChild(level.get());
        m_buttons.push_back(level.get());
    }
    page.addChild(m_next.get());
    m_buttons.push_back(m_next.get());
    if (m_previous) {
        page.addChild(m_previous.get());
        m_buttons.push_back(m_previous.get());
    }

    // A new page starts with the secret and the next button hidden and disabled; markCompleted,
    // read or showNext bring them out later.
    if (UiButton* secret = getSecretButton()) {
        secret->hide();
        secret->disable();
    }
    m_next->hide();
    m_next->disable();
}

// Releases the widgets in the reverse of their creation order, then the graphics they were built
// after.
ChapterPage::~ChapterPage() {
    m_previous.reset();
    m_next.reset();
    for (int i = kLevels - 1; i >= 0; --i) {
        m_levels[i].reset();
    }
    m_placeholder.reset();
    m_objective.reset();
    m_title.reset();
    // The page still points at m_pageRect, so it must let go of it before the rectangle is
    // destroyed.
    m_page.setGraphic(nullptr);
    // The rectangles show their textures without owning them.
    m_checkMark.reset();
    m_checkTexture.reset();
    m_pageRect.reset();
    m_pageTexture.reset();
}

// Level ids are consecutive from kFirstLevelId, so the offset is the level index. The result is
// null for an unknown id, and also for kPreviousId in a chapter without a previous page.
UiButton* ChapterPage::getButton(std::int32_t id) const {
    if (id >= kFirstLevelId && id < kFirstLevelId + kLevels) {
        return m_levels[id - kFirstLevelId].get();
    }
    if (id == kNextId) {
        return m_next.get();
    }
    if (id == kPreviousId) {
        return m_previous.get();
    }
    return nullptr;
}

UiButton* ChapterPage::getLevelButton(int index) const {
    return index >= 0 && index < kLevels ? m_levels[index].get() : nullptr;
}

UiButton* ChapterPage::getSecretButton() const {
    return m_rules.hasSecret() ? m_levels[kSecret].get() : nullptr;
}

// Visibility is not kept in a flag of its own: the button's state is the source, and write saves
// what this returns.
bool ChapterPage::isSecretShown() {
    UiButton* secret = getSecretButton();
    return secret != nullptr && secret->isOnScreen();
}

const char* ChapterPage::levelFileOf(std::int32_t id) const {
    if (id < kFirstLevelId || id >= kFirstLevelId + kLevels) {
        return nullptr;
    }
    return m_rules.levels[id - kFirstLevelId].file;
}

int ChapterPage::findLevel(const std::string& levelFile) const {
    for (int i = 0; i < kLevels; ++i) {
        if (levelFile == m_rules.levels[i].file) {
            return i;
        }
    }
    return -1;
}

// Returns the level's index, or -1 with nothing changed if the file is not in this chapter.
// revealed is set on every path, so the caller need not initialise it.
int ChapterPage::markCompleted(const std::string& levelFile, int exitCode, bool& revealed) {
    revealed = false;
    const int index = findLevel(levelFile);
    if (index < 0) {
        return -1;
    }
    const ChapterLevel& level = m_rules.levels[index];
    m_done[index] = true;
    // The counter stops at the largest 32-bit value instead of overflowing.
    if (level.counted && m_counter < std::numeric_limits<std::int32_t>::max()) {
        ++m_counter;
    }
    UiButton* button = m_levels[index].get();
    button->disable();
    button->deleteDisabledIcon();
    button->setHover(false);
    if (level.showsNext) {
        // This only shows the button; enabling it is a separate step, done through open.
        m_next->show();
    }
    UiButton* secret = getSecretButton();
    if (exitCode == kSecretExit && level.reveal != SecretReveal::None && secret != nullptr) {
        secret->show();
        secret->enable();
        // A growing secret starts small and growSecret enlarges it frame by frame, with the
        // placeholder left as it is; the other kind replaces the placeholder at once.
        if (level.reveal == SecretReveal::Growing) {
            m_secretSize = kRevealSecretSize;
            secret->setSize(m_secretSize, m_secretSize);
        } else {
            m_placeholder->hide();
        }
        revealed = true;
    }
    return index;
}

void ChapterPage::hover(UiButton* button) {
    if (button != nullptr) {
        button->setHover(true);
    }
}

void ChapterPage::resetCamera(AppBase* app) {
    GphWindow* window = app != nullptr ? app->getWindow() : nullptr;
    if (window != nullptr && window->getCamera() != nullptr) {
        window->getCamera()->setPosition(ShpCoord(0.0, 0.0, 0.0));
    }
}

void ChapterPage::disableAll() {
    for (UiButton* button : m_buttons) {
        button->disable();
    }
}

void ChapterPage::open(UiButton* button) {
    if (button != nullptr) {
        button->enable();
    }
}

void ChapterPage::showNext() {
    m_next->show();
}

// Follows the caller's order, not the index order: for {2, 0, 1} with level 2 done it gives level
// 0. The null for "all done" can go straight to hover or open, which ignore it.
UiButton* ChapterPage::firstNotDone(std::initializer_list<int> levels) const {
    for (int index : levels) {
        if (!isDone(index)) {
            return getLevelButton(index);
        }
    }
    return nullptr;
}

// Picks the next unfinished regular level after the given one, wrapping round, or the next button
// if none is left. With 5 regular levels, level 3 tries 4, 0, 1, 2 and never itself; the secret,
// index 5, tries 0 to 4.
UiButton* ChapterPage::cyclicHoverTarget(int level) const {
    const int regular = m_rules.hasSecret() ? kLevels - 1 : kLevels;
    const int first = level < regular ? level + 1 : 0;
    const int count = level < regular ? regular - 1 : regular;
    for (int k = 0; k < count; ++k) {
        const int index = (first + k) % regular;
        if (!m_done[index]) {
            return m_levels[index].get();
        }
    }
    return m_next.get();
}

void ChapterPage::growSecret(std::uint32_t ms) {
    UiButton* secret = getSecretButton();
    if (secret == nullptr || !secret->isOnScreen() || m_secretSize >= kFullSecretSize) {
        return;
    }
    // kSecretGrowth is size per second, so a 500 ms step adds half of it; the clamp below keeps a
    // long step from overshooting the full size.
    m_secretSize += static_cast<double>(ms) / 1000.0 * kSecretGrowth;
    if (m_secretSize >= kFullSecretSize) {
        m_secretSize = kFullSecretSize;
    }
    secret->setSize(m_secretSize, m_secretSize);
}

void ChapterPage::drawCheckMarks() {
    for (int i = 0; i < kLevels; ++i) {
        if (!m_done[i]) {
            continue;
        }
        const UiButton* button = m_levels[i].get();
        // One rectangle serves all the marks: it is moved to each done level in turn and drawn
        // there.
        m_checkMark->setPosition(ShpCoord(button->getRight() - 15.0, button->getY() + 80.0, kDepth));
        m_checkMark->draw();
    }
}

void ChapterPage::enterHovered(char c) {
    enterHovered(m_buttons, c);
}

// Returns false only when an arrow key finds no ring button hovered, leaving the caller to choose
// a starting one. Other keys return true and change nothing.
bool ChapterPage::moveAlongRing(std::int32_t key) {
    if (key != SK_LEFT && key != SK_RIGHT) {
        return true;
    }
    const int count = m_rules.ringSize;
    int hovered = -1;
    for (int i = 0; i < count && hovered < 0; ++i) {
        const UiButton* button = getButton(m_rules.ring[i]);
        if (button != nullptr && button->isHover()) {
            hovered = i;
        }
    }
    if (hovered < 0) {
        return false;
    }
    // Going left adds count - 1 so the index never turns negative: in a ring of 5, from 1 it gives
    // (1 + 4) % 5 = 0.
    const int step = key == SK_RIGHT ? 1 : count - 1;
    // Back to the hovered button itself when no other ring button is open.
    int target = hovered;
    for (int k = 1, i = (hovered + step) % count; k < count; ++k, i = (i + step) % count) {
        const UiButton* button = getButton(m_rules.ring[i]);
        if (button != nullptr && button->isEnabled()) {
            target = i;
            break;
        }
    }
    // Clearing comes before setting, so that when target equals hovered the button ends up
    // hovered.
    getButton(m_rules.ring[hovered])->setHover(false);
    getButton(m_rules.ring[target])->setHover(true);
    return true;
}

void ChapterPage::mouseMove(double x, double y) {
    hoverFromPointer(m_buttons, x, y);
}

// Everything is parsed into locals first, so a failed read returns -1 with the page untouched. The
// order and the optional fields must match write.
int ChapterPage::read(std::istream& in) {
    bool done[kLevels] = {};
    std::int32_t counter = 0;
    bool secretShown = false;
    bool ok = TagText::readValues(in, done[0], done[1], done[2], done[3], done[4], done[5]);
    if (ok && m_rules.hasCounter) {
        ok = TagText::readValue(in, counter);
        if (ok && counter < 0) {
            KM_LOG("Bad completion counter: ", counter);
            ok = false;
        }
    }
    if (ok && m_rules.hasSecret()) {
        ok = TagText::readValue(in, secretShown);
    }
    if (!ok) {
        KM_LOG("Failed to read chapter page ", m_rules.chapter);
        return -1;
    }

    for (int i = 0; i < kLevels; ++i) {
        m_done[i] = done[i];
    }
    m_counter = counter;
    if (m_rules.hasSecret()) {
        setSecretShown(secretShown);
    }
    // Widget changes made by markCompleted are not saved, so they are derived again from the done
    // flags.
    for (int i = 0; i < kLevels; ++i) {
        if (m_done[i]) {
            m_levels[i]->deleteDisabledIcon();
            if (m_rules.levels[i].showsNext) {
                m_next->show();
            }
        }
    }
    return 0;
}

// Call only when the chapter has a secret, since both pointers are used unchecked. Showing does
// not enable the button, whereas hiding also disables it.
void ChapterPage::setSecretShown(bool shown) {
    UiButton* secret = getSecretButton();
    if (shown) {
        m_placeholder->hide();
        secret->show();
    } else {
        m_placeholder->show();
        secret->hide();
        secret->disable();
    }
}

// Each value ends with a space, which keeps neighbouring numbers apart: flags first, then the
// counter and the secret's 0 or 1 where the rules have them.
int ChapterPage::write(std::ostream& out) {
    for (bool done : m_done) {
        out << (done ? 1 : 0) << ' ';
    }
    if (m_rules.hasCounter) {
        out << m_counter << ' ';
    }
    if (m_rules.hasSecret()) {
        out << (isSecretShown() ? 1 : 0) << ' ';
    }
    return 0;
}

void ChapterPage::enterHovered(const std::vector<UiButton*>& order, char c) {
    // Line feed and carriage return both count as Enter.
    if (c != 10 && c != 13) {
        return;
    }
    for (UiButton* button : order) {
        if (button->isHover()) {
            // The click may start a level or turn the page: nothing after it.
            button->onCharDown(c);
            return;
        }
    }
}

// Every button hears of the move, not just the one under the pointer, so one the pointer has left
// can react too.
void ChapterPage::hoverFromPointer(const std::vector<UiButton*>& order, double x, double y) {
    for (UiButton* button : order) {
        button->onMouseMove(x, y);
    }
}

// A release goes to the control under the pointer at that moment, which may differ from the one
// that was pressed.
void ChapterPage::leftButton(UiWindow& page, double x, double y, bool down) {
    UiControl* control = page.controlAt(x, y);
    if (control == nullptr) {
        return;
    }
    if (down) {
        control->onLeftButtonDown(x, y);
    } else {
        control->onLeftButtonUp(x, y);
    }
}

std::unique_ptr<GphAnimatedTexture> ChapterPage::makeTexture(const std::string& file, bool transparency) {
    return std::make_unique<GphAnimatedTexture>(file, transparency, false);
}

std::unique_ptr<GphRect> ChapterPage::makeRect(double size, GphAnimatedTexture* texture) {
    const ShpCoord centre(0.0, 0.0, kDepth);
    return std::make_unique<GphRect>(size, size, &centre, texture, false, GphTypeRect);
}

std::unique_ptr<UiIcon> ChapterPage::makeIcon(AppBase* app, std::int32_t id, const std::string& file,
                                              double x, double y, double width, double height) {
    return std::make_unique<UiIcon>(app, id, file, x, y, kDepth, width, height, false);
}

// Picture names derive from the base name: "page_next_button" gives page_next_button.pcx and
// page_next_button_lit.pcx, and a _disabled.pcx is named only when disabledPicture is set.
std::unique_ptr<UiButton> ChapterPage::makeButton(AppBase* app, std::int32_t id, const std::string& baseName,
                                                  bool disabledPicture, double x, double y, double width,
                                                  double height) {
    if (disabledPicture) {
        return std::make_unique<UiButton>(app, id, baseName + ".pcx", baseName + "_lit.pcx",
                                          baseName + "_disabled.pcx", x, y, kDepth, width, height, false);
    }
    return std::make_unique<UiButton>(app, id, baseName + ".pcx", baseName + "_lit.pcx", x, y, kDepth, width,
                                      height, false);
}
