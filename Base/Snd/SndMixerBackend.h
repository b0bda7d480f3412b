#pragma once
// SDL_mixer behind SndBackend. Until openAudio succeeds, and again after
// closeAudio, every call does nothing: loads give none, plays give -1 and
// queries give 0, without touching SDL_mixer. Files are read through
// DataFile (only a regular file, never waited on) and decoded from memory;
// an Ogg file that ends before its last page is refused as cut short.

#include <map>
#include <vector>

#include "Base/Snd/SndBackend.h"

class SndMixerBackend : public SndBackend {
public:
    static SndMixerBackend& instance();

    bool isOpen() const { return m_open; }

    int openAudio(int frequency, Uint16 format, int channels, int chunkSize) override;
    int allocateChannels(int count) override;
    void closeAudio() override;
    std::string getError() override;
    std::string getDamage() override { return m_damage; }
    bool isDeviceOpen() override { return m_open; }

    Mix_Chunk* loadChunk(const std::string& path) override;
    void freeChunk(Mix_Chunk* chunk) override;
    int playChannelTimed(int channel, Mix_Chunk* chunk, int loops, int ticks) override;
    int volume(int channel, int volume) override;
    void pause(int channel) override;
    void resume(int channel) override;
    int haltChannel(int channel) override;
    int fadeOutChannel(int channel, int ms) override;
    int playing(int channel) override;

    Mix_Music* loadMusic(const std::string& path) override;
    void freeMusic(Mix_Music* music) override;
    int playMusic(Mix_Music* music, int loops) override;
    void pauseMusic() override;
    void resumeMusic() override;
    int haltMusic() override;
    int fadeOutMusic(int ms) override;
    int playingMusic() override;
    int volumeMusic(int volume) override;

    ~SndMixerBackend() override;

private:
    SndMixerBackend() = default;
    // The file at path read for a load (through DataFile; an Ogg file that
    // ends early refused, m_damage says so) and a stream over its bytes;
    // null when the device is closed or the file cannot be read.
    SDL_RWops* openSound(const std::string& path, std::vector<unsigned char>& file);

    bool m_open = false;
    // SDL's reason when the device last failed to open.
    std::string m_openError;
    // Why SDL's audio has no driver, once found.
    std::string m_noDriverReason;
    // What the last load found wrong with its file's content.
    std::string m_damage;
    // The file of each music loaded: SDL_mixer streams it from memory while
    // the music lives.
    std::map<Mix_Music*, std::vector<unsigned char>> m_musicFiles;
};
