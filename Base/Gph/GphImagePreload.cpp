/*
 * Decodes a list of PCX pictures ahead on one worker thread and hands them out by path. The
 * constructor fills the list and starts the thread; take joins it before touching an image. One
 * object at a time is active, and take, which has no object of its own, finds it through g_active.
 */
#include "Base/Gph/GphImagePreload.h"

#include <system_error>

#include "Base/App/Log.h"
#include "Base/Gph/GphImage.h"
#include "Base/Gph/GphImagePcx.h"
#include "Base/Gph/GphWindow.h"

namespace {

GphImagePreload* g_active = nullptr;

bool isPcx(const std::string& path) {
    const std::string extension = GphImage::extensionOf(path);
    return extension == "pcx" || extension == "PCX";
}

}  // namespace

GphImagePreload::GphImagePreload(const std::vector<std::pair<std::string, bool>>& pictures) {
    if (g_active != nullptr) {
        return;
    }
    for (const auto& [name, transparency] : pictures) {
        if (name.empty()) {
            continue;
        }
        const std::string path = GphImage::resolvePath(name);
        if (isPcx(path)) {
            m_pictures.push_back(Picture{path, transparency, nullptr});
        }
    }
    if (m_pictures.empty()) {
        return;
    }
    // The thread owns the pictures' images until it has been joined; the
    // list itself does not change meanwhile.
    try {
        m_worker = std::thread([this] {
            for (Picture& picture : m_pictures) {
                picture.image = GphImagePcx::decodeRgb(picture.path, picture.transparency);
            }
        });
    } catch (const std::system_error& error) {
        KM_LOG("Pictures not decoded ahead: ", error.what());
        m_pictures.clear();
        return;
    }
    // Set only once the thread runs, so take never sees an object with nothing to give.
    g_active = this;
}

GphImagePreload::~GphImagePreload() {
    finish();
    if (g_active == this) {
        g_active = nullptr;
    }
}

// May be called repeatedly: after the first join the thread is no longer joinable. The destructor
// needs it, as destroying a joinable std::thread ends the program.
void GphImagePreload::finish() {
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

std::unique_ptr<GphImage> GphImagePreload::take(const std::string& path, bool transparency) {
    if (g_active == nullptr || !GphWindow::usesPixelBuffers()) {
        return nullptr;
    }
    for (Picture& picture : g_active->m_pictures) {
        if (picture.path == path) {
            // Waits for the whole list, not just this picture; only then may the image be read
            // here.
            g_active->finish();
            if (picture.transparency != transparency) {
                return nullptr;
            }
            // Moving leaves null behind, so a second take of the same path gets null, as does a
            // picture decodeRgb did not take.
            return std::move(picture.image);
        }
    }
    return nullptr;
}
