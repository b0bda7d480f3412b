// Buttons, check boxes, sliders and slide shows: when they notify their
// parent, which picture they show, and their sounds.

#include <gtest/gtest.h>

#include "Base/Gph/GphRect.h"
#include "Base/Ui/UiButton.h"
#include "Base/Ui/UiCheckBox.h"
#include "Base/Ui/UiIcon.h"
#include "Base/Ui/UiSlideShow.h"
#include "Base/Ui/UiSlider.h"
#include "tests/Base/Ui/UiTestSupport.h"

namespace {

class UiWidgetTest : public ::testing::Test {
protected:
    LogCapture log;
    SndRecorder sound;
    TestApp app;
    RecordingWindow window{&app};

    // Counts only plays of the click sound, so a rollover sound in the same recorder does not
    // disturb the result.
    int clickPlays() {
        int n = 0;
        for (const SndCall& call : sound.calls("play")) {
            n += call.file.find("menu_item_click1.ogg") != std::string::npos ? 1 : 0;
        }
        return n;
    }
};

TEST_F(UiWidgetTest, ButtonClicksOnEnterOrReleaseWhenShownEnabledAndParented) {
    UiButton button(&app, 7, "b.pcx", "b_lit.pcx", 0, 0, 0, 200, 50, true);
    // The release must do no harm without a parent to notify. The window's list below holds three
    // clicks, none of them from here.
    button.onLeftButtonUp(0, 0);  // no parent yet
    window.addChild(&button);
    sound.clearCalls();

    // Codes 13 and 10 both count as Enter. With the release that makes three clicks; the press and
    // the space add none.
    button.onCharDown(13);
    button.onCharDown(10);
    button.onLeftButtonDown(0, 0);  // a press alone does nothing
    button.onLeftButtonUp(0, 0);
    button.onCharDown(' ');
    EXPECT_EQ(window.calls, (std::vector<std::string>{"clicked 7", "clicked 7", "clicked 7"}));
    EXPECT_EQ(clickPlays(), 3);
    EXPECT_GE(sound.count("halt"), 0);

    window.calls.clear();
    button.disable();
    button.onCharDown(13);
    // Enabled again before it is hidden, so that each condition is shown to block the click by
    // itself.
    button.enable();
    button.hide();
    button.onLeftButtonUp(0, 0);
    EXPECT_TRUE(window.calls.empty());
    window.removeChild(&button);
}

TEST_F(UiWidgetTest, ButtonPictureFollowsHoverAndDisabledState) {
    UiButton plain(&app, 1, "n.pcx", "l.pcx", 0, 0, 0, 100, 40, false);
    UiButton withDisabled(&app, 2, "n.pcx", "l.pcx", "d.pcx", 0, 0, 0, 100, 40, false);

    EXPECT_EQ(plain.currentIcon(), plain.getNormalIcon());
    // The button is 100 by 40 around the origin, so (50, 20) is its corner and 50.5 is just
    // outside.
    plain.onMouseMove(50, 20);  // corner: inside
    EXPECT_EQ(plain.currentIcon(), plain.getLitIcon());
    plain.onMouseMove(50.5, 20);
    EXPECT_EQ(plain.currentIcon(), plain.getNormalIcon());
    // This button was built without a disabled picture, so it falls back to the normal one.
    plain.disable();
    plain.onMouseMove(0, 0);  // a disabled button does not light up
    EXPECT_FALSE(plain.isHover());
    EXPECT_EQ(plain.currentIcon(), plain.getNormalIcon());

    // The lit picture wins over the disabled one, and the disabled one over the normal one.
    withDisabled.disable();
    EXPECT_EQ(withDisabled.currentIcon(), withDisabled.getDisabledIcon());
    withDisabled.setHover(true);  // a keyboard selection still lights it
    EXPECT_EQ(withDisabled.currentIcon(), withDisabled.getLitIcon());
    withDisabled.setHover(false);
    // After the deletion a disabled button has to choose and draw its normal picture, without
    // touching the deleted icon.
    withDisabled.deleteDisabledIcon();
    EXPECT_EQ(withDisabled.currentIcon(), withDisabled.getNormalIcon());
    withDisabled.draw();
}

TEST_F(UiWidgetTest, ButtonSetSizeShrinksPicturesButNotTheHitBox) {
    UiButton button(&app, 1, "n.pcx", "l.pcx", 0, 0, 0, 200, 200, false);
    window.addChild(&button);
    // Only the pictures become 10 by 10. The hit box still reaches 100 from the centre, so (95,
    // -95) finds the button.
    button.setSize(10, 10);
    EXPECT_DOUBLE_EQ(button.getNormalIcon()->getWidth(), 10.0);
    EXPECT_DOUBLE_EQ(button.getLitIcon()->getHeight(), 10.0);
    EXPECT_EQ(window.controlAt(95, -95), &button);
    window.removeChild(&button);
}

TEST_F(UiWidgetTest, CheckBoxTogglesAndReportsNewState) {
    UiCheckBox box(&app, 4, "box.pcx", "box_lit.pcx", -128, 0, 0, 256, 32);
    window.addChild(&box);
    EXPECT_FALSE(box.isChecked());
    // The release checks the box, Enter unchecks it again, and a letter does nothing: two
    // notifications and two click sounds.
    box.onLeftButtonUp(0, 0);
    box.onCharDown(13);
    box.onCharDown('a');
    EXPECT_EQ(window.calls, (std::vector<std::string>{"checked 4", "unchecked 4"}));
    EXPECT_EQ(clickPlays(), 2);

    box.disable();
    box.onCharDown(10);
    EXPECT_EQ(window.calls.size(), 2u);
    // Setting the state from code works even while the box is disabled, and it does not notify the
    // window.
    box.setChecked(true);  // silent
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(window.calls.size(), 2u);

    // The check mark is a square of the box's height at its left end.
    UiIcon* mark = box.getCheckMarkIcon();
    // The box spans x -256 to 0. Half the mark's width of 32 in from the left end gives -256 + 16
    // = -240.
    EXPECT_DOUBLE_EQ(mark->getX(), -240.0);
    EXPECT_DOUBLE_EQ(mark->getWidth(), 32.0);
    EXPECT_DOUBLE_EQ(mark->getHeight(), 32.0);
    box.draw();
    window.removeChild(&box);
}

TEST_F(UiWidgetTest, SliderReleaseSetsValueUnderThePointer) {
    // 200 wide at x 0 (edges -100 and 100), border 10: the track is -90 to 90.
    UiSlider slider(&app, 5, "s.pcx", "s_lit.pcx", "bar.pcx", 0, 0, 0, 200, 40, 10, 20, 0, 100);
    window.addChild(&slider);
    struct Case {
        double x;
        const char* expected;  // nullptr: no notification
        double barLength;
    };
    // The value is cut down, not rounded: 89.82 is 179.82 of 180 units along the track, 99.9
    // percent, and gives 99. The bar keeps the pointer's length of 179.82 instead of the 178.2
    // that 99 would give. Releases at -95 and 90.5 fall on the border and are ignored.
    const Case cases[] = {
        {-90, "slider 0 5", 0},         {0, "slider 50 5", 90}, {90, "slider 100 5", 180},
        {89.82, "slider 99 5", 179.82}, {-95, nullptr, 0},      {90.5, nullptr, 0},
    };
    for (const Case& c : cases) {
        window.calls.clear();
        slider.onLeftButtonUp(c.x, 0);
        if (c.expected == nullptr) {
            EXPECT_TRUE(window.calls.empty()) << c.x;
        } else {
            EXPECT_EQ(window.calls, std::vector<std::string>{c.expected}) << c.x;
            EXPECT_NEAR(slider.getBar()->getLength(), c.barLength, 1e-9) << c.x;
            // The bar's position is its centre, so it moves by half the length to keep the left
            // end at -90. For x 0 the length is 90 and the centre -45.
            EXPECT_NEAR(slider.getBar()->getPosition()->x(), -90 + c.barLength / 2, 1e-9) << c.x;
        }
    }
}

TEST_F(UiWidgetTest, SliderSetValueClampsAndSizesTheBar) {
    UiSlider slider(&app, 5, "", "", "", 0, 0, 0, 200, 40, 10, 20, 0, 100);
    // Values outside the range stop at its ends. 100 fills the whole track, 200 - 2 * 10 = 180
    // units, and 0 leaves an empty bar at the left end.
    slider.setValue(150);
    EXPECT_EQ(slider.getValue(), 100);
    EXPECT_DOUBLE_EQ(slider.getBar()->getLength(), 180.0);
    slider.setValue(-5);
    EXPECT_EQ(slider.getValue(), 0);
    EXPECT_DOUBLE_EQ(slider.getBar()->getLength(), 0.0);
    EXPECT_DOUBLE_EQ(slider.getBar()->getPosition()->x(), -90.0);
    slider.setValue(50);
    // Narrowing the range pulls the current value along: 50 drops to the new maximum of 40, and
    // later 10 rises to the new minimum of 15.
    slider.setMaximum(40);
    EXPECT_EQ(slider.getValue(), 40);
    slider.setMaximum(100);
    slider.setValue(10);
    slider.setMinimum(15);
    EXPECT_EQ(slider.getValue(), 15);
    slider.draw();  // no pictures: only the bar
}

TEST_F(UiWidgetTest, SliderWithoutRangeOrTrackStaysFinite) {
    // Minimum and maximum are both 0, so the value's share of the range would be 0 / 0. The bar
    // length has to come out as 0, and a release still reports a value.
    UiSlider empty(&app, 6, "", "", "", 0, 0, 0, 200, 40, 10, 0, 0, 0);
    window.addChild(&empty);
    empty.setValue(5);
    EXPECT_EQ(empty.getValue(), 0);
    EXPECT_DOUBLE_EQ(empty.getBar()->getLength(), 0.0);
    empty.onLeftButtonUp(0, 0);
    EXPECT_EQ(window.calls, std::vector<std::string>{"slider 0 6"});

    // Borders of 100 on both sides use up the whole width of 200. The track shrinks to x 0, where
    // the pointer's share of its length would again divide by zero.
    UiSlider allBorder(&app, 7, "", "", "", 0, 0, 0, 200, 40, 100, 0, 0, 100);
    window.addChild(&allBorder);
    allBorder.onLeftButtonUp(0, 0);  // the track is a single point
    EXPECT_EQ(allBorder.getValue(), 0);
    window.removeChild(&empty);
    window.removeChild(&allBorder);
}

TEST_F(UiWidgetTest, SlideShowTurnsPagesAndCloses) {
    UiSlideShow show(&app, 9, {"p1.pcx", "p2.pcx", "p3.pcx"}, 0, 0, 0, 800, 600);
    window.addChild(&show);
    show.update(10);
    EXPECT_EQ(show.getPageCount(), 3u);
    EXPECT_FALSE(show.getPreviousButton()->isOnScreen());
    EXPECT_TRUE(show.getNextButton()->isOnScreen());

    show.onKeyDown(4);  // left on the first page: nothing
    EXPECT_EQ(show.getPage(), 0u);
    // The right key goes from page 0 to 1 and the next button from 1 to 2, the last page. The
    // points are passed straight to the show in view units, without the window's pixel conversion.
    show.onKeyDown(5);
    show.onLeftButtonUp(303, -308);  // next button
    EXPECT_EQ(show.getPage(), 2u);
    show.update(10);
    EXPECT_FALSE(show.getNextButton()->isOnScreen());
    EXPECT_FALSE(show.getNextButton()->isEnabled());
    show.onLeftButtonUp(303, -308);  // the hidden button is not found
    // The right key stops at the last page as well, instead of wrapping round to the first.
    show.onKeyDown(5);
    EXPECT_EQ(show.getPage(), 2u);
    show.onLeftButtonUp(-303, -308);  // previous
    EXPECT_EQ(show.getPage(), 1u);

    // The show deals with its own arrow buttons, so turning pages tells the window nothing.
    EXPECT_TRUE(window.calls.empty());
    show.onCharDown(27);
    // Closing is only a notification: the show still takes input after Escape, so the close button
    // reports a second time.
    show.onLeftButtonUp(0, -308);  // close button
    EXPECT_EQ(window.calls, (std::vector<std::string>{"closed 9", "closed 9"}));
    show.disable();
    show.onCharDown(27);
    EXPECT_EQ(window.calls.size(), 2u);
    show.draw();
    window.removeChild(&show);
}

TEST_F(UiWidgetTest, SlideShowOfOnePageNeverShowsArrows) {
    UiSlideShow show(&app, 2, {"only.pcx"}, 0, 0, 0, 800, 600);
    window.addChild(&show);
    // Page 0 is both the first and the last here. The arrows are checked before and after an
    // update, since neither building the show nor updating it may bring them up.
    EXPECT_FALSE(show.getNextButton()->isOnScreen());
    EXPECT_FALSE(show.getPreviousButton()->isOnScreen());
    show.update(10);
    EXPECT_FALSE(show.getNextButton()->isOnScreen());
    EXPECT_TRUE(show.getCloseButton()->isOnScreen());
    // The button's notification is sent by hand. The show passes it on as its own closing, under
    // its own id 2 and not the button's 3.
    show.onButtonClicked(3);
    EXPECT_EQ(window.calls, std::vector<std::string>{"closed 2"});
    window.removeChild(&show);
}

}  // namespace
