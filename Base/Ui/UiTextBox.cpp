/*
 * Edits and draws one line of text. Characters and keys change m_text and m_caret, and each edit
 * first passes the stored caret through caretIndex(), because setText can leave it beyond the end
 * of the text. draw lays the glyphs out anew each time from the font's widths, using one quad for
 * all of them, and finds the caret's place on the way. Focus is only given up here; the parent
 * hears of activation and commits and decides what follows.
 */
#include "Base/Ui/UiTextBox.h"

#include <cmath>
#include <new>

#include "Base/App/Log.h"
#include "Base/App/SpecialKey.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Snd/SndSoundEffect.h"
#include "Base/Ui/UiFont.h"
#include "Base/Ui/UiIcon.h"

namespace {

constexpr int kRectType = 6;
constexpr double kGlyphZ = -10.0;
constexpr std::int32_t kBlinkMs = 500;
// Width assumed where no glyph can be measured: an empty left-aligned box, and the first step when
// the first glyph has no texture.
constexpr double kEmptyGlyphWidth = 30.0;

GphRect* makeQuad(double length, double width) {
    ShpCoord origin(0.0, 0.0, kGlyphZ);
    auto* quad = new (std::nothrow) GphRect(length, width, &origin, nullptr, false, kRectType);
    KM_CHECK_NEW(quad);
    return quad;
}

}  // namespace

UiTextBox::UiTextBox(AppBase* app, std::int32_t id, const std::string& backgroundImage,
                     const std::string& litBackgroundImage, double x, double y, double z, double width,
                     double height, UiFont* font, const std::string& text, std::int32_t alignment,
                     bool readOnly)
    : UiControl(app, id), m_font(font), m_text(text), m_alignment(alignment), m_readOnly(readOnly) {
    m_textX = x;
    m_textY = y;
    // setPosition works out the text's left and right ends from this width, so it must be set
    // before the call below.
    m_textWidth = width;
    if (!backgroundImage.empty()) {
        m_background = new (std::nothrow) UiIcon(app, id, backgroundImage, x, y, z, width, height, false);
        KM_CHECK_NEW(m_background);
    }
    if (!litBackgroundImage.empty()) {
        m_litBackground =
            new (std::nothrow) UiIcon(app, id, litBackgroundImage, x, y, z, width, height, false);
        KM_CHECK_NEW(m_litBackground);
    }
    m_clickSound = SndSoundEffect::create("menu_item_click1.ogg");
    UiTextBox::setPosition(x, y, z);
    Sprite::setSize(height, width, true);
    m_glyphQuad = makeQuad(32.0, 32.0);
    m_caretBar = makeQuad(4.0, 32.0);
    m_caretBar->setColor(1.0f, 1.0f, 1.0f);
}

UiTextBox::~UiTextBox() {
    // The quad still refers to the last glyph texture borrowed from the font. Detaching it first
    // means the quad is deleted holding nothing of the font's.
    m_glyphQuad->setTexture(nullptr);
    m_caretBar->setTexture(nullptr);
    delete m_glyphQuad;
    m_glyphQuad = nullptr;
    delete m_caretBar;
    m_caretBar = nullptr;
    SndSoundEffect::release(m_clickSound);
    delete m_litBackground;
    m_litBackground = nullptr;
    delete m_background;
    m_background = nullptr;
}

void UiTextBox::setPosition(double x, double y, double z) {
    m_textX = x;
    m_textY = y;
    // The position is the box's centre: x 400 and width 200 give ends at 300 and 500.
    m_textLeft = m_textX - m_textWidth / 2;
    m_textRight = m_textX + m_textWidth / 2;
    Sprite::setPosition(x, y, z);
}

void UiTextBox::setCaret(std::int32_t index) {
    const auto length = static_cast<std::int32_t>(m_text.size());
    m_caret = index < 0 ? 0 : (index > length ? length : index);
}

std::int32_t UiTextBox::getCaret() const {
    return static_cast<std::int32_t>(caretIndex());
}

std::size_t UiTextBox::caretIndex() const {
    // Negative values must be caught before the cast, which would turn them into huge indices.
    if (m_caret <= 0) {
        return 0;
    }
    const auto caret = static_cast<std::size_t>(m_caret);
    return caret > m_text.size() ? m_text.size() : caret;
}

void UiTextBox::update(std::uint32_t ms) {
    m_blinkMs += static_cast<std::int32_t>(ms);
    if (m_blinkMs > kBlinkMs) {
        // Subtracting instead of zeroing keeps the blink even: 490 ms plus a 20 ms frame toggles
        // the caret and carries 10 ms over. There is one toggle a call, so a very long frame is
        // caught up over the next calls.
        m_blinkMs -= kBlinkMs;
        m_caretHidden = !m_caretHidden;
    }
}

void UiTextBox::onCharDown(char c) {
    // Going through unsigned char keeps characters above 127 positive; as negative numbers they
    // would be dropped as control codes below.
    const int code = static_cast<unsigned char>(c);
    switch (code) {
        case 8: {
            const std::size_t caret = caretIndex();
            if (caret > 0 && !m_text.empty()) {
                m_text.erase(caret - 1, 1);
                m_caret = static_cast<std::int32_t>(caret - 1);
            }
            return;
        }
        case 9:
        case 27:
            // The focus goes before the parent is told, so a parent that passes the focus on in
            // its handler does not have that undone here. Enter keeps the same order.
            setFocus(false);
            if (getParent() != nullptr) {
                getParent()->onTextBoxCommitted(getId(), m_text);
            }
            return;
        case 10:
        case 13:
            if (getParent() == nullptr) {
                return;
            }
            if (isFocused()) {
                setFocus(false);
                getParent()->onTextBoxCommitted(getId(), m_text);
            } else {
                getParent()->onTextBoxActivated(getId());
            }
            return;
        default:
            break;
    }
    if (code < 32) {
        return;
    }
    insert(c);
}

void UiTextBox::insert(char c) {
    // Typing stops at the length limit whatever the font's widths.
    if (m_text.size() >= kMaxTypedLength) {
        return;
    }
    // Without a font the width counts as 0 and only the length limit applies. With one, a box 200
    // wide takes text up to 190, the margin of 5 being kept free on both sides.
    const std::uint32_t required =
        m_font != nullptr ? m_font->getTextWidth(m_text) + m_font->getCharWidth(c) : 0u;
    if (required > getWidth() - 2 * m_margin) {
        return;
    }
    if (m_uppercase && c >= 'a' && c <= 'z') {
        c = static_cast<char>(c - 'a' + 'A');
    }
    const std::size_t caret = caretIndex();
    m_text.insert(caret, 1, c);
    m_caret = static_cast<std::int32_t>(caret + 1);
}

void UiTextBox::onKeyDown(std::int32_t key) {
    // Moves start from the clamped caret: if 9 is stored but the text now has 4 characters, Left
    // goes to 3.
    const std::size_t caret = caretIndex();
    switch (key) {
        case SK_LEFT:
            m_caret = static_cast<std::int32_t>(caret > 0 ? caret - 1 : 0);
            break;
        case SK_RIGHT:
            m_caret = static_cast<std::int32_t>(caret < m_text.size() ? caret + 1 : caret);
            break;
        case SK_DELETE:
            if (caret < m_text.size()) {
                m_text.erase(caret, 1);
            }
            // Deleting takes the character after the caret, so the caret stays; this only stores
            // its clamped value.
            m_caret = static_cast<std::int32_t>(caret);
            break;
        case SK_HOME:
            m_caret = 0;
            break;
        case SK_END:
            caretToEnd();
            break;
        default:
            break;
    }
}

void UiTextBox::onMouseMove(double x, double y) {
    setHover(isOnScreen() && isEnabled() && std::fabs(x - getX()) <= getHalfWidth() &&
             std::fabs(y - getY()) <= getHalfHeight());
}

void UiTextBox::onLeftButtonUp(double x, double y) {
    (void)x;
    (void)y;
    // A box that already has the focus is not activated again, so clicking into it while editing
    // neither sounds nor reports.
    if (!isEnabled() || getParent() == nullptr || isFocused()) {
        return;
    }
    restartSound(m_clickSound);
    getParent()->onTextBoxActivated(getId());
}

void UiTextBox::draw() {
    // Cleared before any early return, so caretDrawn() tells of this call and not of an earlier
    // one.
    m_caretDrawn = false;
    if (!isOnScreen()) {
        return;
    }
    UiIcon* background = isHover() ? m_litBackground : m_background;
    if (background != nullptr) {
        background->draw();
    }
    if (m_font == nullptr || m_alignment < 0 || m_alignment > 2) {
        return;
    }

    const std::size_t n = m_text.size();
    const double first = n > 0 ? m_font->getCharWidth(m_text[0]) : 0.0;
    // The pen is the centre of the next glyph, hence the half glyph width in each case. With ends
    // at 300 and 500, a first glyph of 20 and a total of 60, it starts at 315 for left, 445 for
    // right and 380 for centred.
    double pen = 0.0;
    if (m_alignment == 0) {
        pen = m_textLeft + m_margin + (n > 0 ? first : kEmptyGlyphWidth) / 2;
    } else {
        const std::uint32_t total = m_font->getTextWidth(m_text);
        if (m_alignment == 1) {
            pen = m_textRight - m_margin - total + first / 2;
        } else {
            pen = m_textX - static_cast<double>(total / 2) + first / 2;
        }
    }

    const std::size_t caret = caretIndex();
    double caretX = pen;
    bool caretMet = false;
    double step = kEmptyGlyphWidth;
    for (std::size_t i = 0; i < n; ++i) {
        if (i == caret) {
            caretX = pen;
            caretMet = true;
        }
        GphAnimatedTexture* glyph = m_font->glyphTexture(m_text[i]);
        if (glyph == nullptr) {
            glyph = m_font->glyphTexture(' ');
        }
        // With neither the glyph nor a space to draw, the pen repeats the previous step, leaving a
        // gap.
        if (glyph == nullptr) {
            pen += step;
            continue;
        }
        const double glyphWidth = glyph->getWidth();
        m_glyphQuad->setTexture(glyph);
        m_glyphQuad->setPosition(ShpCoord(pen, m_textY, kGlyphZ));
        m_glyphQuad->setLength(glyphWidth);
        m_glyphQuad->setWidth(glyph->getHeight());
        m_glyphQuad->render();
        // From centre to centre is half of this glyph plus half of the next: widths 20 and 10 give
        // 15. After the last glyph only its own half is added, which leaves the pen at the text's
        // right edge.
        step = glyphWidth / 2;
        if (i + 1 < n) {
            step += m_font->getCharWidth(m_text[i + 1]) / 2.0;
        }
        pen += step;
    }
    // The loop never meets a caret standing after the last character, nor one in an empty text; it
    // belongs where the pen stopped.
    if (!caretMet) {
        caretX = pen;
    }

    if (m_readOnly || m_caretHidden || !isFocused()) {
        return;
    }
    // Before a character the bar goes 2 left of that glyph's left edge: centre 380 and width 20
    // give 368. At the end it goes 2 right of the pen.
    if (caret < n) {
        caretX = caretX - m_font->getCharWidth(m_text[caret]) / 2.0 - 2;
    } else {
        caretX += 2;
    }
    m_caretBar->setPosition(ShpCoord(caretX, m_textY, kGlyphZ));
    m_caretBar->render();
    m_caretDrawn = true;
    m_caretDrawnX = caretX;
}
