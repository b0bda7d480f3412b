#pragma once
// Shared pieces of the widget tests: a sound recorder, an application with a
// window in the mode without a window (800 by 600, orthographic half size
// 512, camera at the origin), a window that records the notifications of its
// widgets, and a font with fixed glyph widths.

#include <cstdint>
#include <string>
#include <vector>

#include "Base/App/AppBase.h"
#include "Base/Snd/SndRecorder.h"
#include "Base/Ui/UiFont.h"
#include "Base/Ui/UiWindow.h"
#include "tests/support/TestSupport.h"

class TestApp : public AppBase {
public:
    // Opens the window; headless unless a real one is asked for.
    explicit TestApp(bool headless = true);
    ~TestApp() override;
};

// Records every notification and every input handler the window itself gets.
class RecordingWindow : public UiWindow {
public:
    explicit RecordingWindow(AppBase* app) : UiWindow(app, 1, true) {}

    std::vector<std::string> calls;
    double lastX = 0.0;
    double lastY = 0.0;

    void onButtonClicked(std::int32_t id) override { note("clicked", id); }
    void onCheckBoxChanged(std::int32_t id, bool checked) override {
        note(checked ? "checked" : "unchecked", id);
    }
    void onSliderChanged(std::int32_t id, std::int32_t value) override {
        note("slider " + std::to_string(value), id);
    }
    void onSlideShowClosed(std::int32_t id) override { note("closed", id); }
    void onTextBoxActivated(std::int32_t id) override { note("activated", id); }
    void onTextBoxCommitted(std::int32_t id, const std::string& text) override {
        note("committed '" + text + "'", id);
    }
    void onCharDown(char c) override { note("windowChar", static_cast<unsigned char>(c)); }
    void onKeyDown(std::int32_t key) override { note("windowKey", key); }
    void onMouseMove(double x, double y) override {
        lastX = x;
        lastY = y;
        note("windowMove", 0);
    }
    void onLeftButtonUp(double x, double y) override {
        lastX = x;
        lastY = y;
        note("windowLeftUp", 0);
    }

    void note(const std::string& what, std::int32_t id) { calls.push_back(what + " " + std::to_string(id)); }
};

// Glyphs of "font.pcx": 'i' and 'l' 10 wide, 'W' 30 wide, every other
// printable character 20 wide, all 32 high; '#' and control codes have none.
class TestFont : public UiFont {
public:
    TestFont() : UiFont("TestFont", "font.pcx", false) {}
    int asked = 0;
    int getGlyph(char c, int& x, int& y, int& width, int& height) override;
};
