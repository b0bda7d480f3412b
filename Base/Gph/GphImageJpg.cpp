#include "Base/Gph/GphImageJpg.h"

#include <FreeImage.h>

#include "Base/App/Log.h"

bool GphImageJpg::endsEarly(const std::vector<unsigned char>& file) {
    if (file.size() < 2 || file[0] != 0xFF || file[1] != 0xD8) {
        return false;
    }
    std::size_t end = file.size();
    while (end > 2 && file[end - 1] == 0) {
        --end;
    }
    return end < 4 || file[end - 2] != 0xFF || file[end - 1] != 0xD9;
}

int GphImageJpg::load() {
    if (getFileName().empty()) {
        KM_LOG("ERROR! Invalid file name!");
        return -1;
    }
    loadDecoded(FIF_JPEG, false, "JPG", &GphImageJpg::endsEarly);
    return 0;
}

int GphImageJpg::save() {
    if (getFileName().empty()) {
        KM_LOG("ERROR! Invalid file name!");
        return -1;
    }
    return 0;
}
