#pragma once
// The five instruction slide sets, one shown at a time. Input goes to the
// shown set: left and right turn its pages, Esc or its close button return to
// the instructions menu. A set keeps its page while the screen lives; the
// application makes the screen on entering the instructions and deletes it
// on leaving them.

#include <cstdint>
#include <string>
#include <vector>

#include "Code/Game/MenuScreen.h"

class UiSlideShow;

class SlideShowScreen : public MenuScreen {
public:
    static constexpr int kSetCount = 5;

    explicit SlideShowScreen(KrelApplication* app);

    // The page pictures of a set 0 to 4, in the order shown.
    static std::vector<std::string> pagesOf(int set);

    // Hides every set, then shows the given one (0 to 4) and makes it current.
    void showSet(int set);
    UiSlideShow* getCurrent() const { return m_current; }
    UiSlideShow* getSet(int set) const;

    void update(std::uint32_t ms) override;
    void onCharDown(char c) override;
    void onKeyDown(std::int32_t key) override;
    void onMouseMove(double x, double y) override;
    void onLeftButtonDown(double x, double y) override;
    void onLeftButtonUp(double x, double y) override;
    void onSlideShowClosed(std::int32_t id) override;

private:
    UiSlideShow* m_current = nullptr;
    UiSlideShow* m_sets[kSetCount] = {};
};
