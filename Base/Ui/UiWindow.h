#pragma once
// The base of every screen: a root control (no parent, so always focused)
// whose direct children are the screen's widgets. The application makes one
// window the listener of the event pump; the dispatch operations decide
// which control receives each event:
// - keys, characters and joystick codes: the focused child, else the window;
// - mouse motion: every direct child (shown or not), then the window;
// - mouse buttons: the child under the pointer (controlAt), else the window.
// Mouse positions arrive in window pixels and are converted with toLocal.

#include <cstdint>

#include "Base/Ui/UiControl.h"

class UiWindow : public UiControl {
public:
    UiWindow(AppBase* app, std::int32_t id, bool flag);

    bool getFlag() const { return m_flag; }

    virtual void onInputFocusGained() {}
    virtual void onInputFocusLost() {}
    virtual void onAppDeactivated() {}
    virtual void onAppActivated() {}

    void dispatchInputFocusGained() { onInputFocusGained(); }
    void dispatchInputFocusLost() { onInputFocusLost(); }
    void dispatchAppDeactivated() { onAppDeactivated(); }
    void dispatchAppActivated() { onAppActivated(); }

    void dispatchCharDown(char c);
    void dispatchCharUp(char c);
    void dispatchKeyDown(std::int32_t key);
    void dispatchKeyUp(std::int32_t key);
    void dispatchJoyButtonDown(std::int32_t code);
    void dispatchJoyButtonUp(std::int32_t code);

    void dispatchMouseMove(double px, double py);
    void dispatchLeftButtonDown(double px, double py);
    void dispatchLeftButtonUp(double px, double py);
    void dispatchMiddleButtonDown(double px, double py);
    void dispatchMiddleButtonUp(double px, double py);
    void dispatchRightButtonDown(double px, double py);
    void dispatchRightButtonUp(double px, double py);

private:
    // The control that receives keyboard and joystick input.
    UiControl* keyTarget() { return focusedChild() != nullptr ? focusedChild() : this; }
    // The control under a pixel and the pixel in local coordinates.
    UiControl* buttonTarget(double px, double py, double& x, double& y);

    bool m_flag;
};
