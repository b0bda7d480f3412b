#pragma once
// What the five chapter pages (PageScreen1 to PageScreen5) share: the page
// picture, the check mark, the title, the objective, the secret cell's
// placeholder, the six level buttons, the next and previous buttons, and the
// progress (done flags, completion counter, size of the secret button). Each
// page window owns one and adds its own unlock rules, hover targets and, for
// page 1, the keyboard fallback. The shape of a page comes from its
// ChapterRules.
//
// Layout (game view, half size 400): page picture 800 by 800 at (0, 0);
// title 400 by 40 at (0, 276); objective 400 by 25 at (0, -203); level cells
// 200 by 200; next 80 by 40 at (340, -261); previous at (-340, -261); all at
// depth -10. The page's child list: title, objective, placeholder, levels by
// id, next, previous (the secret button is drawn over the placeholder).
//
// A level button is locked (disabled, its locked picture if it has one), open
// (enabled) or done (disabled, its locked picture deleted, a check mark
// drawn over its top-right corner). The secret button is hidden until the
// chapter's secret exit reveals it; hidden buttons are always disabled.
//
// The helpers for the buttons' keyboard and mouse handling are static so
// that the summary page (PageScreen6) uses the same ones.

#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "Code/Game/ChapterRules.h"

class AppBase;
class GphAnimatedTexture;
class GphRect;
class UiButton;
class UiControl;
class UiIcon;
class UiWindow;

class ChapterPage {
public:
    static constexpr std::int32_t kTitleId = 2;
    static constexpr std::int32_t kObjectiveId = 3;
    static constexpr std::int32_t kPlaceholderId = 4;
    static constexpr std::int32_t kFirstLevelId = 5;
    static constexpr std::int32_t kSecretId = 10;
    static constexpr std::int32_t kNextId = 11;
    static constexpr std::int32_t kPreviousId = 12;
    static constexpr int kLevels = ChapterRules::kLevels;
    static constexpr int kSecret = kLevels - 1;  // index of the secret level on pages with one
    static constexpr double kDepth = -10.0;
    static constexpr double kFullSecretSize = 200.0;
    static constexpr double kRevealSecretSize = 10.0;
    // Growth of a revealed secret button, units per second.
    static constexpr double kSecretGrowth = 400.0;

    // Builds the widgets and appends them to the page's child list; the page
    // then hides the secret and next buttons. Places the window's camera at
    // the origin first.
    ChapterPage(UiWindow& page, AppBase* app, const ChapterRules& rules);
    // Takes the widgets off the page's list and deletes them, last first.
    ~ChapterPage();
    ChapterPage(const ChapterPage&) = delete;
    ChapterPage& operator=(const ChapterPage&) = delete;

    const ChapterRules& getRules() const { return m_rules; }
    // The button of an id 5 to 12; null for any other id or a missing button.
    UiButton* getButton(std::int32_t id) const;
    UiButton* getLevelButton(int index) const;  // 0 to 5, else null
    UiButton* getSecretButton() const;          // null without a secret level
    UiButton* getNextButton() const { return m_next.get(); }
    UiButton* getPreviousButton() const { return m_previous.get(); }
    UiIcon* getTitle() const { return m_title.get(); }
    UiIcon* getObjective() const { return m_objective.get(); }
    UiIcon* getPlaceholder() const { return m_placeholder.get(); }
    GphRect* getCheckMark() const { return m_checkMark.get(); }

    bool isDone(int index) const { return index >= 0 && index < kLevels && m_done[index]; }
    std::int32_t getCounter() const { return m_counter; }
    double getSecretSize() const { return m_secretSize; }
    bool isSecretShown();

    // The level file of a level button's id; null for any other id.
    const char* levelFileOf(std::int32_t id) const;
    // The index of the level whose file is `levelFile`, or -1.
    int findLevel(const std::string& levelFile) const;

    // Steps 1 to 4 of a completion: marks the level done (counting it when
    // it counts), closes its button for good, takes the hover off it, shows
    // the next button when the level does so and reveals the secret on the
    // secret exit (exit code 2) when the level does so. Returns the level's
    // index, or -1 when the file is none of the page's (nothing changes).
    int markCompleted(const std::string& levelFile, int exitCode, bool& revealed);
    // Hovers the button (rollover sound) when there is one.
    static void hover(UiButton* button);
    // Places the camera of the application's window at the origin.
    void resetCamera() const { resetCamera(m_app); }
    static void resetCamera(AppBase* app);

    // Unlock rules are built from these: every button disabled, then the
    // open ones enabled (a null button is skipped).
    void disableAll();
    static void open(UiButton* button);
    void showNext();

    // The button of the first of the listed levels (indices) that is not
    // done; null when all are done.
    UiButton* firstNotDone(std::initializer_list<int> levels) const;
    // The hover target of pages 2 to 4: after a regular level, the first
    // regular level not done taken cyclically from the one after it; after
    // the secret level, the first regular level not done; the next button
    // when all are done.
    UiButton* cyclicHoverTarget(int level) const;

    // Grows a revealed secret button by the elapsed time up to full size.
    void growSecret(std::uint32_t ms);
    // The check mark over every done level, in id order.
    void drawCheckMarks();

    // Enter (10 or 13) to the first hovered button: levels by id, next,
    // previous.
    void enterHovered(char c);
    // Left and right arrows along the ring. False when the key is an arrow
    // and no ring button is hovered (the page's fallback applies); true
    // otherwise.
    bool moveAlongRing(std::int32_t key);
    // Every button, levels by id, next, previous, takes its hover from the
    // pointer.
    void mouseMove(double x, double y);

    // The page's block of a saved game: the done flags, the counter (pages
    // with one) and the secret button's visibility (pages with a secret).
    // Reading takes the whole block before it changes anything: on a cut or
    // bad block it logs, returns -1 and leaves the page as it was. The page
    // applies its unlock rules after a successful read.
    int read(std::istream& in);
    int write(std::ostream& out);

    // Shared with the summary page.
    static void enterHovered(const std::vector<UiButton*>& order, char c);
    static void hoverFromPointer(const std::vector<UiButton*>& order, double x, double y);
    // A left-button press or release to the page's child under the pointer.
    static void leftButton(UiWindow& page, double x, double y, bool down);
    static std::unique_ptr<GphAnimatedTexture> makeTexture(const std::string& file, bool transparency);
    static std::unique_ptr<GphRect> makeRect(double size, GphAnimatedTexture* texture);
    static std::unique_ptr<UiIcon> makeIcon(AppBase* app, std::int32_t id, const std::string& file, double x,
                                            double y, double width, double height);
    static std::unique_ptr<UiButton> makeButton(AppBase* app, std::int32_t id, const std::string& baseName,
                                                bool disabledPicture, double x, double y, double width,
                                                double height);

private:
    // Levels by id, next, previous (those that exist).
    const std::vector<UiButton*>& buttons() const { return m_buttons; }
    void setSecretShown(bool shown);

    UiWindow& m_page;
    AppBase* m_app;
    const ChapterRules& m_rules;
    std::unique_ptr<GphAnimatedTexture> m_pageTexture;
    std::unique_ptr<GphRect> m_pageRect;
    std::unique_ptr<GphAnimatedTexture> m_checkTexture;
    std::unique_ptr<GphRect> m_checkMark;
    std::unique_ptr<UiIcon> m_title;
    std::unique_ptr<UiIcon> m_objective;
    std::unique_ptr<UiIcon> m_placeholder;
    std::unique_ptr<UiButton> m_levels[kLevels];
    std::unique_ptr<UiButton> m_next;
    std::unique_ptr<UiButton> m_previous;
    std::vector<UiButton*> m_buttons;
    bool m_done[kLevels] = {};
    std::int32_t m_counter = 0;
    double m_secretSize = kFullSecretSize;
};
