/*
 * Brings up the audio device through the installed backend, with a second try at a lower rate, and
 * passes the sound options on to SndMusic and SndSoundEffect. The open flag and the listener are
 * shared by the whole process, not kept per manager, so destroying any manager clears them for
 * everyone.
 */
#include "Base/Snd/SndManager.h"

#include <new>

#include "Base/App/Log.h"
#include "Base/Snd/SndBackend.h"
#include "Base/Snd/SndListener.h"
#include "Base/Snd/SndMusic.h"
#include "Base/Snd/SndSound.h"
#include "Base/Snd/SndSoundEffect.h"

namespace {

bool g_audioOpen = false;
SndListener* g_listener = nullptr;

const int kRate = 44100;
const int kFallbackRate = 22050;
const int kChunkSize = 2048;
const int kFallbackChunkSize = 1024;
const int kOutputChannels = 2;

// Nulling the pointer lets listener make a new one later and makes a repeated call harmless, as
// when a manager is destroyed after reset.
void deleteListener() {
    delete g_listener;
    g_listener = nullptr;
}

}  // namespace

SndManager::~SndManager() {
    g_audioOpen = false;
    deleteListener();
}

int SndManager::open(int channels) {
    SndBackend& backend = SndBackend::get();
    if (backend.openAudio(kRate, AUDIO_S16SYS, kOutputChannels, kChunkSize) == 0) {
        KM_LOG("SDL_mixer audio device opened");
    } else {
        // Kept now because the second open may replace the backend's error text. If 44100 Hz fails
        // and 22050 Hz works, open still returns 0 and logs this reason.
        const std::string error = backend.getError();
        if (backend.openAudio(kFallbackRate, AUDIO_S16SYS, kOutputChannels, kFallbackChunkSize) != 0) {
            // One line: every sound then stays silent without a word of its own.
            KM_LOG("No sound device, the game plays silent: ", backend.getError());
            return -1;
        }
        KM_LOG("SDL_mixer audio device opened at 22050 Hz; at 44100 Hz: ", error);
    }
    // Reached only with a device open; a double failure leaves the channels, the listener and the
    // flag untouched.
    backend.allocateChannels(channels);
    listener();
    g_audioOpen = true;
    return 0;
}

int SndManager::close() {
    SndBackend::get().closeAudio();
    return 0;
}

bool SndManager::isOpen() {
    return g_audioOpen;
}

SndListener* SndManager::listener() {
    if (g_listener == nullptr) {
        g_listener = new (std::nothrow) SndListener();
        KM_CHECK_NEW(g_listener);
    }
    return g_listener;
}

void SndManager::setMusicEnabled(bool enabled) {
    SndMusic::setEnabled(enabled);
}

void SndManager::setMusicVolume(int volume) {
    SndMusic::setVolume(volume);
}

void SndManager::setEffectsEnabled(bool enabled) {
    SndSoundEffect::setEnabled(enabled);
}

void SndManager::setEffectsVolume(int volume) {
    SndSoundEffect::setVolumeAll(volume);
}

void SndManager::reset() {
    SndSoundEffect::clearAll();
    SndSound::clearCache();
    SndMusic::resetSettings();
    deleteListener();
    g_audioOpen = false;
}
