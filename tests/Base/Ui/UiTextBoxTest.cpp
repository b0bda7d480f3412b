// Text boxes: editing at the caret, the width and length limits, the
// notifications, the caret blink and where the caret is drawn; and the font's
// glyph cache.

#include <gtest/gtest.h>

#include <string>

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Ui/UiTextBox.h"
#include "tests/Base/Ui/UiTestSupport.h"

namespace {

class UiTextBoxTest : public ::testing::Test {
protected:
    LogCapture log;
    SndRecorder sound;
    TestApp app;
    RecordingWindow window{&app};
    TestFont font;

    // A box 210 wide (200 units of text at 20 per glyph: 10 glyphs).
    UiTextBox* makeBox(const std::string& text, std::int32_t alignment = 0, double width = 210) {
        auto* box = new UiTextBox(&app, 3, "", "", 0, 0, 0, width, 40, &font, text, alignment, false);
        window.addChild(box);
        return box;
    }

    void type(UiTextBox& box, const std::string& keys) {
        for (char c : keys) {
            box.onCharDown(c);
        }
    }
};

TEST_F(UiTextBoxTest, EditsAtTheCaret) {
    std::unique_ptr<UiTextBox> box(makeBox(""));
    type(*box, "abd");
    EXPECT_EQ(box->text(), "abd");
    EXPECT_EQ(box->getCaret(), 3);
    box->onKeyDown(4);  // left
    type(*box, "c");
    EXPECT_EQ(box->text(), "abcd");
    EXPECT_EQ(box->getCaret(), 3);
    box->onKeyDown(10);  // home
    box->onKeyDown(9);   // delete
    EXPECT_EQ(box->text(), "bcd");
    EXPECT_EQ(box->getCaret(), 0);
    box->onCharDown(8);  // backspace at 0: nothing
    EXPECT_EQ(box->text(), "bcd");
    box->onKeyDown(11);  // end
    box->onKeyDown(9);   // delete at the end: nothing
    box->onKeyDown(5);   // right at the end: nothing
    EXPECT_EQ(box->getCaret(), 3);
    box->onCharDown(8);
    EXPECT_EQ(box->text(), "bc");
    EXPECT_EQ(box->getCaret(), 2);
    box->onKeyDown(6);  // up: ignored
    EXPECT_EQ(box->getCaret(), 2);
}

TEST_F(UiTextBoxTest, ControlCodesChangeNothing) {
    std::unique_ptr<UiTextBox> box(makeBox("ab"));
    box->caretToEnd();
    for (int code = 0; code < 32; ++code) {
        if (code == 8 || code == 9 || code == 10 || code == 13 || code == 27) {
            continue;
        }
        box->onCharDown(static_cast<char>(code));
    }
    EXPECT_EQ(box->text(), "ab");
    EXPECT_EQ(box->getCaret(), 2);
    EXPECT_TRUE(window.calls.empty());
}

TEST_F(UiTextBoxTest, TypingStopsAtTheWidth) {
    std::unique_ptr<UiTextBox> box(makeBox(""));
    type(*box, "abcdefghij");  // 10 x 20 = 200 = 210 - 2 x 5
    EXPECT_EQ(box->text(), "abcdefghij");
    sound.clearCalls();
    type(*box, "k");
    EXPECT_EQ(box->text(), "abcdefghij");
    EXPECT_EQ(box->getCaret(), 10);
    EXPECT_EQ(sound.count("play"), 0);
    EXPECT_TRUE(window.calls.empty());
}

TEST_F(UiTextBoxTest, UppercaseUsesTheTypedLetterForTheWidthTest) {
    std::unique_ptr<UiTextBox> box(makeBox("", 0, 30));  // room for 20 units
    box->setUppercase(true);
    type(*box, "w");  // 'w' is 20 wide, 'W' 30: it fits as typed
    EXPECT_EQ(box->text(), "W");
}

TEST_F(UiTextBoxTest, LongTextsAreHeldAndTypingIsLimited) {
    // A name from a file may be longer than anything typed.
    const std::string longName(300, 'i');
    std::unique_ptr<UiTextBox> box(makeBox(longName, 0, 100000));
    EXPECT_EQ(box->text(), longName);
    box->setCaret(1000);  // past the end: kept at the end
    EXPECT_EQ(box->getCaret(), 300);
    type(*box, "x");
    EXPECT_EQ(box->text(), longName);
    box->onCharDown(8);
    EXPECT_EQ(box->text().size(), 299u);
    box->setFocus(true);
    box->draw();

    // Typing into a wide box stops at 51 characters.
    box->setText("");
    box->setCaret(0);
    type(*box, std::string(60, 'i'));
    EXPECT_EQ(box->text().size(), UiTextBox::kMaxTypedLength);

    // A caller that shortens the text without moving the caret.
    box->setText("ab");
    EXPECT_EQ(box->getCaret(), 2);
    type(*box, "c");
    EXPECT_EQ(box->text(), "abc");
    box->setText("");
    box->onKeyDown(9);
    box->onCharDown(8);
    box->onKeyDown(4);
    EXPECT_EQ(box->getCaret(), 0);
    box->draw();
}

TEST_F(UiTextBoxTest, EnterActivatesThenCommitsAndEscapeAlwaysCommits) {
    std::unique_ptr<UiTextBox> box(makeBox("bob"));
    box->onCharDown(13);
    EXPECT_EQ(window.calls, std::vector<std::string>{"activated 3"});
    box->setFocus(true);
    box->caretToEnd();
    type(*box, "x");
    box->onCharDown(10);
    EXPECT_FALSE(box->isFocused());
    box->onCharDown(27);  // without focus as well
    box->setFocus(true);
    box->onCharDown(9);
    EXPECT_EQ(window.calls, (std::vector<std::string>{"activated 3", "committed 'bobx' 3",
                                                      "committed 'bobx' 3", "committed 'bobx' 3"}));
    EXPECT_FALSE(box->isFocused());
}

TEST_F(UiTextBoxTest, ClickActivatesOnlyWithoutFocus) {
    std::unique_ptr<UiTextBox> box(makeBox("a"));
    sound.clearCalls();
    box->onLeftButtonUp(0, 0);
    EXPECT_EQ(window.calls, std::vector<std::string>{"activated 3"});
    EXPECT_EQ(sound.count("play"), 1);
    box->setFocus(true);
    box->onLeftButtonUp(0, 0);
    box->setFocus(false);
    box->disable();
    box->onLeftButtonUp(0, 0);
    EXPECT_EQ(window.calls.size(), 1u);
}

TEST_F(UiTextBoxTest, FocusedBoxTakesTheKeysFromItsWindow) {
    std::unique_ptr<UiTextBox> box(makeBox(""));
    box->setFocus(true);
    window.dispatchCharDown('q');
    EXPECT_EQ(box->text(), "q");
    EXPECT_TRUE(window.calls.empty());
}

TEST_F(UiTextBoxTest, CaretBlinksEvery500Milliseconds) {
    std::unique_ptr<UiTextBox> box(makeBox(""));
    int frames = 0;
    while (!box->isCaretHidden()) {
        box->update(30);
        ++frames;
        ASSERT_LT(frames, 100);
    }
    EXPECT_EQ(frames, 17);  // 510 ms
    for (int i = 0; i < 16; ++i) {
        box->update(30);  // 10 + 480 = 490 ms
    }
    EXPECT_TRUE(box->isCaretHidden());
    box->update(30);
    EXPECT_FALSE(box->isCaretHidden());
}

TEST_F(UiTextBoxTest, CaretPositionFollowsGlyphsAndAlignment) {
    std::unique_ptr<UiTextBox> box(makeBox(""));  // text left edge -105
    box->draw();
    EXPECT_FALSE(box->caretDrawn());  // no focus
    box->setFocus(true);
    box->draw();
    ASSERT_TRUE(box->caretDrawn());
    EXPECT_DOUBLE_EQ(box->caretDrawnX(), -105 + 5 + 15 + 2);

    box->setText("ab");
    box->caretToEnd();
    box->draw();  // glyphs centred at -90 and -70; the bar starts at -60
    EXPECT_DOUBLE_EQ(box->caretDrawnX(), -60 + 2);
    box->setCaret(1);
    box->draw();  // before 'b': its left edge -80, bar centre 2 further left
    EXPECT_DOUBLE_EQ(box->caretDrawnX(), -80 - 2);

    box->setAlignment(1);  // right: last glyph ends at 105 - 5
    box->caretToEnd();
    box->draw();
    EXPECT_DOUBLE_EQ(box->caretDrawnX(), 100 + 2);
    box->setAlignment(2);  // centred: 40 wide around 0
    box->draw();
    EXPECT_DOUBLE_EQ(box->caretDrawnX(), 20 + 2);

    box->setReadOnly(true);
    box->draw();
    EXPECT_FALSE(box->caretDrawn());
}

TEST_F(UiTextBoxTest, GlyphsWithoutTextureAreSkippedAsSpace) {
    std::unique_ptr<UiTextBox> box(makeBox("a#b"));  // '#' drawn as a space (20)
    box->setFocus(true);
    box->caretToEnd();
    box->draw();
    // 'a' at -90; the step to '#' counts its measured width 0: 10, so '#'
    // (drawn with the 20 wide space) is at -80; then 10 + 10 to 'b' at -60,
    // whose right edge is -50.
    EXPECT_DOUBLE_EQ(box->caretDrawnX(), -50 + 2);
}

TEST(UiFont, CachesGlyphsAndMeasures) {
    LogCapture log;
    TestApp app;
    TestFont font;
    EXPECT_EQ(font.getTextWidth(""), 0u);
    EXPECT_EQ(font.asked, 0);
    GphAnimatedTexture* a = font.glyphTexture('a');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(font.glyphTexture('a'), a);
    EXPECT_EQ(font.asked, 1);
    EXPECT_EQ(font.getCharWidth('a'), 20u);
    EXPECT_EQ(font.getTextWidth("ali"), 40u);
    EXPECT_EQ(font.getCharWidth('#'), 0u);
    EXPECT_EQ(font.glyphTexture('#'), nullptr);
    const int before = font.asked;
    font.glyphTexture('#');
    EXPECT_EQ(font.asked, before + 1);  // asked again every time
    EXPECT_EQ(font.getName(), "TestFont");
}

}  // namespace
