/*
 * Stands in for the mixer in tests: it logs calls as SndCall entries and imitates channel and
 * music state in memory, without any sound. Loads hand out small heap objects whose addresses
 * serve as handles, and the loaded lists map them back to file names for the log. Nothing ends by
 * itself, so a test ends a channel with finish. Construction installs the recorder and destruction
 * restores the previous backend, so nested recorders must go in reverse order.
 */
#include "Base/Snd/SndRecorder.h"

#include <algorithm>
#include <stdexcept>

#include "Base/Snd/SndManager.h"

namespace {

const int kDefaultChannels = 16;

}  // namespace

SndRecorder::SndRecorder() : m_channels(kDefaultChannels) {
    // Runs while the previous backend is still installed, so that handles it made go back to it
    // and not to this recorder.
    SndManager::reset();
    m_previous = SndBackend::install(this);
}

SndRecorder::~SndRecorder() {
    // Must come before the previous backend returns: the frees that reset causes have to reach the
    // recorder that made the handles.
    SndManager::reset();
    SndBackend::install(m_previous);
    // Handles nobody freed are deleted here, each through the type it was allocated as.
    for (Loaded& chunk : m_chunks) {
        delete static_cast<const Mix_Chunk*>(chunk.handle);
    }
    for (Loaded& music : m_music) {
        delete static_cast<const char*>(music.handle);
    }
}

std::vector<SndCall> SndRecorder::calls(const std::string& op) const {
    std::vector<SndCall> result;
    for (const SndCall& call : m_calls) {
        if (call.op == op) {
            result.push_back(call);
        }
    }
    return result;
}

int SndRecorder::count(const std::string& op) const {
    return static_cast<int>(
        std::count_if(m_calls.begin(), m_calls.end(), [&](const SndCall& call) { return call.op == op; }));
}

SndCall SndRecorder::last(const std::string& op) const {
    for (auto call = m_calls.rbegin(); call != m_calls.rend(); ++call) {
        if (call->op == op) {
            return *call;
        }
    }
    // No such call: an empty op tells this apart from a recorded entry.
    return SndCall{"", "", -1, 0};
}

// Ends a channel as if its sound had run out. The volume stays, and so does the chunk pointer, but
// channelFile gives nothing once playing is false.
void SndRecorder::finish(int channel) {
    if (validChannel(channel)) {
        m_channels[channel].playing = false;
        m_channels[channel].paused = false;
    }
}

bool SndRecorder::isChannelPlaying(int channel) const {
    return validChannel(channel) && m_channels[channel].playing;
}

bool SndRecorder::isChannelPaused(int channel) const {
    return validChannel(channel) && m_channels[channel].paused;
}

int SndRecorder::channelVolume(int channel) const {
    return validChannel(channel) ? m_channels[channel].volume : 0;
}

std::string SndRecorder::channelFile(int channel) const {
    if (!isChannelPlaying(channel)) {
        return "";
    }
    return chunkFile(m_channels[channel].chunk);
}

void SndRecorder::record(const char* op, const std::string& file, int channel, int value) {
    m_calls.push_back(SndCall{op, file, channel, value});
}

bool SndRecorder::loadFails(const std::string& path) const {
    for (const std::string& name : m_failing) {
        // A failing name matches the whole path or its last components, at a slash. "crash.ogg"
        // matches "Audio/crash.ogg" (compared from index 6, slash at 5) but not
        // "Audio/bigcrash.ogg". The strict size test keeps the index of the slash from going below
        // zero.
        if (path == name ||
            (path.size() > name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0 &&
             path[path.size() - name.size() - 1] == '/')) {
            return true;
        }
    }
    return false;
}

bool SndRecorder::validChannel(int channel) const {
    return channel >= 0 && channel < static_cast<int>(m_channels.size());
}

std::string SndRecorder::chunkFile(const Mix_Chunk* chunk) const {
    for (const Loaded& loaded : m_chunks) {
        if (loaded.handle == chunk) {
            return loaded.file;
        }
    }
    return "";
}

std::string SndRecorder::musicFile(const Mix_Music* music) const {
    for (const Loaded& loaded : m_music) {
        if (loaded.handle == static_cast<const void*>(music)) {
            return loaded.file;
        }
    }
    return "";
}

int SndRecorder::openAudio(int frequency, Uint16 /*format*/, int /*channels*/, int /*chunkSize*/) {
    record("openAudio", "", -1, frequency);
    // An empty list accepts every rate. With only 22050 listed, SndManager::open gets -1 for 44100
    // and then 0 for its second try.
    if (!m_acceptedRates.empty() &&
        std::find(m_acceptedRates.begin(), m_acceptedRates.end(), frequency) == m_acceptedRates.end()) {
        m_error = "Rate not accepted";
        m_openFailed = true;
        return -1;
    }
    m_openFailed = false;
    return 0;
}

int SndRecorder::allocateChannels(int count) {
    record("allocateChannels", "", -1, count);
    // A negative count only asks for the current number, as in SDL_mixer. Shrinking drops the
    // highest channels with their state; the others keep theirs.
    if (count >= 0) {
        m_channels.resize(static_cast<std::size_t>(count));
    }
    return static_cast<int>(m_channels.size());
}

void SndRecorder::closeAudio() {
    record("closeAudio", "", -1, 0);
    // Loaded handles outlive the device, so they can still be freed after this.
    for (Channel& channel : m_channels) {
        channel.playing = false;
        channel.paused = false;
    }
    m_musicPlaying = false;
}

Mix_Chunk* SndRecorder::loadChunk(const std::string& path) {
    record("loadChunk", path, -1, 0);
    if (loadFails(path)) {
        m_error = "Cannot load " + path;
        return nullptr;
    }
    // Holds no samples; only its address matters, as the key into m_chunks.
    Mix_Chunk* chunk = new Mix_Chunk();
    m_chunks.push_back(Loaded{chunk, path});
    return chunk;
}

void SndRecorder::freeChunk(Mix_Chunk* chunk) {
    auto loaded = std::find_if(m_chunks.begin(), m_chunks.end(),
                               [&](const Loaded& entry) { return entry.handle == chunk; });
    // An unknown or null handle is logged without a file name and not deleted, so a double free
    // shows up in the log.
    if (loaded == m_chunks.end()) {
        record("freeChunk", "", -1, 0);
        return;
    }
    record("freeChunk", loaded->file, -1, 0);
    // Channels must let go of the chunk before it is deleted. Their volume survives, since it
    // belongs to the channel and not to the sound.
    for (Channel& channel : m_channels) {
        if (channel.chunk == chunk) {
            channel = Channel{nullptr, false, false, channel.volume};
        }
    }
    delete chunk;
    m_chunks.erase(loaded);
}

int SndRecorder::playChannelTimed(int channel, Mix_Chunk* chunk, int loops, int /*ticks*/) {
    if (chunk == nullptr) {
        record("play", "", channel, loops);
        return -1;
    }
    // Takes the lowest channel that is not playing; with 0 and 1 busy that is 2. Paused channels
    // count as busy. When all are busy, channel stays -1 and fails the check below.
    if (channel == -1) {
        for (std::size_t free = 0; free < m_channels.size(); ++free) {
            if (!m_channels[free].playing) {
                channel = static_cast<int>(free);
                break;
            }
        }
    }
    const std::string file = chunkFile(chunk);
    if (!validChannel(channel)) {
        record("play", file, -1, loops);
        m_error = "No free channels available";
        return -1;
    }
    // Logs the channel actually chosen, not the -1 that was asked for.
    record("play", file, channel, loops);
    Channel& target = m_channels[channel];
    target.chunk = chunk;
    target.playing = true;
    target.paused = false;
    return channel;
}

int SndRecorder::volume(int channel, int volume) {
    record("volume", channelFile(channel), channel, volume);
    if (!validChannel(channel)) {
        return 0;
    }
    const int previous = m_channels[channel].volume;
    // A negative volume is a query and changes nothing. 200 is stored as 128, while the log keeps
    // 200.
    if (volume >= 0) {
        m_channels[channel].volume = std::min(volume, MIX_MAX_VOLUME);
    }
    return previous;
}

void SndRecorder::pause(int channel) {
    record("pause", channelFile(channel), channel, 0);
    if (isChannelPlaying(channel)) {
        // The channel remains playing while paused, so it is not handed out as free.
        m_channels[channel].paused = true;
    }
}

void SndRecorder::resume(int channel) {
    record("resume", channelFile(channel), channel, 0);
    if (validChannel(channel)) {
        m_channels[channel].paused = false;
    }
}

int SndRecorder::haltChannel(int channel) {
    // Logged before finish, because channelFile returns nothing for a channel that has stopped.
    record("halt", channelFile(channel), channel, 0);
    if (channel == -1) {
        for (int each = 0; each < channelCount(); ++each) {
            finish(each);
        }
    } else {
        finish(channel);
    }
    return 0;
}

int SndRecorder::fadeOutChannel(int channel, int ms) {
    // A fading channel goes on playing until it is finished.
    record("fadeOut", channelFile(channel), channel, ms);
    return isChannelPlaying(channel) ? 1 : 0;
}

int SndRecorder::playing(int channel) {
    // For -1 the result is the number of busy channels, paused ones included. This query leaves no
    // entry in the log.
    if (channel == -1) {
        return static_cast<int>(std::count_if(m_channels.begin(), m_channels.end(),
                                              [](const Channel& each) { return each.playing; }));
    }
    return isChannelPlaying(channel) ? 1 : 0;
}

Mix_Music* SndRecorder::loadMusic(const std::string& path) {
    record("loadMusic", path, -1, 0);
    if (loadFails(path)) {
        m_error = "Cannot load " + path;
        return nullptr;
    }
    // Mix_Music is an opaque type that cannot be created here, so a one-byte allocation supplies a
    // unique address. It must be deleted as a char, never through the Mix_Music pointer.
    char* token = new char();
    m_music.push_back(Loaded{token, path});
    return reinterpret_cast<Mix_Music*>(token);
}

void SndRecorder::freeMusic(Mix_Music* music) {
    auto loaded = std::find_if(m_music.begin(), m_music.end(), [&](const Loaded& entry) {
        return entry.handle == static_cast<const void*>(music);
    });
    if (loaded == m_music.end()) {
        record("freeMusic", "", -1, 0);
        return;
    }
    record("freeMusic", loaded->file, -1, 0);
    // Freeing the current piece ends the music; freeing another leaves it playing.
    if (m_musicCurrent == music) {
        m_musicCurrent = nullptr;
        m_musicPlaying = false;
    }
    delete static_cast<const char*>(loaded->handle);
    m_music.erase(loaded);
}

int SndRecorder::playMusic(Mix_Music* music, int loops) {
    record("playMusic", musicFile(music), -1, loops);
    // Thrown after logging but before any state changes, so a test sees the attempt and
    // SndMusic::play gets an exception to catch.
    if (m_throwOnPlayMusic) {
        throw std::runtime_error("music refused");
    }
    m_musicCurrent = music;
    m_musicPlaying = music != nullptr;
    m_musicPaused = false;
    return m_musicPlaying ? 0 : -1;
}

void SndRecorder::pauseMusic() {
    record("pauseMusic", musicFile(m_musicCurrent), -1, 0);
    // Pausing takes hold only while music plays, and playingMusic goes on returning 1.
    m_musicPaused = m_musicPlaying;
}

void SndRecorder::resumeMusic() {
    record("resumeMusic", musicFile(m_musicCurrent), -1, 0);
    m_musicPaused = false;
}

int SndRecorder::haltMusic() {
    record("haltMusic", musicFile(m_musicCurrent), -1, 0);
    // m_musicCurrent is kept, so later calls are still logged with the name of the last piece.
    m_musicPlaying = false;
    m_musicPaused = false;
    return 0;
}

int SndRecorder::fadeOutMusic(int ms) {
    // Fading music goes on playing until finishMusic.
    record("fadeOutMusic", musicFile(m_musicCurrent), -1, ms);
    return m_musicPlaying ? 1 : 0;
}

int SndRecorder::playingMusic() {
    return m_musicPlaying ? 1 : 0;
}

int SndRecorder::volumeMusic(int volume) {
    record("volumeMusic", "", -1, volume);
    const int previous = m_musicVolume;
    // As for channels, a negative value only queries and larger ones are capped at MIX_MAX_VOLUME.
    if (volume >= 0) {
        m_musicVolume = std::min(volume, MIX_MAX_VOLUME);
    }
    return previous;
}
