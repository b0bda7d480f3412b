// A program that leaks on purpose, for the test that shows the leak checker
// can fail: one FreeImage bitmap, one SDL surface and one of our own objects,
// each made by a function of its own and then forgotten. Run under the
// suite's sanitizer options and suppressions, the checker must report all
// three (leak_probe.sh checks the report).

#include <FreeImage.h>
#include <SDL/SDL.h>

#include <cstdio>

#include "Base/App/Sprite.h"

namespace {

// Where the leaked pointers go before they are dropped, so that the
// compiler cannot leave out the allocations.
void* volatile g_sink = nullptr;

__attribute__((noinline)) void leakBitmap() {
    g_sink = FreeImage_Allocate(97, 89, 24);
}

__attribute__((noinline)) void leakSurface() {
    g_sink = SDL_CreateRGBSurface(SDL_SWSURFACE, 83, 79, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
}

__attribute__((noinline)) void leakOwnObject() {
    g_sink = new Sprite();
}

}  // namespace

int main() {
    leakBitmap();
    const bool bitmap = g_sink != nullptr;
    leakSurface();
    const bool surface = g_sink != nullptr;
    leakOwnObject();
    g_sink = nullptr;
    std::printf("leaked a bitmap (%s), a surface (%s) and a sprite\n", bitmap ? "made" : "NOT made",
                surface ? "made" : "NOT made");
    return bitmap && surface ? 0 : 3;
}
