// krelemptywindow: the least a program of this kind does before its first
// frame, as a yardstick for the game's start-up. It links only SDL and
// OpenGL, asks for the same window as the game (800 x 600, the same OpenGL
// attributes), clears it, draws one textured square like the title's
// pictures, swaps, and reports the time as the game does:
// "krel-first-frame <CLOCK_MONOTONIC ns>" on stdout. krelbench startup
// --game runs it in place of the game.

#include <GL/gl.h>
#include <SDL.h>

#include <cstdio>
#include <ctime>
#include <vector>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "krelemptywindow: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    if (SDL_SetVideoMode(800, 600, 24, SDL_OPENGL) == nullptr) {
        std::fprintf(stderr, "krelemptywindow: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    // A small grey picture: the driver's texturing path is set up as for
    // any picture, without the game's large ones.
    std::vector<unsigned char> pixels(64 * 64 * 4, 128);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, 4, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(-0.5f, -0.5f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(0.5f, -0.5f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(0.5f, 0.5f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(-0.5f, 0.5f);
    glEnd();
    SDL_GL_SwapBuffers();
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("krel-first-frame %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
    glDeleteTextures(1, &texture);
    SDL_Quit();
    return 0;
}
