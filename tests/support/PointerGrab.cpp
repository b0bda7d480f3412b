#include "tests/support/PointerGrab.h"

#include <X11/Xlib.h>

bool pointerIsFree() {
    PointerHolder holder;
    return holder.take();
}

PointerHolder::PointerHolder() : m_display(XOpenDisplay(nullptr)) {}

PointerHolder::~PointerHolder() {
    letGo();
}

bool PointerHolder::take() {
    return m_display != nullptr &&
           XGrabPointer(m_display, DefaultRootWindow(m_display), False, ButtonPressMask, GrabModeAsync,
                        GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
}

void PointerHolder::letGo() {
    if (m_display != nullptr) {
        XCloseDisplay(m_display);
        m_display = nullptr;
    }
}
