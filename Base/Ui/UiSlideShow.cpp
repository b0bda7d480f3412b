/*
 * Shows a set of images one page at a time, with buttons for next, previous and close. The pages
 * are frames of one animated texture, and its current frame is the only record of the page shown.
 * Mouse events are passed on to the buttons, which report back through onButtonClicked; the arrow
 * keys and Escape reach the same paging and closing methods directly. update then matches the
 * arrow buttons to the current page.
 */
#include "Base/Ui/UiSlideShow.h"

#include <new>

#include "Base/App/Log.h"
#include "Base/App/SpecialKey.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphTexture.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Ui/UiButton.h"

namespace {

constexpr int kRectType = 6;
// The buttons report to the slide show itself, so these ids only need to differ from one another.
constexpr std::int32_t kNextId = 1;
constexpr std::int32_t kPreviousId = 2;
constexpr std::int32_t kCloseId = 3;

UiButton* makeButton(AppBase* app, std::int32_t id, const char* normal, const char* lit, double x) {
    // Only x varies between the buttons; the rest of their placement is fixed and does not follow
    // the show's own position or size.
    auto* button = new (std::nothrow) UiButton(app, id, normal, lit, x, -308.0, -10.0, 64.0, 32.0, true);
    KM_CHECK_NEW(button);
    return button;
}

}  // namespace

UiSlideShow::UiSlideShow(AppBase* app, std::int32_t id, const std::vector<std::string>& pageImages, double x,
                         double y, double z, double width, double height)
    : UiControl(app, id) {
    Sprite::setPosition(x, y, z);
    Sprite::setSize(height, width, true);

    m_pages = new (std::nothrow) GphAnimatedTexture();
    KM_CHECK_NEW(m_pages);
    // At one millisecond per frame, the advance(1) in nextPage moves by exactly one page.
    m_pages->setMillisecondsPerFrame(1);
    for (const std::string& image : pageImages) {
        auto* texture = new (std::nothrow) GphTexture(image, true, false);
        KM_CHECK_NEW(texture);
        m_pages->addFrame(texture);
    }
    ShpCoord position(x, y, z);
    m_page = new (std::nothrow) GphRect(width, height, &position, m_pages, true, kRectType);
    KM_CHECK_NEW(m_page);
    setGraphic(m_page);

    m_nextButton = makeButton(app, kNextId, "right_arrow.pcx", "right_arrow_lit.pcx", 303.0);
    m_previousButton = makeButton(app, kPreviousId, "left_arrow.pcx", "left_arrow_lit.pcx", -303.0);
    m_closeButton = makeButton(app, kCloseId, "escape_button.pcx", "escape_button_lit.pcx", 0.0);
    addChild(m_nextButton);
    addChild(m_previousButton);
    addChild(m_closeButton);
    if (pageImages.size() == 1) {
        m_nextButton->hide();
        m_previousButton->hide();
    }
}

UiSlideShow::~UiSlideShow() {
    for (UiButton** button : {&m_closeButton, &m_previousButton, &m_nextButton}) {
        // Taking the button out of the list first clears its parent, so its destructor has no list
        // left to leave.
        removeChild(*button);
        delete *button;
        *button = nullptr;
    }
    setGraphic(nullptr);
    delete m_page;  // deletes the pages it owns
    m_page = nullptr;
    m_pages = nullptr;
}

std::uint32_t UiSlideShow::getPage() const {
    return m_pages->getCurrentFrame();
}

std::uint32_t UiSlideShow::getPageCount() const {
    return m_pages->getFrameCount();
}

void UiSlideShow::nextPage() {
    const std::uint32_t count = getPageCount();
    // The count is unsigned, so count - 1 would wrap to a huge value for an empty show; the first
    // test prevents that. With 3 pages the last step is from page 1 to page 2.
    if (count > 0 && getPage() < count - 1) {
        m_pages->advance(1);
    }
}

void UiSlideShow::previousPage() {
    const std::uint32_t current = getPage();
    if (current > 0) {
        m_pages->setCurrentFrame(current - 1);
    }
}

// The elapsed time is ignored, so pages do not turn by themselves. With 3 pages, page 0 offers
// only next, page 1 offers both and page 2 offers only previous; an empty show offers neither.
void UiSlideShow::update(std::uint32_t ms) {
    (void)ms;
    const std::uint32_t current = getPage();
    const std::uint32_t count = getPageCount();
    const bool hasNext = count > 0 && current < count - 1;
    const bool hasPrevious = current > 0;
    for (UiButton* button : {m_nextButton, m_previousButton}) {
        if (button == m_nextButton ? hasNext : hasPrevious) {
            button->show();
            button->enable();
        } else {
            button->hide();
            button->disable();
        }
    }
}

// Closing only notifies the parent, which has to hide or delete the show. Without a parent, or
// while disabled, nothing happens.
void UiSlideShow::close() {
    if (getParent() != nullptr && isEnabled()) {
        getParent()->onSlideShowClosed(getId());
    }
}

void UiSlideShow::onCharDown(char c) {
    // 27 is the Escape character.
    if (c == 27) {
        close();
    }
}

void UiSlideShow::onKeyDown(std::int32_t key) {
    if (key == SK_LEFT) {
        previousPage();
    } else if (key == SK_RIGHT) {
        nextPage();
    }
}

void UiSlideShow::onButtonClicked(std::int32_t id) {
    if (id == kNextId) {
        nextPage();
    } else if (id == kPreviousId) {
        previousPage();
    } else if (id == kCloseId) {
        close();
    }
}

void UiSlideShow::onMouseMove(double x, double y) {
    if (!isOnScreen() || !isEnabled()) {
        return;
    }
    // Each button gets the move, not just the one under the pointer, so that a button the pointer
    // has left can drop its hover flag.
    m_nextButton->onMouseMove(x, y);
    m_previousButton->onMouseMove(x, y);
    m_closeButton->onMouseMove(x, y);
}

void UiSlideShow::onLeftButtonDown(double x, double y) {
    if (!isOnScreen() || !isEnabled()) {
        return;
    }
    UiControl* target = controlAt(x, y);
    if (target != nullptr) {
        target->onLeftButtonDown(x, y);
    }
}

void UiSlideShow::onLeftButtonUp(double x, double y) {
    if (!isOnScreen() || !isEnabled()) {
        return;
    }
    // Buttons ignore the release point, so this lookup decides which one is clicked. Hidden arrows
    // are passed over.
    UiControl* target = controlAt(x, y);
    if (target != nullptr) {
        target->onLeftButtonUp(x, y);
    }
}

void UiSlideShow::draw() {
    UiControl::draw();
}
