#pragma once
// An on/off switch in a map. Setting it locks (on) or unlocks (off) the doors
// wired to it and sets or clears the visible flag of its other targets,
// which starts and stops platforms and hammers and shows or hides enemies.
// A "<SWITCH>" has a two-frame lever picture, a "<SWITCH2>" none. The player
// pulls it from the map update; a Thief1 linked to it pulls it as it runs.

#include <iosfwd>
#include <memory>
#include <vector>

#include "Base/App/Sprite.h"
#include "Base/Snd/SndEffectHandle.h"

class GphAnimatedTexture;
class GphRect;

class Switch : public Sprite {
public:
    // The targets (not owned) are copied; noGraphic makes an invisible
    // trigger. Neither plays the sound nor touches the targets.
    Switch(const std::vector<Sprite*>& targets, bool on, bool noGraphic);
    ~Switch() override;
    Switch(const Switch&) = delete;
    Switch& operator=(const Switch&) = delete;

    // "<SWITCH>" on, the sprite record, "</SWITCH>". read is entered after
    // the opening tag, shows the saved frame and touches no target.
    int read(std::istream& in) override;
    int write(std::ostream& out) override;

    // Stores the state, applies it to every target (doors locked, others
    // shown), plays "switch.ogg" at the switch and shows the lever's frame.
    void setOn(bool on);
    void toggle();
    bool isOn() const { return m_on; }
    const std::vector<Sprite*>& getTargets() const { return m_targets; }
    GphRect* getRect() const { return m_graphic.get(); }

private:
    // Frame 1 while on, frame 0 while off (with a picture).
    void showFrame();

    std::vector<Sprite*> m_targets;
    // Frame 0 the off picture, frame 1 the on picture.
    std::unique_ptr<GphAnimatedTexture> m_frames;
    std::unique_ptr<GphRect> m_graphic;
    bool m_on;
    SndEffectHandle m_sound;
};
