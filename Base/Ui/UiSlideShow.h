#pragma once
// A page viewer: one picture area showing one page of a list of images at a
// time, with next, previous and close buttons of its own (ids 1, 2, 3, which
// report to the slide show) and the left and right arrow keys. Closing (the
// close button or Escape) reports onSlideShowClosed to the parent.

#include <cstdint>
#include <string>
#include <vector>

#include "Base/Ui/UiControl.h"

class GphAnimatedTexture;
class GphRect;
class UiButton;

class UiSlideShow : public UiControl {
public:
    UiSlideShow(AppBase* app, std::int32_t id, const std::vector<std::string>& pageImages, double x, double y,
                double z, double width, double height);
    ~UiSlideShow() override;

    void draw() override;
    // Shows and enables next and previous only where there is a page to go to.
    void update(std::uint32_t ms) override;
    void onCharDown(char c) override;
    void onKeyDown(std::int32_t key) override;
    void onMouseMove(double x, double y) override;
    void onLeftButtonDown(double x, double y) override;
    void onLeftButtonUp(double x, double y) override;
    void onButtonClicked(std::int32_t id) override;

    void nextPage();
    void previousPage();
    std::uint32_t getPage() const;
    std::uint32_t getPageCount() const;

    UiButton* getNextButton() const { return m_nextButton; }
    UiButton* getPreviousButton() const { return m_previousButton; }
    UiButton* getCloseButton() const { return m_closeButton; }

private:
    void close();

    GphAnimatedTexture* m_pages = nullptr;
    GphRect* m_page = nullptr;
    UiButton* m_nextButton = nullptr;
    UiButton* m_previousButton = nullptr;
    UiButton* m_closeButton = nullptr;
};
