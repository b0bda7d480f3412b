#pragma once
// BMP pictures: FreeImage into a pixel buffer with OpenGL, SDL_image into a
// surface in the 2-D mode.

#include "Base/Gph/GphImage.h"

class GphImageBmp : public GphImage {
public:
    GphImageBmp() = default;
    GphImageBmp(const std::string& fileName, bool transparency) : GphImage(fileName, transparency) {}
    GphImageBmp(SDL_Surface* surface, const std::string& name, bool transparency)
        : GphImage(surface, name, transparency) {}
    ~GphImageBmp() override = default;

    // 0, also when the file cannot be read (the image then stays empty);
    // -1 when the file name is empty.
    int load() override;
    int save() override;

    // Whether the file (its bytes) reads as a BMP picture whose data ends
    // before the picture does: fewer bytes
    // than its header's rows take (or its compressed data's size).
    static bool endsEarly(const std::vector<unsigned char>& file);
};
