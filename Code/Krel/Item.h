#pragma once
// The base of every pick-up lying in a map. It shows a small icon until the
// player takes it; then it plays its pick-up sound and turns into a popup
// picture that rises and fades where it was taken. Items hold only state,
// pictures and sound; the map update applies what each kind does, by its
// kind code (ItemKind). Saved as an "<ITEM>" record:
//   <ITEM> collected popupAlpha <SPRITE> ... </SPRITE> </ITEM>

#include <iosfwd>
#include <memory>
#include <string>

#include "Base/App/Sprite.h"
#include "Base/Snd/SndEffectHandle.h"

class GphAnimatedTexture;
class GphRect;

class Item : public Sprite {
public:
    // The picture every pick-up's cells are cut from.
    static constexpr const char* imageFile = "items.png";

    // The icon and popup are cells (x, y of the lower-left corner counted
    // from the picture's bottom row, height and width, in pixels) of the two
    // image files, sampled without smoothing; the icon lies at depth -40, the
    // popup at -13. The sprite takes the icon's size. A sound file that fails
    // to load leaves the item silent.
    Item(int kind, const std::string& iconFile, const std::string& popupFile, const std::string& soundFile,
         double iconX, double iconY, double iconHeight, double iconWidth, double popupX, double popupY,
         double popupHeight, double popupWidth);
    // Each whole image as a 40 by 40 picture.
    Item(int kind, const std::string& iconFile, const std::string& popupFile, const std::string& soundFile);
    ~Item() override;
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    // Nothing while the popup shows and has faded out; otherwise the
    // sprite's graphic.
    void draw() override;
    // Entered after "<ITEM>". 0, or -1 (logged) when the stream ends or a
    // value does not parse before "</ITEM>"; the collected state and alpha
    // are applied only after the whole record. A collected item comes back
    // showing its popup, faded out (alpha -1), whatever alpha was saved.
    int read(std::istream& in) override;
    // -1 when the stream failed; "</ITEM>" is written only after a good
    // sprite record.
    int write(std::ostream& out) override;
    // While the popup shows: the alpha falls by 0.35 and the item rises by
    // 35 px per second; once the alpha reaches 0 it is -1 and nothing moves.
    // A lying item does not change.
    virtual void update(double seconds);

    int getKind() const { return m_kind; }
    // Stores the flag. Collected: the popup replaces the icon, with the
    // popup's size, at depth -13; with playSound the pick-up sound plays at
    // the item. The icon never comes back.
    void setCollected(bool collected, bool playSound);
    bool isCollected() const { return m_collected; }
    // A value of 0 or below is stored as -1 and makes the popup transparent;
    // any other value becomes the popup's alpha.
    void setPopupAlpha(float alpha);
    float getPopupAlpha() const { return m_popupAlpha; }
    GphRect* getIcon() const { return m_icon.get(); }
    GphRect* getPopup() const { return m_popup.get(); }
    // The pick-up sound loaded.
    bool hasSound() const { return m_sound.loaded(); }
    // The popup is the sprite's graphic.
    bool isShowingPopup() const;

private:
    int m_kind;
    // The rectangles do not own their textures; the item owns both.
    std::unique_ptr<GphAnimatedTexture> m_iconTexture;
    std::unique_ptr<GphRect> m_icon;
    std::unique_ptr<GphAnimatedTexture> m_popupTexture;
    std::unique_ptr<GphRect> m_popup;
    // Released first when the item goes.
    SndEffectHandle m_sound;
    bool m_collected = false;
    float m_popupAlpha = 1.0f;
    double m_popupHeight;
    double m_popupWidth;
};
