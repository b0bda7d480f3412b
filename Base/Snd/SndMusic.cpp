/*
 * Loads a music file through the backend and drives the single music channel with it. The enabled
 * flag and the volume are shared by all pieces, and the flag gates play, pause, resume, stop and
 * isPlaying. Stop the music before disabling it, since stop does nothing afterwards.
 */
#include "Base/Snd/SndMusic.h"

#include "Base/App/DamagedData.h"
#include "Base/App/Log.h"
#include "Base/App/PathManager.h"
#include "Base/Snd/SndBackend.h"
#include "Base/Snd/SndManager.h"

namespace {

bool g_musicEnabled = true;
int g_musicVolume = MIX_MAX_VOLUME;

}  // namespace

SndMusic::SndMusic(const std::string& name) : m_file(PathManager::instance()->getRoot() + "Audio/" + name) {
    load();
}

SndMusic::~SndMusic() {
    if (m_music != nullptr) {
        stop(0);
        freeMusic();
    }
}

void SndMusic::freeMusic() {
    SndBackend::get().freeMusic(m_music);
    m_music = nullptr;
}

int SndMusic::load() {
    if (m_music != nullptr) {
        freeMusic();
    }
    // Without a device m_music stays null, which makes play return early, so this counts as
    // success and logs nothing.
    if (!SndManager::isOpen()) {
        return 0;
    }
    SndBackend& backend = SndBackend::get();
    m_music = backend.loadMusic(m_file);
    if (m_music == nullptr) {
        KM_LOG("ERROR! Failed to load music file!");
        KM_LOG("       SDL returned error: ", backend.getError());
        DamagedData::reportUnreadable(DamagedData::Kind::Sound, m_file, backend.getDamage());
        return -1;
    }
    return 0;
}

void SndMusic::play() {
    // Paused music still counts as playing in SDL_mixer, so play does not restart it; resume does.
    if (isPlaying() || !g_musicEnabled || m_music == nullptr) {
        return;
    }
    try {
        // The music channel counts whole plays: 1 is a single pass, -1 repeats until halted.
        SndBackend::get().playMusic(m_music, m_loop ? -1 : 1);
    } catch (...) {
        KM_LOG("Failed to play music: ", m_file);
    }
}

void SndMusic::pause() {
    if (g_musicEnabled && m_music != nullptr) {
        SndBackend::get().pauseMusic();
    }
}

void SndMusic::resume() {
    if (g_musicEnabled && m_music != nullptr) {
        SndBackend::get().resumeMusic();
    }
}

void SndMusic::stop(int ms) {
    if (!g_musicEnabled) {
        return;
    }
    if (ms != 0) {
        SndBackend::get().fadeOutMusic(ms);
    } else {
        SndBackend::get().haltMusic();
    }
}

bool SndMusic::isPlaying() const {
    return g_musicEnabled && SndBackend::get().playingMusic() > 0;
}

// Unlike stop, this reaches the backend even while music is disabled.
void SndMusic::haltUnlessLooping() {
    if (!m_loop) {
        SndBackend::get().haltMusic();
    }
}

void SndMusic::setEnabled(bool enabled) {
    // Only the flag changes; music already sounding is not halted here.
    g_musicEnabled = enabled;
}

bool SndMusic::isEnabled() {
    return g_musicEnabled;
}

void SndMusic::setVolume(int volume) {
    if (volume < 0 || volume > MIX_MAX_VOLUME) {
        return;
    }
    g_musicVolume = volume;
    if (g_musicEnabled) {
        SndBackend::get().volumeMusic(volume);
    }
}

int SndMusic::getVolume() {
    return g_musicVolume;
}

void SndMusic::resetSettings() {
    g_musicEnabled = true;
    g_musicVolume = MIX_MAX_VOLUME;
}
