#pragma once
// PNG pictures: FreeImage into a pixel buffer with OpenGL, SDL_image into a
// surface in the 2-D mode.

#include "Base/Gph/GphImage.h"

class GphImagePng : public GphImage {
public:
    GphImagePng() = default;
    GphImagePng(const std::string& fileName, bool transparency) : GphImage(fileName, transparency) {}
    GphImagePng(SDL_Surface* surface, const std::string& name, bool transparency)
        : GphImage(surface, name, transparency) {}
    ~GphImagePng() override = default;

    // 0, also when the file cannot be read (the image then stays empty);
    // -1 when the file name is empty.
    int load() override;
    int save() override;

    // Whether the file (its bytes) reads as a PNG picture whose data ends
    // before the picture does: without its
    // closing IEND chunk.
    static bool endsEarly(const std::vector<unsigned char>& file);
};
