#pragma once
// The pointer grab on the X display ($DISPLAY), as other programs than the
// game hold it: for the window tests and the whole-program test's
// hold_pointer. Xlib's names (None, Bool, ...) stay out of the files that
// include this.

struct _XDisplay;

// No program on the display holds the pointer grab: a client of its own
// takes it and lets it go.
bool pointerIsFree();

// Another program on the display that holds the pointer grab (an open
// menu, a screen locker, a full-screen game) from take until letGo or its
// end.
class PointerHolder {
public:
    PointerHolder();
    ~PointerHolder();
    PointerHolder(const PointerHolder&) = delete;
    PointerHolder& operator=(const PointerHolder&) = delete;
    // The display could be opened.
    bool connected() const { return m_display != nullptr; }
    // Takes the grab (once): false when another program holds it.
    bool take();
    // Lets the grab go and leaves the display.
    void letGo();

private:
    _XDisplay* m_display;
};
