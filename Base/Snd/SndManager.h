#pragma once
// Opens and closes the audio device, owns the process-wide listener and
// carries the player's sound options to the music and effect classes. The
// application makes one during init, opens it with 16 channels and deletes it
// when it goes.

class SndListener;

class SndManager {
public:
    SndManager() = default;
    SndManager(const SndManager&) = delete;
    SndManager& operator=(const SndManager&) = delete;
    // Clears the audio-open flag and deletes the listener; does not close the
    // device.
    virtual ~SndManager();

    // Opens the device at 44100 Hz, or at 22050 Hz when that fails, with the
    // given number of mixing channels; 0, or -1 (logged) when neither opens.
    int open(int channels);
    // Closes the device; the audio-open flag stays as it was.
    int close();

    // Whether a device was opened (music is loaded only then).
    static bool isOpen();
    // The listener, made at (0, 0, 0) facing (0, 0, -1), up (0, 1, 0) by the
    // first call.
    static SndListener* listener();

    static void setMusicEnabled(bool enabled);
    static void setMusicVolume(int volume);
    static void setEffectsEnabled(bool enabled);
    static void setEffectsVolume(int volume);

    // Puts the whole sound state back as at start-up (for tests): deletes
    // every sound effect and cached sound, the listener, clears the
    // audio-open flag and restores the default options and distances.
    static void reset();
};
