#pragma once
// A one-line text field drawn in a bitmap font over an optional background,
// left-aligned (0), right-aligned (1) or centred (2), with a blinking caret
// while it has the focus. Typed characters are inserted at the caret when
// they fit the box's width and the text holds fewer than kMaxTypedLength
// characters; backspace, delete, the arrows, home and end edit and move.
//
// The box decides nothing itself: it tells its parent when it is activated
// (a click or Enter without focus: onTextBoxActivated) and when editing is
// committed (Enter with focus, Tab, Escape: onTextBoxCommitted). The parent
// gives it the focus.
//
// setText takes a text of any length (names come from files); only typing is
// limited.

#include <cstdint>
#include <string>

#include "Base/Ui/UiControl.h"

class GphRect;
class UiFont;
class UiIcon;

class UiTextBox : public UiControl {
public:
    static constexpr std::size_t kMaxTypedLength = 51;

    UiTextBox(AppBase* app, std::int32_t id, const std::string& backgroundImage,
              const std::string& litBackgroundImage, double x, double y, double z, double width,
              double height, UiFont* font, const std::string& text, std::int32_t alignment, bool readOnly);
    ~UiTextBox() override;

    void setPosition(double x, double y, double z) override;
    void draw() override;
    void update(std::uint32_t ms) override;
    void onCharDown(char c) override;
    void onKeyDown(std::int32_t key) override;
    void onKeyUp(std::int32_t key) override { (void)key; }
    void onMouseMove(double x, double y) override;
    void onLeftButtonUp(double x, double y) override;

    void setText(const std::string& text) { m_text = text; }
    const std::string& text() const { return m_text; }
    bool isEmpty() const { return m_text.empty(); }
    void setAlignment(std::int32_t alignment) { m_alignment = alignment; }
    std::int32_t getAlignment() const { return m_alignment; }
    void setReadOnly(bool value) { m_readOnly = value; }
    bool isReadOnly() const { return m_readOnly; }
    // The caret is kept within 0 to the text length.
    void setCaret(std::int32_t index);
    std::int32_t getCaret() const;
    void caretToEnd() { m_caret = static_cast<std::int32_t>(m_text.size()); }
    void setUppercase(bool value) { m_uppercase = value; }
    bool isCaretHidden() const { return m_caretHidden; }

    // Where draw put the caret bar last (x, centre of the bar) and whether it
    // was drawn; for tests and tools.
    bool caretDrawn() const { return m_caretDrawn; }
    double caretDrawnX() const { return m_caretDrawnX; }

private:
    void insert(char c);
    // The caret clamped to the current text (setText may have shortened it).
    std::size_t caretIndex() const;

    UiFont* m_font;
    std::string m_text;
    std::int32_t m_alignment;
    bool m_readOnly;
    std::int32_t m_caret = 0;
    GphRect* m_glyphQuad = nullptr;
    GphRect* m_caretBar = nullptr;
    UiIcon* m_background = nullptr;
    UiIcon* m_litBackground = nullptr;
    SndSoundEffect* m_clickSound = nullptr;
    double m_textX = 0.0;
    double m_textY = 0.0;
    double m_textWidth = 0.0;
    double m_textLeft = 0.0;
    double m_textRight = 0.0;
    double m_margin = 5.0;
    bool m_caretHidden = false;
    std::int32_t m_blinkMs = 0;
    bool m_uppercase = false;
    bool m_caretDrawn = false;
    double m_caretDrawnX = 0.0;
};
