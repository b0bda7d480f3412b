#pragma once
// One loaded sample file, shared through a process-wide cache keyed by its
// path with a reference count: every file is loaded once however many
// effects use it. Holders take a sound with acquire and give it back with
// release; the cache exists while it holds a sound.

#include <iosfwd>
#include <string>

#include <SDL/SDL_mixer.h>

class SndSound {
public:
    // The cached sound of a path with one more reference, or a newly loaded
    // one; none for an empty path or a file that does not load. A file that
    // did not load is logged the first time and not tried again; without a
    // sound device (SndBackend::isDeviceOpen) nothing is loaded or logged.
    static SndSound* acquire(const std::string& path);
    // Whether the path has failed to load before (and is not tried again).
    static bool hasFailed(const std::string& path);
    // Drops one reference; the last one removes the sound from the cache and
    // deletes it. Always sets the pointer to none.
    static void release(SndSound*& sound);
    // Reads the content of a "<SOUND>" record after its opening tag and
    // acquires the file it names; none on failure or without a file.
    static SndSound* read(std::istream& in);
    // Deletes every cached sound and the cache and forgets the files that
    // failed (for tests); pointers held elsewhere become invalid.
    static void clearCache();
    // Sounds in the cache.
    static int cacheSize();

    explicit SndSound(const std::string& path);
    SndSound(const SndSound&) = delete;
    SndSound& operator=(const SndSound&) = delete;
    virtual int write(std::ostream& out) const;
    virtual ~SndSound();

    // Loads the file; 0, or -1 (logged) when no sample results.
    int load();
    const std::string& getFileName() const { return m_file; }
    Mix_Chunk* getChunk() const { return m_chunk; }
    void addRef() { ++m_refCount; }
    void decRef() { --m_refCount; }
    int getRefCount() const { return m_refCount; }

private:
    Mix_Chunk* m_chunk = nullptr;
    std::string m_file;
    int m_refCount = 1;
};
