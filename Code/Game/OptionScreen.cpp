/*
 * Shows four check boxes and a return button and passes each change on to the application. The
 * boxes themselves hold the current choices: setOptions() fills them, onCheckBoxChanged() applies
 * a single change, and leave() reads all four back for writing. Two control orders drive the
 * keyboard, one for moving the hover and one for Enter.
 */
#include "Code/Game/OptionScreen.h"

#include <new>

#include "Base/App/Log.h"
#include "Base/Ui/UiButton.h"
#include "Base/Ui/UiCheckBox.h"
#include "Base/Ui/UiIcon.h"
#include "Code/Game/KrelApplication.h"

namespace {

// One name gives both pictures: "music_checkbox" becomes "music_checkbox.pcx" and
// "music_checkbox_lit.pcx". The caller must take ownership of the box, here through own().
UiCheckBox* makeBox(KrelApplication* app, std::int32_t id, const char* name, double x, double y,
                    double width) {
    const std::string picture = name;
    UiCheckBox* box = new (std::nothrow)
        UiCheckBox(app, id, picture + ".pcx", picture + "_lit.pcx", x, y, MenuScreen::kDepth, width, 32.0);
    KM_CHECK_NEW(box);
    return box;
}

}  // namespace

OptionScreen::OptionScreen(KrelApplication* app) : MenuScreen(app, "mainmenu.pcx") {
    m_label = new (std::nothrow)
        UiIcon(app, kLabel, "optionsmenulabel.pcx", 0.0, 150.0, kDepth, 512.0, 32.0, false);
    KM_CHECK_NEW(m_label);
    own(m_label);
    m_return = new (std::nothrow)
        UiButton(app, kReturn, "return_to_main_menu_button.pcx", "return_to_main_menu_button_lit.pcx", 0.0,
                 -300.0, kDepth, 512.0, 32.0, false);
    KM_CHECK_NEW(m_return);
    own(m_return);
    // Taken as centres, the x values line up the left edges: -128 - 256 / 2 and 0 - 512 / 2 are
    // both -256.
    m_fullScreen = own(makeBox(app, kFullScreen, "fullscreen_checkbox", -128.0, 50.0, 256.0));
    m_music = own(makeBox(app, kMusic, "music_checkbox", -128.0, 0.0, 256.0));
    m_effects = own(makeBox(app, kEffects, "sound_effects_checkbox", 0.0, -50.0, 512.0));
    m_scoreBox = own(makeBox(app, kScoreBox, "score_box_checkbox", -128.0, -100.0, 256.0));
    // Navigation follows the layout from y 50 down to -300. The Enter order puts the return button
    // first, so it wins if a box is hovered too.
    m_navigation = {m_fullScreen, m_music, m_effects, m_scoreBox, m_return};
    m_enterOrder = {m_return, m_fullScreen, m_music, m_effects, m_scoreBox};
}

// The score box comes second here, unlike in the ids. All four are bools, so a swapped pair would
// still compile.
void OptionScreen::setOptions(bool fullScreen, bool scoreBox, bool music, bool effects) {
    m_fullScreen->setChecked(fullScreen);
    m_scoreBox->setChecked(scoreBox);
    m_music->setChecked(music);
    m_effects->setChecked(effects);
}

void OptionScreen::setFullScreenChecked(bool fullScreen) {
    m_fullScreen->setChecked(fullScreen);
}

UiCheckBox* OptionScreen::getCheckBox(std::int32_t id) const {
    switch (id) {
        case kFullScreen:
            return m_fullScreen;
        case kMusic:
            return m_music;
        case kEffects:
            return m_effects;
        case kScoreBox:
            return m_scoreBox;
        default:
            return nullptr;
    }
}

void OptionScreen::update(std::uint32_t) {
    // Repeated on every update, so disabling this box elsewhere lasts only until the next one.
    m_fullScreen->enable();
}

void OptionScreen::onCharDown(char c) {
    // Both line feed (10) and carriage return (13) count as Enter; the joystick mapping sends
    // '\n', which is 10.
    if (c == 10 || c == 13) {
        enterHovered(m_enterOrder, c);
    } else if (c == 27) {
        leave();
    }
}

void OptionScreen::onKeyDown(std::int32_t key) {
    moveHover(m_navigation, key);
}

void OptionScreen::onButtonClicked(std::int32_t id) {
    if (id == kReturn) {
        leave();
    }
}

void OptionScreen::onCheckBoxChanged(std::int32_t id, bool checked) {
    switch (id) {
        case kFullScreen:
            m_app->toggleFullScreen(checked);
            break;
        case kMusic:
            m_app->setMusicEnabled(checked);
            break;
        case kEffects:
            m_app->setEffectsEnabled(checked);
            break;
        case kScoreBox:
            m_app->setScoreBoxEnabled(checked);
            break;
        default:
            break;
    }
}

void OptionScreen::leave() {
    // The argument order matches setOptions(): full screen, score box, music, effects.
    m_app->writeOptions(m_fullScreen->isChecked(), m_scoreBox->isChecked(), m_music->isChecked(),
                        m_effects->isChecked());
}
