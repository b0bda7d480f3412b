/*
 * Keeps the tree of controls and the state that widgets share: parent links, focus, hover and the
 * rollover sound. Drawing and updates run from a control down to its children in list order, while
 * focus is decided by walking up through the parents. addChild and removeChild change the list and
 * the child's parent pointer together, and the destructor undoes both links. toLocal turns window
 * pixels into the coordinates that contains and controlAt expect.
 */
#include "Base/Ui/UiControl.h"

#include <algorithm>

#include "Base/App/AppBase.h"
#include "Base/Gph/GphViewportOrthogonal.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Snd/SndSoundEffect.h"

UiControl::UiControl(AppBase* app, std::int32_t id) : m_application(app), m_id(id) {
    m_rolloverSound = SndSoundEffect::create("menu_item_rollover.ogg");
}

UiControl::~UiControl() {
    SndSoundEffect::release(m_rolloverSound);
    // A control deleted while still listed by its parent leaves that list,
    // and its children are no longer left pointing at it.
    if (m_parent != nullptr) {
        m_parent->removeChild(this);
    }
    for (UiControl* child : m_children) {
        // A child that has since been given another parent keeps that link.
        if (child->m_parent == this) {
            child->m_parent = nullptr;
        }
    }
    m_children.clear();
}

void UiControl::draw() {
    if (!m_shown) {
        return;
    }
    Sprite::draw();
    for (UiControl* child : m_children) {
        child->draw();
    }
}

void UiControl::setFocus(bool value) {
    if (m_parent != nullptr) {
        // Clearing the siblings first leaves at most one direct child with the flag set.
        m_parent->clearChildFocus();
    }
    m_focused = value;
}

UiControl* UiControl::controlAt(double x, double y) {
    for (UiControl* child : m_children) {
        if (child->isOnScreen() && child->contains(x, y) && !child->isIcon()) {
            return child;
        }
    }
    return nullptr;
}

void UiControl::update(std::uint32_t ms) {
    // The index and the size are read afresh on each pass, so a child's update may add controls to
    // this list, where an iterator could become invalid.
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        m_children[i]->update(ms);
    }
}

void UiControl::addChild(UiControl* child) {
    if (child == nullptr) {
        return;
    }
    m_children.push_back(child);
    child->m_parent = this;
}

void UiControl::removeChild(UiControl* child) {
    if (child == nullptr) {
        return;
    }
    auto found = std::find(m_children.begin(), m_children.end(), child);
    if (found != m_children.end()) {
        m_children.erase(found);
    }
    child->m_parent = nullptr;
}

void UiControl::moveToLast() {
    if (m_parent == nullptr) {
        return;
    }
    // removeChild clears m_parent, so the pointer is saved for the addChild call.
    UiControl* parent = m_parent;
    parent->removeChild(this);
    parent->addChild(this);
}

bool UiControl::isFocused() const {
    if (m_parent == nullptr) {
        return true;
    }
    return m_focused && m_parent->isFocused();
}

UiControl* UiControl::focusedChild() const {
    for (UiControl* child : m_children) {
        // isFocused also asks the parents, so a flagged child is not returned while this control
        // itself lacks focus.
        if (child->isFocused()) {
            return child;
        }
    }
    return nullptr;
}

void UiControl::clearChildFocus() {
    for (UiControl* child : m_children) {
        child->m_focused = false;
    }
}

void UiControl::setHover(bool value) {
    if (!m_hover && value && m_rolloverSound != nullptr) {
        restartSound(m_rolloverSound);
    }
    m_hover = value;
}

bool UiControl::contains(double x, double y) const {
    return getLeft() <= x && x <= getRight() && getBottom() <= y && y <= getTop();
}

void UiControl::restartSound(SndSoundEffect* sound) {
    if (sound != nullptr) {
        sound->stop(0);
        sound->play();
    }
}

// The view is 2 * s wide and 2 * s * aspect high. With left = -400, s = 400 and w = 800, pixel px
// = 600 gives x = -400 + 800 * 600 / 800 = 200. Without a window or a usable orthogonal view the
// result stays (0, 0).
void UiControl::toLocal(double px, double py, double& x, double& y) const {
    x = 0.0;
    y = 0.0;
    GphWindow* window = m_application != nullptr ? m_application->getWindow() : nullptr;
    if (window == nullptr) {
        return;
    }
    const double w = window->getWidth();
    const double h = window->getHeight();
    if (!window->isOpenGL()) {
        x = px;
        y = h - py;
        return;
    }
    const auto* view = dynamic_cast<const GphViewportOrthogonal*>(window->getViewport());
    if (view == nullptr || w <= 0.0 || h <= 0.0) {
        return;
    }
    const double s = view->getSize();
    x = view->getLeft() + 2.0 * s * px / w;
    y = view->getBottom() + 2.0 * s * view->getAspect() * (h - py) / h;
}
