#pragma once
// A playable handle on a shared SndSound. Each user object creates its own
// handles with create and gives them back with release; a handle plays,
// stops, loops and sets its volume, and once given a position its loudness
// falls off with the distance to the listener:
//
//   d = larger of |x - listener x| and |y - listener y|
//   gain = 1 up to the near distance, 0.01 beyond the far distance,
//          falling linearly from 1 to 0 between them.
//
// Process-wide: a registry of every live handle (for setVolumeAll), the list
// of handles started by play and not yet stopped (swept once per main-loop
// pass), and a table of which handle owns which mixing channel. A handle acts
// on a channel only while it owns it: once its sample has ended and the mixer
// has handed the channel to another handle, the first one leaves it alone.

#include <string>

#include "Base/Shp/ShpCoord.h"

class SndSound;

class SndSoundEffect {
public:
    // A new handle on "Audio/" + name below the resource root; none for an
    // empty name or a file that does not load (logged).
    static SndSoundEffect* create(const std::string& name);
    // Stops a playing handle, drops one reference and deletes the handle with
    // the last one. Always sets the pointer to none.
    static void release(SndSoundEffect*& effect);
    // Once per main-loop pass: retires the handles whose channel has finished.
    static void sweep();
    // setVolume on every live handle, in ascending id order.
    static void setVolumeAll(int volume);
    static void setEnabled(bool enabled);
    static bool isEnabled();
    static void setNearDistance(double distance);
    static void setFarDistance(double distance);
    static double getNearDistance();
    static double getFarDistance();
    // Deletes every live handle, halting its channel, and restores the id
    // counter, the enabled flag and the distances (for tests). Pointers held
    // elsewhere become invalid.
    static void clearAll();
    // Live handles, and entries of the playing list.
    static int registeredCount();
    static int playingCount();

    SndSoundEffect(const SndSoundEffect&) = delete;
    SndSoundEffect& operator=(const SndSoundEffect&) = delete;
    // Removes the handle from the registry, from every place in the playing
    // list and from the channel table, then releases its sound.
    virtual ~SndSoundEffect();

    // Starts the sample on the first free channel (a handle still playing
    // restarts on its own channel); nothing without a sound, while effects are
    // disabled or when no channel is free.
    void play();
    // Fades the channel out over ms milliseconds, or halts it for 0.
    void stop(int ms);
    void pause();
    void resume();
    bool isPlaying() const { return m_playing; }
    void setLoop(bool loop) { m_loop = loop; }
    bool getLoop() const { return m_loop; }
    // 0 to 128; other values are ignored.
    void setVolume(int volume);
    int getVolume() const { return m_volume; }
    // Makes the handle positional and sets its gain from the listener.
    void setPosition(const ShpCoord& position);
    const ShpCoord& getPosition() const { return m_position; }
    bool isPositional() const { return m_positional; }
    void setAttenuation(double gain);
    double getAttenuation() const { return m_gain; }
    int getChannel() const { return m_channel; }
    void setChannel(int channel) { m_channel = channel; }
    unsigned getId() const { return m_id; }
    const std::string& getFileName() const { return m_file; }
    void addRef() { ++m_refCount; }
    void decRef() { --m_refCount; }
    int getRefCount() const { return m_refCount; }

private:
    explicit SndSoundEffect(const std::string& path);

    bool ownsChannel() const;
    int appliedVolume() const;

    unsigned m_id;
    SndSound* m_sound;
    ShpCoord m_position;
    bool m_positional = false;
    std::string m_file;
    int m_channel = -1;
    int m_volume = 128;
    bool m_loop = false;
    bool m_playing = false;
    int m_refCount = 1;
    double m_gain = 1.0;
};
