#pragma once
// Switching the window between full screen and windowed mode without losing
// a picture. Call GphFullScreen::toggle rather than
// GphWindow::toggleFullScreen directly: it adds what a switch needs on top
// of the window's own:
//  - a mode the display cannot show is refused before anything is released
//    (-1, nothing changed);
//  - when setting the new mode fails after all, the old mode is set again and
//    every texture is uploaded again, so the pictures survive (-1);
//  - after any switch the current colour is given to OpenGL again, since the
//    new context starts with its own.
// Every switch replaces the window's camera and viewport; pointers to the old
// ones must not be kept across it.

class GphWindow;

class GphFullScreen {
public:
    // 0 after a successful switch; -1 when the window stays in its mode.
    static int toggle(GphWindow* window);

    // Sets the window's present mode again and rebuilds what the OpenGL
    // context held: state, projection, every texture and the colour. For a
    // switch that failed half way; ends the process (logged) when even the
    // old mode cannot be set.
    static void restoreMode(GphWindow& window);

    // Gives OpenGL the colour the window believes is current (white with the
    // window's current alpha).
    static void reissueColour(const GphWindow& window);
};
