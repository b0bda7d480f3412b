#include "Base/Gph/GphImagePng.h"

#include <FreeImage.h>
#include <SDL/SDL.h>

#include "Base/App/Log.h"
#include "Base/Gph/GphWindow.h"

int GphImagePng::load() {
    if (getFileName().empty()) {
        KM_LOG("ERROR! Invalid file name!");
        return -1;
    }
    if (GphWindow::usesPixelBuffers()) {
        loadPixelsWithFreeImage(FIF_PNG, true);
        return 0;
    }
    if (!loadSurfaceWithSdlImage()) {
        KM_LOG("IMG_Load failed: ", SDL_GetError());
    }
    return 0;
}

int GphImagePng::save() {
    if (getFileName().empty()) {
        KM_LOG("ERROR! Invalid file name!");
        return -1;
    }
    return 0;
}
