/*
 * Adds a large picture box to an ordinary item, with a flag of its own, so the box can show
 * whether or not the item was collected. show places the box and sets the flag, draw renders it
 * while the flag is set, and hide only clears the flag.
 */
#include "Code/Krel/Hint.h"

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Base/Shp/ShpCoord.h"
#include "Code/Common/PictureCells.h"
#include "Code/Krel/ItemKind.h"

namespace {

constexpr picture_cells::Cell cell = picture_cells::kItemHint;
constexpr double boxLength = 400.0;
constexpr double boxWidth = 200.0;
// Where the box lies until it is shown.
constexpr double boxDepth = -10.0;

}  // namespace

Hint::Hint(const std::string& picture, const std::string& text)
    : Item(ItemKind::Hint, imageFile, imageFile, "hint.ogg", cell.x, cell.y, cell.height, cell.width, cell.x,
           cell.y, cell.height, cell.width),
      m_boxTexture(std::make_unique<GphAnimatedTexture>(picture, true, false)),
      m_text(text) {
    const ShpCoord origin(0.0, 0.0, boxDepth);
    // The box borrows the texture, which is declared before it and so is destroyed after it.
    m_box = std::make_unique<GphRect>(boxLength, boxWidth, &origin, m_boxTexture.get(), false);
}

Hint::~Hint() = default;

void Hint::draw() {
    if (m_showing) {
        m_box->render();
    }
    Item::draw();
}

void Hint::show(const ShpCoord& where) {
    m_box->setPosition(where);
    m_showing = true;
}

void Hint::hide() {
    m_showing = false;
}
