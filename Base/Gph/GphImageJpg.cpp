#include "Base/Gph/GphImageJpg.h"

#include <FreeImage.h>
#include <SDL/SDL.h>

#include "Base/App/Log.h"
#include "Base/Gph/GphWindow.h"

int GphImageJpg::load() {
    if (getFileName().empty()) {
        KM_LOG("ERROR! Invalid file name!");
        return -1;
    }
    if (GphWindow::usesPixelBuffers()) {
        loadPixelsWithFreeImage(FIF_JPEG, false);
        return 0;
    }
    loadSurfaceWithSdlImage();
    return 0;
}

int GphImageJpg::save() {
    if (getFileName().empty()) {
        KM_LOG("ERROR! Invalid file name!");
        return -1;
    }
    return 0;
}
