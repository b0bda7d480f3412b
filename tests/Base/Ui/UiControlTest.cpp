// Controls and windows: focus, hover, hit tests, the conversion of window
// pixels, the dispatch of input, and the life of the child list.

#include <gtest/gtest.h>

#include <memory>

#include "Base/Ui/UiButton.h"
#include "Base/Ui/UiControl.h"
#include "Base/Ui/UiIcon.h"
#include "tests/Base/Ui/UiTestSupport.h"

namespace {

// A control with a box, recording what it receives.
class Box : public UiControl {
public:
    Box(AppBase* app, std::int32_t id, double x, double y, double w, double h) : UiControl(app, id) {
        // The position is the box's centre, and setSize takes the height before the width.
        // Swapping the two would turn a 40 by 20 box on its side and break the edge checks below.
        setPosition(x, y, 0.0);
        setSize(h, w, false);
    }
    std::vector<std::string> got;
    void onCharDown(char c) override { got.push_back(std::string("char ") + c); }
    void onKeyDown(std::int32_t key) override { got.push_back("key " + std::to_string(key)); }
    void onJoyButtonDown(std::int32_t code) override { got.push_back("joy " + std::to_string(code)); }
    // The mouse handlers drop their coordinates, so these records prove who got an event and in
    // which order, but not where it landed.
    void onMouseMove(double, double) override { got.push_back("move"); }
    void onLeftButtonDown(double, double) override { got.push_back("leftDown"); }
    void onLeftButtonUp(double, double) override { got.push_back("leftUp"); }
    void onRightButtonDown(double, double) override { got.push_back("rightDown"); }
};

// Each test gets fresh members, built in the order they are declared and destroyed in reverse. The
// window therefore goes before the app whose pointer it holds, so keep app above window.
class UiControlTest : public ::testing::Test {
protected:
    LogCapture log;
    SndRecorder sound;
    TestApp app;
    RecordingWindow window{&app};
};

TEST_F(UiControlTest, FocusTakesFromSiblingsAndNeedsAFocusedParent) {
    Box a(&app, 1, 0, 0, 10, 10);
    Box b(&app, 2, 0, 0, 10, 10);
    window.addChild(&a);
    window.addChild(&b);
    EXPECT_TRUE(window.isFocused());  // a window has no parent
    EXPECT_EQ(window.focusedChild(), nullptr);

    // Both calls ask for focus, and the later one wins: giving it to b takes it from a, so the
    // window has at most one focused child.
    a.setFocus(true);
    b.setFocus(true);
    EXPECT_FALSE(a.isFocused());
    EXPECT_TRUE(b.isFocused());
    EXPECT_EQ(window.focusedChild(), &b);

    a.setFocus(false);  // clearing one clears every sibling
    EXPECT_FALSE(b.isFocused());
    EXPECT_EQ(window.focusedChild(), nullptr);

    Box inner(&app, 3, 0, 0, 5, 5);
    a.addChild(&inner);
    // The request is kept although isFocused() says no. Once a gains focus, inner reports true
    // without a second call, so the answer combines its own flag with the state of its parent.
    inner.setFocus(true);
    EXPECT_FALSE(inner.isFocused());  // its parent a is not focused
    a.setFocus(true);
    EXPECT_TRUE(inner.isFocused());
    a.removeChild(&inner);
    window.removeChild(&a);
    window.removeChild(&b);
}

TEST_F(UiControlTest, HitTestTakesFirstShownNonIconChildEdgesIncluded) {
    Box hidden(&app, 1, 0, 0, 100, 100);
    UiIcon icon(&app, 2, "icon.pcx", 0, 0, 0, 100, 100, false);
    Box first(&app, 3, 0, 0, 40, 20);  // x -20..20, y -10..10
    Box second(&app, 4, 0, 0, 100, 100);
    hidden.hide();
    // The order of adding is the order of the search. All four cover the origin, so the walk has
    // to pass over the hidden box and the icon before it stops at first.
    for (UiControl* c : std::vector<UiControl*>{&hidden, &icon, &first, &second}) {
        window.addChild(c);
    }
    EXPECT_EQ(window.controlAt(0, 0), &first);
    EXPECT_EQ(window.controlAt(20, 10), &first);    // right and top edges
    EXPECT_EQ(window.controlAt(-20, -10), &first);  // left and bottom edges
    // Just past the right edge of first at 20, the search falls through to second, which reaches
    // 50. At 51 no child is left to match.
    EXPECT_EQ(window.controlAt(20.001, 0), &second);
    EXPECT_EQ(window.controlAt(51, 0), nullptr);
    EXPECT_TRUE(first.contains(20, -10));
    EXPECT_FALSE(first.contains(20, -10.5));
    for (UiControl* c : std::vector<UiControl*>{&hidden, &icon, &first, &second}) {
        window.removeChild(c);
    }
}

TEST_F(UiControlTest, RolloverSoundPlaysOnlyWhenHoverTurnsOn) {
    Box a(&app, 1, 0, 0, 10, 10);
    // Forget any sounds recorded so far, so that the counts below come from setHover alone.
    sound.clearCalls();
    a.setHover(true);
    a.setHover(true);
    EXPECT_EQ(sound.count("play"), 1);
    EXPECT_EQ(sound.last("play").file.find("menu_item_rollover.ogg") != std::string::npos, true);
    // Turning hover off plays nothing but arms the sound again: the next change to true is the
    // second play.
    a.setHover(false);
    a.setHover(true);
    EXPECT_EQ(sound.count("play"), 2);
    EXPECT_TRUE(a.isHover());
}

TEST_F(UiControlTest, ChildListSurvivesDeletionsInEitherOrder) {
    // On the heap, so that it can be deleted while the window still lists it.
    auto* child = new Box(&app, 1, 0, 0, 10, 10);
    Box other(&app, 2, 0, 0, 10, 10);
    window.addChild(child);
    window.addChild(&other);
    delete child;  // still listed: it takes itself out
    ASSERT_EQ(window.children().size(), 1u);
    EXPECT_EQ(window.children()[0], &other);
    // Drawing, updating and hit testing all use the child list, so a pointer left behind by the
    // deleted box would be followed here.
    window.draw();
    window.update(10);
    EXPECT_EQ(window.controlAt(0, 0), &other);

    auto* parent = new Box(&app, 3, 0, 0, 10, 10);
    Box orphan(&app, 4, 0, 0, 10, 10);
    // The orphan is a local variable, so this also shows that a parent does not delete its
    // children; it only lets go of them.
    parent->addChild(&orphan);
    delete parent;  // the child no longer points at it
    EXPECT_EQ(orphan.getParent(), nullptr);
    orphan.setFocus(true);  // would reach the deleted parent otherwise
    EXPECT_TRUE(orphan.isFocused());
    window.removeChild(&other);
}

TEST_F(UiControlTest, RemoveChildAndMoveToLast) {
    Box a(&app, 1, 0, 0, 10, 10);
    Box b(&app, 2, 0, 0, 10, 10);
    Box stranger(&app, 3, 0, 0, 10, 10);
    window.addChild(&a);
    window.addChild(&b);
    // setParent sets the link upwards without adding the box to the window's list, which gives a
    // child that claims a parent that does not know it.
    stranger.setParent(&window);
    window.removeChild(&stranger);  // not listed: only its parent is cleared
    EXPECT_EQ(stranger.getParent(), nullptr);
    EXPECT_EQ(window.children().size(), 2u);

    // The order a, b becomes b, a. The size check rules out a second entry for a, and its parent
    // link has to survive the move.
    a.moveToLast();
    ASSERT_EQ(window.children().size(), 2u);
    EXPECT_EQ(window.children()[0], &b);
    EXPECT_EQ(window.children()[1], &a);
    EXPECT_EQ(a.getParent(), &window);
    window.removeChild(&a);
    window.removeChild(&b);
}

TEST_F(UiControlTest, WindowPixelsMapOntoTheMenuView) {
    struct Case {
        double px, py, x, y;
    };
    // 800 by 600 pixels cover 1024 by 768 units, 1.28 per pixel, with y turned upwards. Pixel (0,
    // 0) gives (0 - 400) * 1.28 = -512 and (300 - 0) * 1.28 = 384.
    const Case cases[] = {
        {400, 300, 0, 0},
        {0, 0, -512, 384},
        {800, 600, 512, -384},
        {0, 600, -512, -384},
    };
    for (const Case& c : cases) {
        // Start away from 0, or the centre case would pass even if toLocal wrote nothing.
        double x = 1.0;
        double y = 1.0;
        window.toLocal(c.px, c.py, x, y);
        EXPECT_DOUBLE_EQ(x, c.x) << c.px << "," << c.py;
        EXPECT_DOUBLE_EQ(y, c.y) << c.px << "," << c.py;
    }
}

TEST_F(UiControlTest, KeysGoToTheFocusedChildOnly) {
    Box a(&app, 1, 0, 0, 10, 10);
    Box b(&app, 2, 0, 0, 10, 10);
    window.addChild(&a);
    window.addChild(&b);

    // With no focused child the window's own handlers get the input; 120 is the code of 'x'.
    window.dispatchCharDown('x');
    window.dispatchKeyDown(4);
    EXPECT_EQ(window.calls, (std::vector<std::string>{"windowChar 120", "windowKey 4"}));

    window.calls.clear();
    b.setFocus(true);
    window.dispatchCharDown('y');
    window.dispatchKeyDown(5);
    // RecordingWindow does not record joystick buttons, so for this event the entry in b.got is
    // the proof.
    window.dispatchJoyButtonDown(7);
    EXPECT_TRUE(window.calls.empty());
    EXPECT_TRUE(a.got.empty());
    EXPECT_EQ(b.got, (std::vector<std::string>{"char y", "key 5", "joy 7"}));
    window.removeChild(&a);
    window.removeChild(&b);
}

TEST_F(UiControlTest, MouseGoesToEveryChildOrTheOneUnderThePointer) {
    // In pixels the view is 1.28 units per pixel around the centre (400, 300).
    Box left(&app, 1, -256, 0, 100, 100);  // around pixel (200, 300)
    Box hidden(&app, 2, 256, 0, 100, 100);
    hidden.hide();
    UiButton button(&app, 3, "b.pcx", "b_lit.pcx", 0, 0, 0, 100, 100, false);
    UiIcon icon(&app, 4, "i.pcx", 0, 0, 0, 50, 50, false);
    window.addChild(&left);
    window.addChild(&hidden);
    // The icon goes in before the button and lies on top of the same centre. The hit test ignores
    // icons, so the release at (400, 300) still finds the button.
    window.addChild(&icon);
    window.addChild(&button);

    // A move is not filtered by position or visibility: left is far from the pointer and hidden is
    // not shown, yet both get it.
    window.dispatchMouseMove(400, 300);
    EXPECT_EQ(left.got, std::vector<std::string>{"move"});
    EXPECT_EQ(hidden.got, std::vector<std::string>{"move"});
    EXPECT_EQ(window.calls, std::vector<std::string>{"windowMove 0"});  // last
    EXPECT_TRUE(button.isHover());

    window.calls.clear();
    window.dispatchLeftButtonDown(200, 300);
    // The press went to left, so the button clicks on the release alone. The window's own release
    // handler stays silent because a child took the event.
    window.dispatchLeftButtonUp(400, 300);  // released over the icon on the button
    window.dispatchRightButtonDown(200, 300);
    EXPECT_EQ(left.got, (std::vector<std::string>{"move", "leftDown", "rightDown"}));
    EXPECT_EQ(window.calls, std::vector<std::string>{"clicked 3"});

    window.calls.clear();
    // Pixel 600 is (600 - 400) * 1.28 = 256, the centre of the hidden box. The hit test skips it,
    // so the window handles the release itself, with the converted coordinates.
    window.dispatchLeftButtonUp(600, 300);  // over the hidden box: nobody there
    EXPECT_EQ(window.calls, std::vector<std::string>{"windowLeftUp 0"});
    EXPECT_DOUBLE_EQ(window.lastX, 256.0);
    EXPECT_DOUBLE_EQ(window.lastY, 0.0);
    EXPECT_TRUE(hidden.got.size() == 1);
    for (UiControl* c : std::vector<UiControl*>{&left, &hidden, &icon, &button}) {
        window.removeChild(c);
    }
}

}  // namespace
