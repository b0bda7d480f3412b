#include "Base/Gph/GphImagePng.h"

#include <FreeImage.h>
#include <SDL/SDL.h>

#include <algorithm>
#include <cstring>

#include "Base/App/Log.h"
#include "Base/Gph/GphWindow.h"

bool GphImagePng::endsEarly(const std::vector<unsigned char>& file) {
    static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < sizeof kSignature || std::memcmp(file.data(), kSignature, sizeof kSignature) != 0) {
        return false;
    }
    // The closing chunk: no length, its type and its check sum, the last
    // thing in the file but for what a writer may have put after it.
    static const unsigned char kEnd[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    return std::search(file.begin() + sizeof kSignature, file.end(), std::begin(kEnd), std::end(kEnd)) ==
           file.end();
}

int GphImagePng::load() {
    if (getFileName().empty()) {
        KM_LOG("ERROR! Invalid file name!");
        return -1;
    }
    if (!loadDecoded(FIF_PNG, true, "PNG", &GphImagePng::endsEarly) && !GphWindow::usesPixelBuffers()) {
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
