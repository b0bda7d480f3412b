#pragma once
// The pointer and keyboard grabs on the X display ($DISPLAY), as other
// programs than the game hold them: for the window tests and the
// whole-program tests' hold_pointer. Xlib's names (None, Bool, ...) stay out
// of the files that include this.

struct _XDisplay;

// What a holder takes.
enum class Grab { Pointer, Keyboard, Both };

// No program on the display holds the pointer grab (the keyboard grab): a
// client of its own takes it and lets it go.
bool pointerIsFree();
bool keyboardIsFree();

// Another program on the display that holds the pointer grab, the keyboard
// grab or both (an open menu, a screen locker, a full-screen game) from take
// until letGo or its end.
class GrabHolder {
public:
    explicit GrabHolder(Grab what = Grab::Pointer);
    ~GrabHolder();
    GrabHolder(const GrabHolder&) = delete;
    GrabHolder& operator=(const GrabHolder&) = delete;
    // The display could be opened.
    bool connected() const { return m_display != nullptr; }
    // Takes the grabs (once): false, holding none, when another program
    // holds one of them.
    bool take();
    // Lets the grabs go and leaves the display.
    void letGo();

private:
    Grab m_what;
    _XDisplay* m_display;
};
