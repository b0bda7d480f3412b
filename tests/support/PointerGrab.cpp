/*
 * Each holder opens its own X connection and grabs on the root window through it; the two probes
 * use a temporary holder whose destructor gives the grab back.
 */
#include "tests/support/PointerGrab.h"

#include <X11/Xlib.h>

bool pointerIsFree() {
    GrabHolder holder(Grab::Pointer);
    return holder.take();
}

bool keyboardIsFree() {
    GrabHolder holder(Grab::Keyboard);
    return holder.take();
}

GrabHolder::GrabHolder(Grab what) : m_what(what), m_display(XOpenDisplay(nullptr)) {}

GrabHolder::~GrabHolder() {
    letGo();
}

bool GrabHolder::take() {
    if (m_display == nullptr) {
        return false;
    }
    const Window root = DefaultRootWindow(m_display);
    const bool pointer = m_what != Grab::Keyboard;
    const bool keyboard = m_what != Grab::Pointer;
    if (pointer && XGrabPointer(m_display, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None,
                                None, CurrentTime) != GrabSuccess) {
        return false;
    }
    if (keyboard &&
        XGrabKeyboard(m_display, root, False, GrabModeAsync, GrabModeAsync, CurrentTime) != GrabSuccess) {
        if (pointer) {
            // Xlib only queues the ungrab, so XSync waits until the server has handled it before
            // false is returned.
            XUngrabPointer(m_display, CurrentTime);
            XSync(m_display, False);
        }
        return false;
    }
    return true;
}

void GrabHolder::letGo() {
    if (m_display != nullptr) {
        // Closing the connection releases its grabs; the null makes the destructor's later call do
        // nothing.
        XCloseDisplay(m_display);
        m_display = nullptr;
    }
}
