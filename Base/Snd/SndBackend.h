#pragma once
// The narrow interface through which every sound class reaches the mixer. The
// program runs on SndMixerBackend (SDL_mixer; while its device is closed every
// call does nothing and reports nothing). Tests install a SndRecorder, which
// plays nothing and records every call with its file name.
//
// Handles (chunks, music) belong to the backend that made them: empty the
// sound registries (SndManager::reset) before installing another backend.

#include <string>

#include <SDL/SDL_mixer.h>

class SndBackend {
public:
    SndBackend() = default;
    SndBackend(const SndBackend&) = delete;
    SndBackend& operator=(const SndBackend&) = delete;
    virtual ~SndBackend() = default;

    // The backend in use; SndMixerBackend unless another one is installed.
    static SndBackend& get();
    // Installs a backend (nullptr goes back to SndMixerBackend) and returns
    // the one that was installed before (nullptr for SndMixerBackend). The
    // caller keeps ownership.
    static SndBackend* install(SndBackend* backend);

    // Device. openAudio and allocateChannels follow SDL_mixer's results.
    virtual int openAudio(int frequency, Uint16 format, int channels, int chunkSize) = 0;
    virtual int allocateChannels(int count) = 0;
    virtual void closeAudio() = 0;
    // Text of the last failure.
    virtual std::string getError() = 0;
    // What the last load that failed found wrong with the content of a file
    // that reads ("cut short"); empty when it found nothing, or when the
    // file could not be read at all (its place tells why).
    virtual std::string getDamage() { return std::string(); }
    // Whether samples and music can be loaded: false once the device failed
    // to open (or before SDL_mixer's device is open), when every load gives
    // none, a silence SndManager::open has already reported.
    virtual bool isDeviceOpen() { return true; }

    // Samples on mixing channels.
    virtual Mix_Chunk* loadChunk(const std::string& path) = 0;
    virtual void freeChunk(Mix_Chunk* chunk) = 0;
    virtual int playChannelTimed(int channel, Mix_Chunk* chunk, int loops, int ticks) = 0;
    virtual int volume(int channel, int volume) = 0;
    virtual void pause(int channel) = 0;
    virtual void resume(int channel) = 0;
    virtual int haltChannel(int channel) = 0;
    virtual int fadeOutChannel(int channel, int ms) = 0;
    virtual int playing(int channel) = 0;

    // The single music channel.
    virtual Mix_Music* loadMusic(const std::string& path) = 0;
    virtual void freeMusic(Mix_Music* music) = 0;
    virtual int playMusic(Mix_Music* music, int loops) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual int haltMusic() = 0;
    virtual int fadeOutMusic(int ms) = 0;
    virtual int playingMusic() = 0;
    virtual int volumeMusic(int volume) = 0;
};
