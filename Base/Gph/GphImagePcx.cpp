#include "Base/Gph/GphImagePcx.h"

#include <FreeImage.h>
#include <SDL/SDL.h>

#include "Base/App/Log.h"
#include "Base/Gph/GphWindow.h"

int GphImagePcx::load() {
    if (getFileName().empty()) {
        KM_LOG("ERROR! Invalid file name!");
        return -1;
    }
    if (GphWindow::usesPixelBuffers()) {
        loadPixelsWithFreeImage(FIF_PCX, false);
        return 0;
    }
    loadSurfaceWithSdlImage();
    return 0;
}

int GphImagePcx::save() {
    if (getFileName().empty()) {
        KM_LOG("ERROR! Invalid file name!");
        return -1;
    }
    return 0;
}
