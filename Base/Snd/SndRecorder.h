#pragma once
// A backend for tests: plays nothing and records every call with the file
// name it concerns. It keeps a model of the mixer (16 channels by default,
// which sample each channel plays, the music channel) so that the sound
// classes see the same answers as from SDL_mixer: the first free channel,
// a channel that plays until halted or finished, a music piece that plays.
//
//   SndRecorder recorder;                 // installed until it goes
//   SndSoundEffect* shot = SndSoundEffect::create("shot.ogg");
//   shot->play();
//   recorder.count("play")                // 1
//   recorder.finish(shot->getChannel());  // the sample ends by itself
//
// Creating a recorder installs it; destroying it empties the sound registries
// (SndManager::reset) and installs the backend that was in use before.
// Music pieces must be deleted before the recorder.

#include <set>
#include <string>
#include <vector>

#include "Base/Snd/SndBackend.h"

struct SndCall {
    // "openAudio", "allocateChannels", "closeAudio", "loadChunk", "freeChunk",
    // "play", "volume", "pause", "resume", "halt", "fadeOut", "loadMusic",
    // "freeMusic", "playMusic", "pauseMusic", "resumeMusic", "haltMusic",
    // "fadeOutMusic", "volumeMusic".
    std::string op;
    // The sample or music file concerned; empty when none.
    std::string file;
    // The mixing channel, -1 when none.
    int channel;
    // Volume, loop count, fade time, frequency or channel count.
    int value;
};

class SndRecorder : public SndBackend {
public:
    SndRecorder();
    ~SndRecorder() override;

    const std::vector<SndCall>& calls() const { return m_calls; }
    // Calls of one kind, in order.
    std::vector<SndCall> calls(const std::string& op) const;
    int count(const std::string& op) const;
    // The last call of a kind; op "" when there was none.
    SndCall last(const std::string& op) const;
    void clearCalls() { m_calls.clear(); }

    // Makes loading of a path fail (the whole path, or any path ending in
    // "/" + name).
    void failLoad(const std::string& name) { m_failing.insert(name); }
    // openAudio succeeds only at these rates (empty: at every rate).
    void setAcceptedRates(const std::vector<int>& rates) { m_acceptedRates = rates; }
    // playMusic throws while set.
    void setThrowOnPlayMusic(bool value) { m_throwOnPlayMusic = value; }

    // The sample on a channel ends by itself (as SDL_mixer's mixer does).
    void finish(int channel);
    void finishMusic() { m_musicPlaying = false; }

    int channelCount() const { return static_cast<int>(m_channels.size()); }
    bool isChannelPlaying(int channel) const;
    bool isChannelPaused(int channel) const;
    // The volume last set on a channel (128 before any).
    int channelVolume(int channel) const;
    // The file playing on a channel; empty when none.
    std::string channelFile(int channel) const;
    int musicVolume() const { return m_musicVolume; }
    bool isMusicPaused() const { return m_musicPaused; }
    // Loaded and not yet freed.
    int liveChunks() const { return static_cast<int>(m_chunks.size()); }
    int liveMusic() const { return static_cast<int>(m_music.size()); }

    int openAudio(int frequency, Uint16 format, int channels, int chunkSize) override;
    int allocateChannels(int count) override;
    void closeAudio() override;
    std::string getError() override { return m_error; }
    // Like a device: false after an openAudio that failed (until one opens).
    bool isDeviceOpen() override { return !m_openFailed; }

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

private:
    struct Channel {
        const Mix_Chunk* chunk = nullptr;
        bool playing = false;
        bool paused = false;
        int volume = MIX_MAX_VOLUME;
    };
    struct Loaded {
        const void* handle;
        std::string file;
    };

    void record(const char* op, const std::string& file, int channel, int value);
    bool loadFails(const std::string& path) const;
    bool validChannel(int channel) const;
    std::string chunkFile(const Mix_Chunk* chunk) const;
    std::string musicFile(const Mix_Music* music) const;

    SndBackend* m_previous;
    std::vector<SndCall> m_calls;
    std::set<std::string> m_failing;
    std::vector<int> m_acceptedRates;
    bool m_throwOnPlayMusic = false;
    std::string m_error;
    bool m_openFailed = false;

    std::vector<Channel> m_channels;
    std::vector<Loaded> m_chunks;
    // Music handles are distinct addresses of the recorder's own (never
    // dereferenced).
    std::vector<Loaded> m_music;
    const Mix_Music* m_musicCurrent = nullptr;
    bool m_musicPlaying = false;
    bool m_musicPaused = false;
    int m_musicVolume = MIX_MAX_VOLUME;
};
