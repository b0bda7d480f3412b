#pragma once
// The base of every widget and, through UiWindow, of every screen: a Sprite
// with a parent, an ordered list of child controls, an id and the flags shown,
// enabled, focused and hover.
//
// Input reaches controls through the fixed set of virtual handlers below
// (called by UiWindow's dispatch). Widgets report to the control that added
// them as a child through the notification handlers (onButtonClicked and the
// others), which screens override.
//
// A control does not own its children: whoever creates a control deletes it.
// Deleting a control takes it out of its parent's list and leaves its
// children without a parent.

#include <cstdint>
#include <string>
#include <vector>

#include "Base/App/Sprite.h"

class AppBase;
class SndSoundEffect;

class UiControl : public Sprite {
public:
    UiControl(AppBase* app, std::int32_t id);
    ~UiControl() override;
    UiControl(const UiControl&) = delete;
    UiControl& operator=(const UiControl&) = delete;

    // Draws the control's own graphic, then every child in list order; a
    // hidden control draws neither.
    void draw() override;
    bool isOnScreen() override { return m_shown; }

    virtual void setFocus(bool value);
    // The first shown direct child (not an icon) whose box holds the point.
    virtual UiControl* controlAt(double x, double y);
    virtual void update(std::uint32_t ms);

    virtual void onCharDown(char c) { (void)c; }
    virtual void onCharUp(char c) { (void)c; }
    virtual void onKeyDown(std::int32_t key) { (void)key; }
    virtual void onKeyUp(std::int32_t key) { (void)key; }
    virtual void onJoyButtonDown(std::int32_t code) { (void)code; }
    virtual void onJoyButtonUp(std::int32_t code) { (void)code; }
    virtual void onMouseMove(double x, double y) { (void)x, (void)y; }
    virtual void onLeftButtonDown(double x, double y) { (void)x, (void)y; }
    virtual void onLeftButtonUp(double x, double y) { (void)x, (void)y; }
    virtual void onMiddleButtonDown(double x, double y) { (void)x, (void)y; }
    virtual void onMiddleButtonUp(double x, double y) { (void)x, (void)y; }
    virtual void onRightButtonDown(double x, double y) { (void)x, (void)y; }
    virtual void onRightButtonUp(double x, double y) { (void)x, (void)y; }

    // Notifications from child widgets.
    virtual void onButtonClicked(std::int32_t id) { (void)id; }
    virtual void onCheckBoxChanged(std::int32_t id, bool checked) { (void)id, (void)checked; }
    virtual void onSliderChanged(std::int32_t id, std::int32_t value) { (void)id, (void)value; }
    virtual void onSlideShowClosed(std::int32_t id) { (void)id; }
    virtual void onTextBoxActivated(std::int32_t id) { (void)id; }
    virtual void onTextBoxCommitted(std::int32_t id, const std::string& text) { (void)id, (void)text; }

    // Pictures (UiIcon) answer true: they never receive clicks.
    virtual bool isIcon() const { return false; }

    std::int32_t getId() const { return m_id; }
    UiControl* getParent() const { return m_parent; }
    void setParent(UiControl* parent) { m_parent = parent; }
    AppBase* getApplication() const { return m_application; }

    void addChild(UiControl* child);
    // Removes the first occurrence; the child's parent is cleared in any case.
    void removeChild(UiControl* child);
    // Moves this control to the end of its parent's list (drawn last).
    void moveToLast();
    const std::vector<UiControl*>& children() const { return m_children; }

    void show() { m_shown = true; }
    void hide() { m_shown = false; }
    void enable() { m_enabled = true; }
    void disable() { m_enabled = false; }
    bool isEnabled() const { return m_enabled; }

    // A control without a parent is always focused; otherwise its own flag
    // counts only while its parent is focused.
    bool isFocused() const;
    UiControl* focusedChild() const;
    void clearChildFocus();

    // Plays the rollover sound when the hover flag turns on.
    void setHover(bool value);
    bool isHover() const { return m_hover; }

    void setUserData(std::int32_t value) { m_userData = value; }
    std::int32_t getUserData() const { return m_userData; }

    // True when the point lies in the box, edges included.
    bool contains(double x, double y) const;
    // Converts a window pixel (origin top left, y down) into the world
    // coordinates in which controls are placed.
    void toLocal(double px, double py, double& x, double& y) const;

protected:
    // Stops and restarts a sound effect when there is one.
    static void restartSound(SndSoundEffect* sound);

private:
    std::vector<UiControl*> m_children;
    AppBase* m_application;
    UiControl* m_parent = nullptr;
    std::int32_t m_id;
    bool m_shown = true;
    bool m_enabled = true;
    bool m_focused = false;
    std::int32_t m_userData = 0;
    bool m_hover = false;
    SndSoundEffect* m_rolloverSound = nullptr;
};
