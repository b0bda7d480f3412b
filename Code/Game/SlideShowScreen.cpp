/*
 * Builds five slide shows up front from lists of picture names, then passes time and input to the
 * one chosen by showSet(). Until showSet() has succeeded once there is no current set, and the
 * forwarding methods do nothing. When a set reports that it was closed, the application is asked
 * to go back to the instructions.
 */
#include "Code/Game/SlideShowScreen.h"

#include <new>

#include "Base/App/Log.h"
#include "Base/Ui/UiSlideShow.h"
#include "Code/Game/KrelApplication.h"

namespace {

// Both ends of the range are included. With twoDigits, 3 to 11 gives "03" to "11"; without it the
// number is not padded.
std::vector<std::string> numbered(const char* stem, int first, int last, bool twoDigits) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) {
        std::string number = std::to_string(i);
        if (twoDigits && i < 10) {
            number = "0" + number;
        }
        names.push_back(stem + number + ".pcx");
    }
    return names;
}

}  // namespace

SlideShowScreen::SlideShowScreen(KrelApplication* app) : MenuScreen(app, "mainmenu.pcx") {
    for (int set = 0; set < kSetCount; ++set) {
        m_sets[set] =
            new (std::nothrow) UiSlideShow(app, set + 2, pagesOf(set), 0.0, -68.0, kDepth, 1024.0, 512.0);
        // The nothrow new gives null on failure, so the check comes before the pointer is handed
        // to own().
        KM_CHECK_NEW(m_sets[set]);
        own(m_sets[set]);
    }
}

std::vector<std::string> SlideShowScreen::pagesOf(int set) {
    switch (set) {
        case 0:
            return numbered("missionscreen", 1, 2, false);
        case 1:
            return numbered("localescreen", 1, 2, false);
        case 2: {
            std::vector<std::string> pages = numbered("movesscreen", 1, 5, false);
            // Picture 7 is shown before picture 6, so the two are added by hand after the counted
            // range.
            pages.push_back("movesscreen7.pcx");
            pages.push_back("movesscreen6.pcx");
            return pages;
        }
        case 3:
            return numbered("equipmentscreen", 1, 6, false);
        // The page order is 02, 01, 12 to 15, then 03 to 11: fifteen pages, not in the order of
        // their numbers.
        case 4: {
            std::vector<std::string> pages = {"dossierscreen02.pcx", "dossierscreen01.pcx"};
            for (const std::string& page : numbered("dossierscreen", 12, 15, true)) {
                pages.push_back(page);
            }
            for (const std::string& page : numbered("dossierscreen", 3, 11, true)) {
                pages.push_back(page);
            }
            return pages;
        }
        default:
            return {};
    }
}

void SlideShowScreen::showSet(int set) {
    // A bad number is refused before anything is hidden, so the set on show stays current.
    if (set < 0 || set >= kSetCount) {
        KM_LOG("No such slide set: ", set);
        return;
    }
    for (UiSlideShow* slides : m_sets) {
        slides->hide();
    }
    m_current = m_sets[set];
    m_current->show();
}

UiSlideShow* SlideShowScreen::getSet(int set) const {
    return set >= 0 && set < kSetCount ? m_sets[set] : nullptr;
}

void SlideShowScreen::update(std::uint32_t ms) {
    if (m_current != nullptr) {
        m_current->update(ms);
    }
}

void SlideShowScreen::onCharDown(char c) {
    if (m_current != nullptr) {
        m_current->onCharDown(c);
    }
}

void SlideShowScreen::onKeyDown(std::int32_t key) {
    if (m_current != nullptr) {
        m_current->onKeyDown(key);
    }
}

// Mouse moves stop here: neither the base class nor the shown set receives them.
void SlideShowScreen::onMouseMove(double, double) {}

void SlideShowScreen::onLeftButtonDown(double x, double y) {
    if (m_current != nullptr) {
        m_current->onLeftButtonDown(x, y);
    }
}

void SlideShowScreen::onLeftButtonUp(double x, double y) {
    if (m_current != nullptr) {
        m_current->onLeftButtonUp(x, y);
    }
}

// The id is ignored, because closing any of the sets leads to the same menu.
void SlideShowScreen::onSlideShowClosed(std::int32_t) {
    m_app->returnToInstructions();
}
