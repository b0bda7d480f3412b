#pragma once
// Helpers for the chapter page tests: a fixture with an application and a
// window without OpenGL (the pages reach the window's camera through it),
// any of the five chapter pages behind one interface, and the button states as short texts
// ("1-3 1-4 next") that table rows compare.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Base/App/PathManager.h"
#include "Base/Gph/GphImage.h"
#include "Base/Gph/GphTexture.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Snd/SndRecorder.h"
#include "Base/Ui/UiButton.h"
#include "Code/Game/ChapterPage.h"
#include "Code/Game/KrelApplication.h"
#include "Code/Game/PageScreen1.h"
#include "Code/Game/PageScreen2.h"
#include "Code/Game/PageScreen3.h"
#include "Code/Game/PageScreen4.h"
#include "Code/Game/PageScreen5.h"
#include "tests/support/TestSupport.h"

class GameScreen;

// One of the chapter pages 1 to 5.
class AnyPage {
public:
    virtual ~AnyPage() = default;
    virtual UiWindow& window() = 0;
    virtual ChapterPage& frame() = 0;
    virtual void levelCompleted(const std::string& levelFile, int exitCode) = 0;
    virtual void applyUnlocks() = 0;
};

template <class Page>
class PageOf : public AnyPage {
public:
    PageOf(KrelApplication* app, GameScreen* gameScreen) : m_page(app, gameScreen) {}
    UiWindow& window() override { return m_page; }
    ChapterPage& frame() override { return m_page.getFrame(); }
    void levelCompleted(const std::string& levelFile, int exitCode) override {
        m_page.levelCompleted(levelFile, exitCode);
    }
    void applyUnlocks() override { m_page.applyUnlocks(); }
    Page& page() { return m_page; }

private:
    Page m_page;
};

inline std::unique_ptr<AnyPage> makePage(int chapter, KrelApplication* app,
                                         GameScreen* gameScreen = nullptr) {
    switch (chapter) {
        case 1:
            return std::make_unique<PageOf<PageScreen1>>(app, gameScreen);
        case 2:
            return std::make_unique<PageOf<PageScreen2>>(app, gameScreen);
        case 3:
            return std::make_unique<PageOf<PageScreen3>>(app, gameScreen);
        case 4:
            return std::make_unique<PageOf<PageScreen4>>(app, gameScreen);
        case 5:
            return std::make_unique<PageOf<PageScreen5>>(app, gameScreen);
        default:
            return nullptr;
    }
}

// "1-3" for a level button, "next", "prev".
inline std::string buttonName(const ChapterPage& frame, std::int32_t id) {
    if (id == ChapterPage::kNextId) {
        return "next";
    }
    if (id == ChapterPage::kPreviousId) {
        return "prev";
    }
    return frame.getRules().levels[id - ChapterPage::kFirstLevelId].name;
}

// The id of a button by its short name; -1 when there is none.
inline std::int32_t buttonId(const ChapterPage& frame, const std::string& name) {
    for (std::int32_t id = ChapterPage::kFirstLevelId; id <= ChapterPage::kPreviousId; ++id) {
        if (frame.getButton(id) != nullptr && buttonName(frame, id) == name) {
            return id;
        }
    }
    return -1;
}

// The names of the buttons that pass a test, levels by id, next, previous.
template <class Test>
std::string buttonsWhere(const ChapterPage& frame, Test test) {
    std::string names;
    for (std::int32_t id = ChapterPage::kFirstLevelId; id <= ChapterPage::kPreviousId; ++id) {
        UiButton* button = frame.getButton(id);
        if (button != nullptr && test(button)) {
            names += (names.empty() ? "" : " ") + buttonName(frame, id);
        }
    }
    return names;
}

inline std::string enabledButtons(const ChapterPage& frame) {
    return buttonsWhere(frame, [](UiButton* b) { return b->isEnabled(); });
}
inline std::string hoveredButtons(const ChapterPage& frame) {
    return buttonsWhere(frame, [](UiButton* b) { return b->isHover(); });
}
inline std::string doneLevels(const ChapterPage& frame) {
    std::string names;
    for (int i = 0; i < ChapterPage::kLevels; ++i) {
        if (frame.isDone(i)) {
            names += (names.empty() ? "" : " ") + std::string(frame.getRules().levels[i].name);
        }
    }
    return names;
}

inline std::string levelFile(const std::string& name) {
    return "level" + name + ".xml";
}

// The player picks the level with the mouse (which leaves the hover on its
// button alone), plays it and leaves it through an exit.
inline void complete(AnyPage& page, const std::string& step) {
    const size_t colon = step.find(':');
    const std::string level = step.substr(0, colon);
    const int code = colon == std::string::npos ? 1 : std::stoi(step.substr(colon + 1));
    const bool file = level.size() > 4 && level.compare(level.size() - 4, 4, ".xml") == 0;
    const std::int32_t id = file ? -1 : buttonId(page.frame(), level);
    if (id >= 0) {
        UiButton* button = page.frame().getButton(id);
        page.window().onMouseMove(button->getX(), button->getY());
        EXPECT_EQ(level, hoveredButtons(page.frame()));
    } else {
        page.window().onMouseMove(-380.0, 0.0);  // over no button
    }
    page.levelCompleted(file ? level : levelFile(level), code);
}

// An application object (not started) with a window in the mode without
// OpenGL, in the game view (half size 400), and the sound recorder: all a
// page needs. The resource root is an empty folder: the pages build on
// without their pictures, which keeps the tests quick (the drawn pages are
// tested with the real window and pictures).
class PageTest : public ::testing::Test {
protected:
    void SetUp() override {
        GphWindow::setHeadless(true);
        PathManager::instance()->setRoot(m_root.path() + "/");
        m_app = std::make_unique<KrelApplication>();
        GphWindow* window = GphWindow::create(800, 600, 24, false, true, 1.0, 10000.0, 45.0, 400.0, "", true);
        ASSERT_NE(nullptr, window);
        m_app->setWindow(window);
    }
    void TearDown() override {
        m_app.reset();  // deletes the window
        GphTexture::resetRegistries();
        GphImage::emptyCache();
        GphWindow::setHeadless(false);
        PathManager::instance()->setRoot("./");
    }

    TempDir m_root;  // no pictures: the pages build on without them
    SndRecorder m_sound;
    LogCapture m_log;
    std::unique_ptr<KrelApplication> m_app;
};
