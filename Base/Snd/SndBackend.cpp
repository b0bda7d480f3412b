/*
 * Keeps one process-wide pointer to the installed backend; get falls back to the SndMixerBackend
 * instance whenever that pointer is null.
 */
#include "Base/Snd/SndBackend.h"

#include "Base/Snd/SndMixerBackend.h"

namespace {

SndBackend*& installed() {
    static SndBackend* backend = nullptr;
    return backend;
}

}  // namespace

SndBackend& SndBackend::get() {
    if (installed() != nullptr) {
        return *installed();
    }
    return SndMixerBackend::instance();
}

SndBackend* SndBackend::install(SndBackend* backend) {
    SndBackend* previous = installed();
    installed() = backend;
    return previous;
}
