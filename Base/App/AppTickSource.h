#pragma once
// The clock of the main loop: the millisecond tick counter and the short
// sleep at the end of each pass. The default reads SDL's counter and sleeps
// with SDL_Delay; tests install their own to run passes with chosen steps.

#include <cstdint>

class AppTickSource {
public:
    virtual ~AppTickSource();
    // Milliseconds since an arbitrary start; may wrap around.
    virtual std::uint32_t ticks();
    virtual void delay(std::uint32_t ms);

    // The SDL clock every application starts with.
    static AppTickSource& sdl();
};
