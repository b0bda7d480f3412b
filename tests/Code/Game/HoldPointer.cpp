// Another program on the display that holds the pointer grab, the keyboard
// grab or both, as an open menu, a screen locker or a full-screen game does;
// for pointer_grab.sh and keyboard_grab.sh.
//   hold_pointer [WHAT]        takes the grab on the root window of $DISPLAY
//                              (trying for up to 10 s), says "held" on
//                              stdout and keeps it until the program is
//                              ended (the X server lets the grab go with the
//                              connection).
//   hold_pointer [WHAT] --try  takes the grab and lets it go at once: status
//                              0 when it could, 3 when another program
//                              holds it.
// WHAT is --pointer (the default), --keyboard or --both. Status 1 when the
// display cannot be opened or the grab is not had in 10 s; 2 on bad
// arguments. The pointer alone leaves the keyboard with the focused window,
// so that the tests can drive the game's window; the keyboard alone leaves
// the pointer, so that they can click in it.

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "tests/support/PointerGrab.h"

int main(int argc, char** argv) {
    Grab what = Grab::Pointer;
    bool once = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--try") == 0 && !once) {
            once = true;
        } else if (std::strcmp(argv[i], "--pointer") == 0) {
            what = Grab::Pointer;
        } else if (std::strcmp(argv[i], "--keyboard") == 0) {
            what = Grab::Keyboard;
        } else if (std::strcmp(argv[i], "--both") == 0) {
            what = Grab::Both;
        } else {
            std::fprintf(stderr, "usage: hold_pointer [--pointer | --keyboard | --both] [--try]\n");
            return 2;
        }
    }
    GrabHolder holder(what);
    if (!holder.connected()) {
        std::fprintf(stderr, "hold_pointer: cannot open the display\n");
        return 1;
    }
    if (once) {
        return holder.take() ? 0 : 3;
    }
    for (int attempt = 0; !holder.take(); ++attempt) {
        if (attempt == 100) {
            std::fprintf(stderr, "hold_pointer: the grab could not be had in 10 s\n");
            return 1;
        }
        usleep(100000);
    }
    std::printf("held\n");
    std::fflush(stdout);
    for (;;) {
        pause();
    }
}
