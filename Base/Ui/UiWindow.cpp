/*
 * Passes each input event to one control, or for mouse motion to all direct children and the
 * window. The receiver is looked up afresh for every event, so a change of focus or position made
 * by one handler counts for the next event. A button press and its release can therefore reach
 * different controls when the pointer moves in between.
 */
#include "Base/Ui/UiWindow.h"

UiWindow::UiWindow(AppBase* app, std::int32_t id, bool flag) : UiControl(app, id), m_flag(flag) {}

void UiWindow::dispatchCharDown(char c) {
    keyTarget()->onCharDown(c);
}
void UiWindow::dispatchCharUp(char c) {
    keyTarget()->onCharUp(c);
}
void UiWindow::dispatchKeyDown(std::int32_t key) {
    keyTarget()->onKeyDown(key);
}
void UiWindow::dispatchKeyUp(std::int32_t key) {
    keyTarget()->onKeyUp(key);
}
void UiWindow::dispatchJoyButtonDown(std::int32_t code) {
    keyTarget()->onJoyButtonDown(code);
}
void UiWindow::dispatchJoyButtonUp(std::int32_t code) {
    keyTarget()->onJoyButtonUp(code);
}

void UiWindow::dispatchMouseMove(double px, double py) {
    double x = 0.0;
    double y = 0.0;
    toLocal(px, py, x, y);
    // A handler may add or remove children; walk by index over a stable size.
    const std::vector<UiControl*>& list = children();
    // Children the pointer is not over need the motion too: controls such as the slider and text
    // box clear their hover state only when told of a position outside them.
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i]->onMouseMove(x, y);
    }
    onMouseMove(x, y);
}

UiControl* UiWindow::buttonTarget(double px, double py, double& x, double& y) {
    toLocal(px, py, x, y);
    UiControl* target = controlAt(x, y);
    return target != nullptr ? target : this;
}

void UiWindow::dispatchLeftButtonDown(double px, double py) {
    double x, y;
    // buttonTarget fills x and y, which start unset. Since C++17 it is certain to run before the
    // arguments are read; the other button dispatches rely on the same order.
    buttonTarget(px, py, x, y)->onLeftButtonDown(x, y);
}
void UiWindow::dispatchLeftButtonUp(double px, double py) {
    double x, y;
    buttonTarget(px, py, x, y)->onLeftButtonUp(x, y);
}
void UiWindow::dispatchMiddleButtonDown(double px, double py) {
    double x, y;
    buttonTarget(px, py, x, y)->onMiddleButtonDown(x, y);
}
void UiWindow::dispatchMiddleButtonUp(double px, double py) {
    double x, y;
    buttonTarget(px, py, x, y)->onMiddleButtonUp(x, y);
}
void UiWindow::dispatchRightButtonDown(double px, double py) {
    double x, y;
    buttonTarget(px, py, x, y)->onRightButtonDown(x, y);
}
void UiWindow::dispatchRightButtonUp(double px, double py) {
    double x, y;
    buttonTarget(px, py, x, y)->onRightButtonUp(x, y);
}
