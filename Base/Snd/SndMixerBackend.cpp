#include "Base/Snd/SndMixerBackend.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "Base/App/DamagedData.h"
#include "Base/App/DataFile.h"

namespace {

// Whether the file is an Ogg stream that ends before its last page: a page
// cut off, or no page after the last one read that ends the stream. A file
// of another kind (a WAV) is not said to end early.
bool oggEndsEarly(const std::vector<unsigned char>& file) {
    constexpr std::size_t kPageHeader = 27;
    constexpr unsigned char kEndOfStream = 0x04;
    if (file.size() < 4 || std::memcmp(file.data(), "OggS", 4) != 0) {
        return false;
    }
    std::size_t at = 0;
    unsigned char flags = 0;
    while (at < file.size()) {
        const std::size_t left = file.size() - at;
        if (left < kPageHeader) {
            // The start of a page cut off, or a few bytes of something else
            // a writer left after the last page.
            if (std::memcmp(&file[at], "OggS", std::min<std::size_t>(left, 4)) == 0) {
                return true;
            }
            break;
        }
        if (std::memcmp(&file[at], "OggS", 4) != 0) {
            // Not a page: no more of the stream to walk.
            break;
        }
        const std::size_t segments = file[at + 26];
        if (left < kPageHeader + segments) {
            return true;
        }
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i) {
            body += file[at + kPageHeader + i];
        }
        if (left < kPageHeader + segments + body) {
            return true;
        }
        flags = file[at + 5];
        at += kPageHeader + segments + body;
    }
    return (flags & kEndOfStream) == 0;
}

// The file's bytes for a load, or none (damage says what its content lacks
// when that is why).
bool readSound(const std::string& path, std::vector<unsigned char>& file, std::string& damage) {
    damage.clear();
    if (!DataFile::read(path, file) || file.empty()) {
        SDL_SetError("Cannot read %s", path.c_str());
        return false;
    }
    if (oggEndsEarly(file)) {
        damage = DamagedData::kCutShort;
        SDL_SetError("The Ogg stream of %s ends before its last page", path.c_str());
        return false;
    }
    return true;
}

// SDL's reason for the open that just failed. When SDL's audio started
// without a driver (no sound card, or SDL_AUDIODRIVER naming one that is not
// there), SDL said why back then and the open says nothing; that reason is
// found again by starting SDL's audio once more. known keeps it, so that the
// drivers are not probed again at every try.
std::string openFailure(std::string& known) {
    const char* text = SDL_GetError();
    std::string reason = text != nullptr ? text : "";
    char driver[32];
    if (SDL_AudioDriverName(driver, sizeof driver) == nullptr) {
        if (known.empty()) {
            SDL_ClearError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            SDL_InitSubSystem(SDL_INIT_AUDIO);
            text = SDL_GetError();
            known = text != nullptr ? text : "";
        }
        if (!known.empty()) {
            reason = known;
        }
    }
    return reason.empty() ? "SDL gives no reason" : reason;
}

}  // namespace

SndMixerBackend& SndMixerBackend::instance() {
    static SndMixerBackend backend;
    return backend;
}

SndMixerBackend::~SndMixerBackend() {
    // A process that ends with the device open (an exit in the middle of a
    // level) stops the mixing before the bytes the music streams from go.
    if (m_open) {
        Mix_HaltMusic();
        Mix_CloseAudio();
        m_open = false;
    }
}

int SndMixerBackend::openAudio(int frequency, Uint16 format, int channels, int chunkSize) {
    if (m_open) {
        Mix_CloseAudio();
        m_open = false;
    }
    // Whatever SDL says after a failure is then the open's own reason.
    SDL_ClearError();
    const int result = Mix_OpenAudio(frequency, format, channels, chunkSize);
    m_open = result == 0;
    if (!m_open) {
        m_openError = openFailure(m_noDriverReason);
    }
    return result;
}

int SndMixerBackend::allocateChannels(int count) {
    return m_open ? Mix_AllocateChannels(count) : 0;
}

void SndMixerBackend::closeAudio() {
    if (m_open) {
        Mix_CloseAudio();
        m_open = false;
    }
}

std::string SndMixerBackend::getError() {
    if (!m_open) {
        return m_openError.empty() ? "Audio device is not open" : m_openError;
    }
    const char* text = SDL_GetError();
    return text != nullptr ? text : "";
}

SDL_RWops* SndMixerBackend::openSound(const std::string& path, std::vector<unsigned char>& file) {
    m_damage.clear();
    if (!m_open || !readSound(path, file, m_damage)) {
        return nullptr;
    }
    return SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
}

Mix_Chunk* SndMixerBackend::loadChunk(const std::string& path) {
    // The chunk is decoded whole: the bytes may go once it is made.
    std::vector<unsigned char> file;
    SDL_RWops* source = openSound(path, file);
    return source != nullptr ? Mix_LoadWAV_RW(source, 1) : nullptr;
}

void SndMixerBackend::freeChunk(Mix_Chunk* chunk) {
    // Chunks exist only while the device is open; SDL_mixer frees a chunk
    // safely after the device has closed too.
    if (chunk != nullptr) {
        Mix_FreeChunk(chunk);
    }
}

int SndMixerBackend::playChannelTimed(int channel, Mix_Chunk* chunk, int loops, int ticks) {
    return m_open ? Mix_PlayChannelTimed(channel, chunk, loops, ticks) : -1;
}

int SndMixerBackend::volume(int channel, int volume) {
    return m_open ? Mix_Volume(channel, volume) : 0;
}

void SndMixerBackend::pause(int channel) {
    if (m_open) {
        Mix_Pause(channel);
    }
}

void SndMixerBackend::resume(int channel) {
    if (m_open) {
        Mix_Resume(channel);
    }
}

int SndMixerBackend::haltChannel(int channel) {
    return m_open ? Mix_HaltChannel(channel) : 0;
}

int SndMixerBackend::fadeOutChannel(int channel, int ms) {
    return m_open ? Mix_FadeOutChannel(channel, ms) : 0;
}

int SndMixerBackend::playing(int channel) {
    return m_open ? Mix_Playing(channel) : 0;
}

Mix_Music* SndMixerBackend::loadMusic(const std::string& path) {
    std::vector<unsigned char> file;
    SDL_RWops* source = openSound(path, file);
    if (source == nullptr) {
        return nullptr;
    }
    // The music owns the stream (freed with it), the stream reads the bytes.
    Mix_Music* music = Mix_LoadMUSType_RW(source, MUS_NONE, 1);
    if (music != nullptr) {
        m_musicFiles[music] = std::move(file);
    }
    return music;
}

void SndMixerBackend::freeMusic(Mix_Music* music) {
    if (music != nullptr) {
        Mix_FreeMusic(music);
        m_musicFiles.erase(music);
    }
}

int SndMixerBackend::playMusic(Mix_Music* music, int loops) {
    return m_open ? Mix_PlayMusic(music, loops) : -1;
}

void SndMixerBackend::pauseMusic() {
    if (m_open) {
        Mix_PauseMusic();
    }
}

void SndMixerBackend::resumeMusic() {
    if (m_open) {
        Mix_ResumeMusic();
    }
}

int SndMixerBackend::haltMusic() {
    return m_open ? Mix_HaltMusic() : 0;
}

int SndMixerBackend::fadeOutMusic(int ms) {
    return m_open ? Mix_FadeOutMusic(ms) : 0;
}

int SndMixerBackend::playingMusic() {
    return m_open ? Mix_PlayingMusic() : 0;
}

int SndMixerBackend::volumeMusic(int volume) {
    return m_open ? Mix_VolumeMusic(volume) : 0;
}
