#include "Base/Gph/GphImageJpg.h"

#include <FreeImage.h>

#include "Base/App/Log.h"

bool GphImageJpg::endsEarly(const std::vector<unsigned char>& file) {
    if (file.size() < 2 || file[0] != 0xFF || file[1] != 0xD8) {
        return false;
    }
    // The picture's data follows its last start-of-scan marker (what comes
    // before may hold a thumbnail with markers of its own); its end marker
    // must come after it. Coded data never holds 0xFF but as 0xFF 0x00 or a
    // restart marker, so neither marker can be read in it by mistake; what
    // a writer puts after the end marker is left alone.
    std::size_t scan = file.size();
    for (std::size_t at = file.size() - 1; at > 0; --at) {
        if (file[at - 1] == 0xFF && file[at] == 0xDA) {
            scan = at + 1;
            break;
        }
    }
    if (scan == file.size()) {
        return true;
    }
    for (std::size_t at = scan; at + 1 < file.size(); ++at) {
        if (file[at] == 0xFF && file[at + 1] == 0xD9) {
            return false;
        }
    }
    return true;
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
