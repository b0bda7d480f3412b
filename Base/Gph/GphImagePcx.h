#pragma once
// PCX pictures: into a pixel buffer with OpenGL, SDL_image into a surface in
// the 2-D mode. Run-length 24-bit pictures (three 8-bit planes, what the data
// tool writes) are decoded here in one pass over the file read at once (a
// picture with transparency straight into the 32-bit buffer of the
// transparency rule, the same pixels load + applyTransparency would give);
// every other kind goes through FreeImage. A file whose data ends before
// its last row is cut short (an empty image, getDamage says so), so that no
// short file makes a large picture or one with rows made up; and a header
// FreeImage would read unsafely (plane lines shorter than a row) is broken.

#include <memory>
#include <vector>

#include "Base/Gph/GphImage.h"

class GphImagePcx : public GphImage {
public:
    GphImagePcx() = default;
    GphImagePcx(const std::string& fileName, bool transparency) : GphImage(fileName, transparency) {}
    GphImagePcx(SDL_Surface* surface, const std::string& name, bool transparency)
        : GphImage(surface, name, transparency) {}
    ~GphImagePcx() override = default;

    // 0, also when the file cannot be read (the image then stays empty);
    // -1 when the file name is empty.
    int load() override;
    int save() override;

    // The picture at path, decoded here and with the transparency applied,
    // exactly as acquire would leave it in the pixel-buffer mode; null for a
    // file the decoder here does not take (acquire then reads it itself).
    // Touches no shared state, so it may run on any thread.
    static std::unique_ptr<GphImage> decodeRgb(const std::string& path, bool transparency);

private:
    enum class Decoded {
        Whole,      // the picture is in the pixel buffer
        CutShort,   // the stream ends before the last row: nothing loaded
        OtherKind,  // not a picture of the kind decoded here: nothing loaded
    };
    // Decodes a run-length picture of three 8-bit planes (the file's bytes)
    // into the pixel buffer, as FreeImage would.
    Decoded loadRgbPcx(const std::vector<unsigned char>& file);
};
