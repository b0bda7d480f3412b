/*
 * Plays shared samples on mixer channels through handles that remember their volume, loop flag and
 * position. create registers a handle, play obtains a channel and records the handle as its owner,
 * and stop, release or sweep end that ownership. Before touching a channel the methods check the
 * owner table, because the mixer may have given the channel to another handle in the meantime.
 * sweep has to be called regularly, since nothing else here notices that a sample has ended by
 * itself.
 */
#include "Base/Snd/SndSoundEffect.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <new>
#include <vector>

#include "Base/App/Log.h"
#include "Base/App/PathManager.h"
#include "Base/Snd/SndBackend.h"
#include "Base/Snd/SndListener.h"
#include "Base/Snd/SndManager.h"
#include "Base/Snd/SndSound.h"

namespace {

const double kDefaultNear = 0.0;
const double kDefaultFar = 1000.0;
const double kLeastGain = 0.01;
const int kMaxVolume = 128;

// Exists while at least one handle does.
struct EffectRegistry {
    // Keyed by handle id, which gives setVolumeAll its ascending order.
    std::map<unsigned, SndSoundEffect*> effects;
    // Handles started by play and not yet stopped; a handle played again
    // while it sounds is listed once more.
    std::vector<SndSoundEffect*> playing;
    // The handle that last obtained each mixing channel, by channel number.
    std::vector<SndSoundEffect*> owners;
};

EffectRegistry* g_registry = nullptr;
// Keeps counting when the registry is deleted and made anew; only clearAll sets it back to 0.
unsigned g_nextId = 0;
bool g_enabled = true;
double g_near = kDefaultNear;
double g_far = kDefaultFar;

EffectRegistry& registry() {
    if (g_registry == nullptr) {
        g_registry = new (std::nothrow) EffectRegistry();
        KM_CHECK_NEW(g_registry);
        // Room for every channel playing twice; play then never allocates.
        g_registry->playing.reserve(64);
        // A starting size only: play enlarges the table when the mixer returns a higher channel
        // number.
        g_registry->owners.resize(16, nullptr);
    }
    return *g_registry;
}

void removeFirst(std::vector<SndSoundEffect*>& list, const SndSoundEffect* effect) {
    auto entry = std::find(list.begin(), list.end(), effect);
    if (entry != list.end()) {
        list.erase(entry);
    }
}

}  // namespace

SndSoundEffect* SndSoundEffect::create(const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    const std::string path = PathManager::instance()->getRoot() + "Audio/" + name;
    // Taken before acquire, which itself marks a failing path; comparing the state before and
    // after shows whether this call was the one that failed.
    const bool failedBefore = SndSound::hasFailed(path);
    SndSound* probe = SndSound::acquire(path);
    if (probe == nullptr) {
        // Once per file; without a device, not at all.
        if (!failedBefore && SndSound::hasFailed(path)) {
            KM_LOG("Failed to instantiate SndSound for: ", path);
        }
        return nullptr;
    }
    EffectRegistry& effects = registry();
    SndSoundEffect* effect = new (std::nothrow) SndSoundEffect(path);
    KM_CHECK_NEW(effect);
    effects.effects[effect->m_id] = effect;
    // The probe kept the sound cached while the constructor acquired it again, so the file is
    // loaded once: the count goes from 1 to 2 and back to 1, now held by the handle.
    SndSound::release(probe);
    return effect;
}

void SndSoundEffect::release(SndSoundEffect*& effect) {
    if (effect != nullptr) {
        // This happens on every release, not just the last: with two references, the first release
        // already silences the handle for the other holder.
        if (effect->m_playing) {
            effect->stop(0);
        }
        effect->decRef();
        if (effect->m_refCount == 0) {
            bool found = false;
            if (g_registry != nullptr) {
                auto entry = g_registry->effects.find(effect->m_id);
                if (entry != g_registry->effects.end() && entry->second == effect) {
                    g_registry->effects.erase(entry);
                    found = true;
                }
            }
            if (!found) {
                KM_LOG("ERROR! Failed to find sound effect in map");
            }
            // The destructor drops the handle's remaining places in the
            // playing list and deletes the registry once it is empty.
            delete effect;
        }
    }
    effect = nullptr;
}

// The sound is acquired from the parameter, not from m_file, because m_file is declared after
// m_sound and is not yet constructed at that point.
SndSoundEffect::SndSoundEffect(const std::string& path)
    : m_id(g_nextId++), m_sound(SndSound::acquire(path)), m_position(0.0, 0.0, 0.0), m_file(path) {}

SndSoundEffect::~SndSoundEffect() {
    if (g_registry != nullptr) {
        // Halting comes before the sound is released at the end, which may free the chunk that the
        // channel is playing.
        if (m_playing && ownsChannel()) {
            SndBackend::get().haltChannel(m_channel);
        }
        std::vector<SndSoundEffect*>& playing = g_registry->playing;
        playing.erase(std::remove(playing.begin(), playing.end(), this), playing.end());
        std::replace(g_registry->owners.begin(), g_registry->owners.end(), this,
                     static_cast<SndSoundEffect*>(nullptr));
        // release has already erased this entry, but clearAll deletes handles that are still
        // registered.
        auto entry = g_registry->effects.find(m_id);
        if (entry != g_registry->effects.end() && entry->second == this) {
            g_registry->effects.erase(entry);
        }
        if (g_registry->effects.empty()) {
            delete g_registry;
            g_registry = nullptr;
        }
    }
    SndSound::release(m_sound);
}

bool SndSoundEffect::ownsChannel() const {
    return g_registry != nullptr && m_channel >= 0 &&
           m_channel < static_cast<int>(g_registry->owners.size()) && g_registry->owners[m_channel] == this;
}

int SndSoundEffect::appliedVolume() const {
    // The product is cut to a whole number: volume 100 at gain 0.255 gives 25. A handle that never
    // got a position plays at its plain volume.
    return m_positional ? static_cast<int>(m_volume * m_gain) : m_volume;
}

void SndSoundEffect::play() {
    if (m_sound == nullptr || !g_enabled) {
        return;
    }
    if (m_channel != -1 && !ownsChannel()) {
        // The sample ended and the channel went to another handle.
        m_channel = -1;
    }
    SndBackend& backend = SndBackend::get();
    // Channel -1 asks the mixer for the first free one, while a channel still owned is reused.
    // Loop count -1 repeats endlessly and 0 plays once; the last -1 sets no time limit.
    const int channel = backend.playChannelTimed(m_channel, m_sound->getChunk(), m_loop ? -1 : 0, -1);
    if (channel == -1) {
        return;
    }
    EffectRegistry& effects = registry();
    if (channel >= static_cast<int>(effects.owners.size())) {
        effects.owners.resize(static_cast<std::size_t>(channel) + 1, nullptr);
    }
    // Overwriting the entry is what makes ownsChannel false for the previous owner, which still
    // remembers this channel number.
    effects.owners[channel] = this;
    m_channel = channel;
    // Set after starting, because the channel is unknown before then and may still carry the
    // volume of an earlier sample.
    backend.volume(channel, appliedVolume());
    effects.playing.push_back(this);
    m_playing = true;
}

void SndSoundEffect::stop(int ms) {
    if (!m_playing) {
        if (ownsChannel()) {
            g_registry->owners[m_channel] = nullptr;
        }
        m_channel = -1;
        return;
    }
    // When the channel has gone to another handle, only this handle's own state is cleared and the
    // other's sample plays on.
    if (ownsChannel()) {
        // A fading channel sounds on for the fade time, tied to no handle.
        if (ms != 0) {
            SndBackend::get().fadeOutChannel(m_channel, ms);
        } else {
            SndBackend::get().haltChannel(m_channel);
        }
        g_registry->owners[m_channel] = nullptr;
    }
    if (g_registry != nullptr) {
        // Removes a single listing. If the handle was played twice without a stop, sweep drops the
        // other one because m_playing is then false.
        removeFirst(g_registry->playing, this);
    }
    m_playing = false;
    m_channel = -1;
}

void SndSoundEffect::pause() {
    // m_playing stays set, and the mixer still reports a paused channel as playing, so sweep does
    // not retire the handle.
    if (ownsChannel()) {
        SndBackend::get().pause(m_channel);
    }
}

void SndSoundEffect::resume() {
    if (ownsChannel()) {
        SndBackend::get().resume(m_channel);
    }
}

void SndSoundEffect::setVolume(int volume) {
    if (volume < 0 || volume > kMaxVolume) {
        return;
    }
    // Kept even when the handle is silent; the next play applies it.
    m_volume = volume;
    if (m_playing && ownsChannel()) {
        SndBackend::get().volume(m_channel, appliedVolume());
    }
}

void SndSoundEffect::setAttenuation(double gain) {
    m_gain = gain;
    if (m_playing && ownsChannel()) {
        SndBackend::get().volume(m_channel, static_cast<int>(m_volume * m_gain));
    }
}

void SndSoundEffect::setPosition(const ShpCoord& position) {
    m_position = position;
    m_positional = true;
    // The gain is worked out once per call, so a listener that moves later changes nothing until
    // setPosition is called again.
    const ShpCoord* listener = SndManager::listener()->getPosition();
    const double distance =
        std::max(std::fabs(position.x() - listener->x()), std::fabs(position.y() - listener->y()));
    double gain = 1.0;
    if (distance > g_far) {
        gain = kLeastGain;
    } else if (distance > g_near) {
        // Reached only with near < distance <= far, so the divisor is above zero. With the default
        // distances, offsets of 300 and 400 give distance 400 and gain 0.6, which turns volume 128
        // into 76.
        gain = 1.0 - (distance - g_near) / (g_far - g_near);
    }
    setAttenuation(gain);
}

void SndSoundEffect::sweep() {
    if (g_registry == nullptr) {
        return;
    }
    std::vector<SndSoundEffect*>& playing = g_registry->playing;
    SndBackend& backend = SndBackend::get();
    std::size_t index = 0;
    while (index < playing.size()) {
        SndSoundEffect* effect = playing[index];
        if (!effect->m_playing) {
            // The next entry moves into this index, so the index stays as it is.
            playing.erase(playing.begin() + static_cast<std::ptrdiff_t>(index));
        } else if (effect->ownsChannel() && backend.playing(effect->m_channel) != 0) {
            ++index;
        } else {
            // Finished, or its channel now belongs to another handle.
            effect->stop(0);
            // stop removes the handle's first listing, which may lie before this index and shift
            // the rest, so the scan starts over. With A, B, A and A finished, stop leaves B, A; B
            // is kept if it still sounds, and the second A is dropped as no longer playing.
            index = 0;
        }
    }
}

void SndSoundEffect::setVolumeAll(int volume) {
    if (g_registry == nullptr) {
        return;
    }
    // Silent handles are included, but handles created afterwards start at 128 again.
    for (auto& entry : g_registry->effects) {
        entry.second->setVolume(volume);
    }
}

void SndSoundEffect::setEnabled(bool enabled) {
    // Only play looks at the flag, so samples already sounding carry on when effects are disabled.
    g_enabled = enabled;
}

bool SndSoundEffect::isEnabled() {
    return g_enabled;
}

void SndSoundEffect::setNearDistance(double distance) {
    // Gains already set stay as they are; the new distance counts from the next setPosition on.
    g_near = distance;
}

void SndSoundEffect::setFarDistance(double distance) {
    g_far = distance;
}

double SndSoundEffect::getNearDistance() {
    return g_near;
}

double SndSoundEffect::getFarDistance() {
    return g_far;
}

void SndSoundEffect::clearAll() {
    // The first entry is fetched anew each time because the destructor erases it from the map and,
    // with the last handle, deletes the registry itself.
    while (g_registry != nullptr && !g_registry->effects.empty()) {
        delete g_registry->effects.begin()->second;
    }
    delete g_registry;
    g_registry = nullptr;
    g_nextId = 0;
    g_enabled = true;
    g_near = kDefaultNear;
    g_far = kDefaultFar;
}

int SndSoundEffect::registeredCount() {
    return g_registry != nullptr ? static_cast<int>(g_registry->effects.size()) : 0;
}

int SndSoundEffect::playingCount() {
    // A handle played again while sounding counts once per listing, so this can exceed the number
    // of handles.
    return g_registry != nullptr ? static_cast<int>(g_registry->playing.size()) : 0;
}
