#pragma once
// One piece of background music: a file under the resource root's "Audio/"
// folder, played once or looped on the mixer's single music channel. Since
// there is one music channel, isPlaying, pause, resume, stop and
// haltUnlessLooping act on whatever music plays. Two process-wide settings
// apply to every piece: music enabled (the player's option) and the music
// volume 0 to 128.

#include <string>

#include <SDL/SDL_mixer.h>

class SndMusic {
public:
    // name is relative to "Audio/"; the piece is loaded at once.
    explicit SndMusic(const std::string& name);
    SndMusic(const SndMusic&) = delete;
    SndMusic& operator=(const SndMusic&) = delete;
    // Halts the music channel and frees the piece when it is loaded.
    virtual ~SndMusic();

    // (Re)loads the piece; 0, also when there is no audio device (the piece
    // stays silent); -1 (logged) when the file cannot be loaded.
    int load();
    // Starts the piece unless some music plays already, music is disabled or
    // the piece is not loaded.
    void play();
    void pause();
    void resume();
    // Fades out over ms milliseconds, or halts at once for 0.
    void stop(int ms);
    bool isPlaying() const;
    void setLoop(bool loop) { m_loop = loop; }
    bool getLoop() const { return m_loop; }
    void haltUnlessLooping();
    const std::string& getFileName() const { return m_file; }
    void setMusic(Mix_Music* music) { m_music = music; }
    Mix_Music* getMusic() const { return m_music; }

    static void setEnabled(bool enabled);
    static bool isEnabled();
    // 0 to 128, stored and applied while music is enabled; other values are
    // ignored.
    static void setVolume(int volume);
    static int getVolume();
    // Enabled, volume 128 (for tests; applies nothing).
    static void resetSettings();

private:
    void freeMusic();

    std::string m_file;
    Mix_Music* m_music = nullptr;
    bool m_loop = false;
};
