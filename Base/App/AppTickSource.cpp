/*
 * Puts SDL's millisecond counter and sleep behind virtual calls, with one shared instance created
 * on first use.
 */
#include "Base/App/AppTickSource.h"

#include <SDL.h>

AppTickSource::~AppTickSource() = default;

std::uint32_t AppTickSource::ticks() {
    return SDL_GetTicks();
}

void AppTickSource::delay(std::uint32_t ms) {
    SDL_Delay(ms);
}

AppTickSource& AppTickSource::sdl() {
    static AppTickSource clock;
    return clock;
}
