#pragma once
// JPEG pictures: FreeImage into a pixel buffer with OpenGL, SDL_image into a
// surface in the 2-D mode.

#include "Base/Gph/GphImage.h"

class GphImageJpg : public GphImage {
public:
    GphImageJpg() = default;
    GphImageJpg(const std::string& fileName, bool transparency) : GphImage(fileName, transparency) {}
    GphImageJpg(SDL_Surface* surface, const std::string& name, bool transparency)
        : GphImage(surface, name, transparency) {}
    ~GphImageJpg() override = default;

    // 0, also when the file cannot be read (the image then stays empty);
    // -1 when the file name is empty.
    int load() override;
    int save() override;

    // Whether the file (its bytes) reads as a JPEG picture whose data ends
    // before the picture does: without an
    // end-of-image marker after its last start of scan.
    static bool endsEarly(const std::vector<unsigned char>& file);
};
