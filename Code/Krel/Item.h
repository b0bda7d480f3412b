#pragma once
// The base of every pick-up lying in a map. It shows a small icon until the
// player takes it; then it plays its pick-up sound and turns into a popup
// picture that rises and fades where it was taken. Items hold only state,
// pictures and sound; the map update applies what each kind does, by its
// kind code (ItemKind). Saved as an "<ITEM>" record.

#include <iosfwd>
#include <memory>
#include <string>

#include "Base/App/Sprite.h"
#include "Base/Snd/SndEffectHandle.h"

class GphRect;

class Item : public Sprite {
public:
    // The icon and popup are square-ish cells (x, y, height, width in the
    // image's pixels, y from the bottom row) of the two image files; the icon
    // lies at depth -40, the popup at -13.
    Item(int kind, const std::string& iconFile, const std::string& popupFile, const std::string& soundFile,
         double iconX, double iconY, double iconHeight, double iconWidth, double popupX, double popupY,
         double popupHeight, double popupWidth);
    ~Item() override;
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    // Nothing while the popup has faded out; otherwise the sprite's graphic.
    void draw() override;
    // "<ITEM>" collected, popup alpha, the sprite record, "</ITEM>". read is
    // entered after the opening tag; a collected item comes back as a hidden
    // popup.
    int read(std::istream& in) override;
    int write(std::ostream& out) override;
    // A shown popup fades by 0.35 and rises by 35 px per second.
    virtual void update(double seconds);

    int getKind() const { return m_kind; }
    // Collected: the popup replaces the icon at depth -13, and with playSound
    // the pick-up sound plays at the item.
    void setCollected(bool collected, bool playSound);
    bool isCollected() const { return m_collected; }
    // A value of 0 or below is stored as -1 and hides the popup.
    void setPopupAlpha(float alpha);
    float getPopupAlpha() const { return m_popupAlpha; }
    GphRect* getIcon() const { return m_icon.get(); }
    GphRect* getPopup() const { return m_popup.get(); }
    // The popup is the sprite's graphic.
    bool isShowingPopup() const;

private:
    int m_kind;
    // Both own their textures.
    std::unique_ptr<GphRect> m_icon;
    std::unique_ptr<GphRect> m_popup;
    SndEffectHandle m_sound;
    bool m_collected = false;
    float m_popupAlpha = 1.0f;
    double m_popupHeight;
    double m_popupWidth;
};
