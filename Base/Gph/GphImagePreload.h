#pragma once
// Pictures decoded ahead, on a thread of their own, while the caller goes on
// with something slow that does not need them (the start-up opens the window
// meanwhile). GphImage::acquire takes a picture from here instead of reading
// its file; the image it hands out is the one it would have read itself (the
// same decoder, the same transparency), so nothing else changes.
//
// Only run-length 24-bit PCX pictures are decoded ahead (GphImagePcx::decodeRgb);
// any other picture, one asked for with another transparency, one asked for
// in the 2-D mode or one whose decoding fails is simply read by acquire as
// always. One preload is active at a time; the first acquire of a listed
// picture waits for the thread to finish. What nobody took is dropped when
// the preload ends.

#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class GphImage;

class GphImagePreload {
public:
    // Each picture: the name as acquire takes it and the transparency it will
    // be acquired with. Starts decoding at once; without a thread (none could
    // be started, or another preload is active) nothing is decoded ahead.
    explicit GphImagePreload(const std::vector<std::pair<std::string, bool>>& pictures);
    ~GphImagePreload();
    GphImagePreload(const GphImagePreload&) = delete;
    GphImagePreload& operator=(const GphImagePreload&) = delete;

    // For GphImage::acquire: the decoded picture of the resolved path with
    // that transparency, handed over once; null when there is none.
    static std::unique_ptr<GphImage> take(const std::string& path, bool transparency);

private:
    struct Picture {
        std::string path;
        bool transparency = false;
        std::unique_ptr<GphImage> image;
    };

    void finish();

    std::vector<Picture> m_pictures;
    std::thread m_worker;
};
