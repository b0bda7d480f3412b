#pragma once
// A 400 by 200 hint picture that shows over the map and freezes play until a
// key dismisses it. It is an item of kind 6, so it can lie in a map as a
// pick-up; it also serves the cut-scene pictures, the advice characters give
// and a thief's note. Its text, when not empty, names the objective picture
// that showing it sets.

#include <memory>
#include <string>

#include "Code/Krel/Item.h"

class GphAnimatedTexture;
class GphRect;
class ShpCoord;

class Hint : public Item {
public:
    // An item of kind 6 ("hint.ogg"); the box is a 400 by 200 rectangle
    // showing the whole picture file (black transparent), not shown yet.
    Hint(const std::string& picture, const std::string& text);
    ~Hint() override;

    // The box while showing, then the item as usual (its icon, or its
    // popup until that has faded). Saved as the plain "<ITEM>" record.
    void draw() override;

    // Places the box at the point (x, y and depth) and shows it.
    void show(const ShpCoord& where);
    void hide();
    bool isShowing() const { return m_showing; }
    const std::string& getText() const { return m_text; }
    GphRect* getBox() const { return m_box.get(); }

private:
    // The box does not own its texture; the hint owns both.
    std::unique_ptr<GphAnimatedTexture> m_boxTexture;
    std::unique_ptr<GphRect> m_box;
    bool m_showing = false;
    std::string m_text;
};
