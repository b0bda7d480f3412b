// Another program on the display that holds the pointer grab, as an open
// menu, a screen locker or a full-screen game does; for pointer_grab.sh.
//   hold_pointer          takes the grab on the root window of $DISPLAY
//                         (trying for up to 10 s), says "held" on stdout and
//                         keeps it until the program is ended (the X server
//                         lets the grab go with the connection).
//   hold_pointer --try    takes the grab and lets it go at once: status 0
//                         when it could, 3 when another program holds it.
// Status 1 when the display cannot be opened or the grab is not had in
// 10 s; 2 on bad arguments. Only the pointer is held: the keyboard stays
// with the focused window, so that the tests can drive the game's window.

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "tests/support/PointerGrab.h"

int main(int argc, char** argv) {
    const bool once = argc == 2 && std::strcmp(argv[1], "--try") == 0;
    if (argc != 1 && !once) {
        std::fprintf(stderr, "usage: hold_pointer [--try]\n");
        return 2;
    }
    PointerHolder holder;
    if (!holder.connected()) {
        std::fprintf(stderr, "hold_pointer: cannot open the display\n");
        return 1;
    }
    if (once) {
        return holder.take() ? 0 : 3;
    }
    for (int attempt = 0; !holder.take(); ++attempt) {
        if (attempt == 100) {
            std::fprintf(stderr, "hold_pointer: the pointer could not be had in 10 s\n");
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
