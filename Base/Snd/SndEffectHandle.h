#pragma once
// Owns one SndSoundEffect made with SndSoundEffect::create and gives it back
// with SndSoundEffect::release when it goes. A handle whose file failed to
// load (or a default-made one) holds none, and every call on it does
// nothing, so users never test before playing. Move-only.
//
//   SndEffectHandle crash("crash.ogg");
//   crash.playAt(x, y);   // positioned at (x, y, 0), restarted from the top
//
// Like every effect, a handle must go before SndManager::reset (and so
// before a test's SndRecorder).

#include <string>

class ShpCoord;
class SndSoundEffect;

class SndEffectHandle {
public:
    SndEffectHandle() = default;
    // SndSoundEffect::create(name); holds none when that fails (logged there).
    explicit SndEffectHandle(const std::string& name);
    SndEffectHandle(SndEffectHandle&& other) noexcept;
    // Releases the effect held so far, then takes over the other's.
    SndEffectHandle& operator=(SndEffectHandle&& other) noexcept;
    SndEffectHandle(const SndEffectHandle&) = delete;
    SndEffectHandle& operator=(const SndEffectHandle&) = delete;
    ~SndEffectHandle();

    bool loaded() const { return m_effect != nullptr; }
    void play();
    // The usual one-shot positional sound: position (x, y, 0), stop at once,
    // play from the start.
    void playAt(double x, double y);
    void stop(int fadeMs = 0);
    bool isPlaying() const;
    void setLoop(bool loop);
    void setPosition(const ShpCoord& position);
    void pause();
    void resume();
    // The effect itself, or null; still owned by the handle.
    SndSoundEffect* get() const { return m_effect; }

private:
    SndSoundEffect* m_effect = nullptr;
};
