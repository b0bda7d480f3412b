/*
 * Loads sample files through the sound backend and shares them from a map keyed by path. acquire
 * adds a reference to a cached sound or loads a new one; release drops a reference and, with the
 * last one, removes and deletes the sound. Paths that failed to load sit in a separate set that
 * outlives the map, so they stay refused until clearCache.
 */
#include "Base/Snd/SndSound.h"

#include <map>
#include <new>
#include <ostream>
#include <set>

#include "Base/App/DamagedData.h"
#include "Base/App/Log.h"
#include "Base/Shp/TagText.h"
#include "Base/Snd/SndBackend.h"

namespace {

using SoundCache = std::map<std::string, SndSound*>;

// Created by acquire on demand and deleted with its last entry, so null means that nothing is
// cached.
SoundCache* g_cache = nullptr;

// Paths that did not load: reported once, never tried again.
std::set<std::string>& failedPaths() {
    static std::set<std::string> paths;
    return paths;
}

}  // namespace

bool SndSound::hasFailed(const std::string& path) {
    return failedPaths().count(path) != 0;
}

SndSound* SndSound::acquire(const std::string& path) {
    if (path.empty()) {
        return nullptr;
    }
    if (g_cache == nullptr) {
        g_cache = new (std::nothrow) SoundCache();
        KM_CHECK_NEW(g_cache);
    }
    auto cached = g_cache->find(path);
    if (cached != g_cache->end()) {
        cached->second->addRef();
        return cached->second;
    }
    // The map may have been created a moment ago for this very call, so an empty one is removed
    // again before returning none.
    const auto giveUp = []() -> SndSound* {
        if (g_cache->empty()) {
            delete g_cache;
            g_cache = nullptr;
        }
        return nullptr;
    };
    // With the device closed the path is not marked as failed, so a later call can still load it
    // once a device is open.
    if (!SndBackend::get().isDeviceOpen() || hasFailed(path)) {
        return giveUp();
    }
    SndSound* sound = new (std::nothrow) SndSound(path);
    KM_CHECK_NEW(sound);
    if (sound->load() != 0) {
        KM_LOG("Failed to read sound: ", path);
        DamagedData::reportUnreadable(DamagedData::Kind::Sound, path, SndBackend::get().getDamage());
        failedPaths().insert(path);
        delete sound;
        return giveUp();
    }
    (*g_cache)[path] = sound;
    // The constructor starts the count at 1, which is the caller's reference, so no addRef is
    // needed here.
    return sound;
}

void SndSound::release(SndSound*& sound) {
    if (sound != nullptr) {
        sound->decRef();
        if (sound->getRefCount() == 0) {
            bool found = false;
            if (g_cache != nullptr) {
                auto cached = g_cache->find(sound->getFileName());
                // The constructor is public, so an uncached sound can have the same path as a
                // cached one; comparing the pointers keeps it from evicting the other.
                if (cached != g_cache->end() && cached->second == sound) {
                    g_cache->erase(cached);
                    found = true;
                }
                if (g_cache->empty()) {
                    delete g_cache;
                    g_cache = nullptr;
                }
            }
            if (!found) {
                KM_LOG("ERROR! Failed to find sound in map");
            }
            delete sound;
        }
    }
    sound = nullptr;
}

SndSound* SndSound::read(std::istream& in) {
    std::string path;
    TagRecord record(in, "</SOUND>");
    while (record.next()) {
        if (!record.field("<FILENAME>", path)) {
            record.unknown();
        }
    }
    if (record.failed()) {
        return nullptr;
    }
    // Without a file name the path is still empty, for which acquire returns none.
    return acquire(path);
}

void SndSound::clearCache() {
    failedPaths().clear();
    if (g_cache == nullptr) {
        return;
    }
    // Reference counts are ignored here: a sound goes even while effects hold it.
    for (auto& entry : *g_cache) {
        delete entry.second;
    }
    delete g_cache;
    g_cache = nullptr;
}

int SndSound::cacheSize() {
    return g_cache != nullptr ? static_cast<int>(g_cache->size()) : 0;
}

SndSound::SndSound(const std::string& path) : m_file(path) {}

SndSound::~SndSound() {
    if (m_chunk != nullptr) {
        SndBackend::get().freeChunk(m_chunk);
    }
}

int SndSound::write(std::ostream& out) const {
    TagText::writeLines(out, "<SOUND>", "<FILENAME>", m_file, "</FILENAME>", "</SOUND>");
    return 0;
}

int SndSound::load() {
    SndBackend& backend = SndBackend::get();
    if (m_chunk != nullptr) {
        backend.freeChunk(m_chunk);
    }
    // The result replaces the freed pointer even when it is null, so after a failed reload the
    // destructor does not free the old chunk twice.
    m_chunk = backend.loadChunk(m_file);
    if (m_chunk == nullptr) {
        KM_LOG("ERROR! Failed to load ", m_file);
        KM_LOG("       SDL returned error: ", backend.getError());
        return -1;
    }
    return 0;
}
