// Interface pictures: menu backgrounds, buttons, labels, check boxes, slides,
// chapter pages, speech bubbles and the handheld computer.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Code/Common/PictureCells.h"
#include "tools/datagen/pictures/Figures.h"
#include "tools/datagen/pictures/Painters.h"
#include "tools/datagen/pictures/PictureList.h"

namespace pictures {

namespace {

// Paints the interface pictures by name. paintScreen strips the extension and a "_lit" ending,
// looks the rest up in the tables of buttons, labels, check boxes and slides, and hands a match to
// that table's paint function; other names run down a chain of tests to drawing code of their own.
// Much of that code uses fixed coordinates, so the canvas must come in the size they were laid out
// for. Scattered detail such as stars and windows is picked by hashNoise from a position and a
// salt. A name that nothing matches returns false, which leaves it to the caller's next painter.
const Rgb kNavy = {18, 26, 58};
const Rgb kNavyLight = {40, 58, 116};
const Rgb kText = kTextLight;
const Rgb kShadow = {8, 10, 24};
const Rgb kSteelBlue = {96, 120, 170};
const Rgb kPaper = {236, 226, 196};
const Rgb kInk = {40, 34, 30};

// ---- Tables of words ----------------------------------------------------------

struct Words {
    // The key is the picture's name without extension and without "_lit", as paintScreen looks it
    // up after removing both.
    const char* name;
    const char* text;
};

// Buttons (a lit twin with "_lit" is drawn for each).
const Words kButtons[] = {
    {"title_continue_button", "CONTINUE"},
    {"start_game_button", "START NEW GAME"},
    {"resume_game_button", "LOAD GAME"},
    {"save_game_button", "SAVE GAME"},
    {"options_button", "OPTIONS"},
    {"return_to_game_button", "RETURN TO GAME"},
    {"return_to_game_button2", "RETURN TO GAME"},
    {"instructions_button", "INSTRUCTIONS"},
    {"high_scores_button", "HIGH SCORES"},
    {"exit_button", "EXIT"},
    {"return_to_main_menu_button", "MAIN MENU"},
    {"your_mission_button", "YOUR MISSION"},
    {"your_location_button", "YOUR LOCATION"},
    {"your_moves_button", "YOUR MOVES"},
    {"your_equipment_button", "YOUR EQUIPMENT"},
    {"dossiers_button", "DOSSIERS"},
};

// Titles and captions (plain, never lit).
const Words kLabels[] = {
    {"mainmenutitle", "MAIN MENU"},
    {"loadmenulabel", "LOAD GAME"},
    {"resume_game_label", "CHOOSE A GAME TO LOAD"},
    {"savemenulabel", "SAVE GAME"},
    {"save_game_label", "CHOOSE A SLOT TO SAVE IN"},
    {"type_name_label", "TYPE A NAME, THEN ENTER"},
    {"not_saved_label", "NOT SAVED: SLOT UNCHANGED"},
    {"cannot_save_label", "CANNOT SAVE IN DATA FOLDER"},
    {"not_loaded_label", "NOT LOADED: SAVE UNREADABLE"},
    {"level_unreadable_label", "NOT LOADED: LEVEL UNREADABLE"},
    {"optionsmenulabel", "OPTIONS"},
    {"instructionslabel", "INSTRUCTIONS"},
    {"highscoreslabel", "HIGH SCORES"},
    {"page1_title", "CHAPTER 1"},
    {"page2_title", "CHAPTER 2"},
    {"page3_title", "CHAPTER 3"},
    {"page4_title", "CHAPTER 4"},
    {"page5_title", "CHAPTER 5"},
    {"page6_title", "MISSION SUMMARY"},
    {"page1_objective", "CHOOSE A LEVEL TO PLAY"},
    {"page2_objective", "CHOOSE A LEVEL TO PLAY"},
    {"page5_objective", "THE LAST CHAPTER: CHOOSE A LEVEL"},
    {"level_not_loaded_label", "NOT LOADED: LEVEL UNREADABLE"},
};

// One row serves both states of a box, since the lit twin is looked up under its plain name.
const Words kCheckBoxes[] = {
    {"fullscreen_checkbox", "FULL SCREEN"},
    {"music_checkbox", "MUSIC"},
    {"sound_effects_checkbox", "SOUND EFFECTS"},
    {"score_box_checkbox", "SCORE BOX"},
};

// Instruction slides: a title and up to eleven lines each.
// Pick-ups shown enlarged on the equipment slides.
struct SlideItems {
    // Must equal the name of a row in kSlides: paintSlide searches this table with the slide's own
    // name.
    const char* name;
    picture_cells::Cell cells[2];
    // How many of the two cells are filled. It must not be larger than that, because paintSlide
    // divides by the size of a cell and an unfilled one has size zero.
    int count;
};

const SlideItems kSlideItems[] = {
    {"equipmentscreen1", {picture_cells::kItemGrenade}, 1},
    {"equipmentscreen2", {picture_cells::kItemApple, picture_cells::kItemExtraLife}, 2},
    {"equipmentscreen3", {picture_cells::kItemXRayGlasses}, 1},
    {"equipmentscreen4", {picture_cells::kItemShoes}, 1},
    {"equipmentscreen5", {picture_cells::kItemPhone}, 1},
    {"equipmentscreen6", {picture_cells::kItemGrenadeLauncher, picture_cells::kItemArmor}, 2},
};

struct Slide {
    const char* name;
    const char* title;
    // Each entry takes one row of 30 pixels, and an empty string leaves a blank row. Lines are not
    // wrapped, so a long sentence has to be split by hand.
    std::vector<const char*> lines;
    // Unlike the other names here this one keeps its extension, because it is looked up in
    // kPictureList.
    const char* figure;  // a sprite shown at the right, or null
};

// The equipment slides have no figure: their pick-ups come from kSlideItems and take the same
// place at the right, where a figure would be painted over them.
const Slide kSlides[] = {
    {"missionscreen1",
     "YOUR MISSION",
     {"AGENT KREL MORVISH, THE NIGHTVANE GANG", "IS AT WORK AGAIN.", "",
      "THEY GUARD THEIR LOOT IN DOCKS, MINES,", "FORESTS AND SECRET LABS.", "",
      "REACH THE DIAMOND AT THE END OF EACH", "LEVEL TO FINISH IT."},
     "krel_faceright.pcx"},
    {"missionscreen2",
     "YOUR MISSION",
     {"COLLECT COINS, MONEY, RINGS AND GEMS", "FOR POINTS ON THE WAY.", "",
      "USE SLEEPING GAS, NOT FORCE: YOUR", "GRENADES PUT ENEMIES TO SLEEP.", "",
      "SOME LEVELS HIDE A SECRET EXIT THAT", "OPENS A SECRET LEVEL."},
     "thug1_sleepright.pcx"},
    {"localescreen1",
     "YOUR LOCATION",
     {"FIVE CHAPTERS, EACH A PAGE OF LEVELS.", "", "FINISHED LEVELS ARE TICKED ON THE PAGE.",
      "LOCKED LEVELS OPEN AS YOU GO.", "", "USE THE ARROWS AT THE BOTTOM OF A PAGE", "TO TURN PAGES."},
     nullptr},
    {"localescreen2",
     "YOUR LOCATION",
     {"WATCH FOR DOORS, SWITCHES, MOVING", "PLATFORMS, CRATES YOU CAN PUSH,", "FALLING ICICLES AND DRIPS.",
      "", "A DOOR NEEDS ITS KEY OR SWITCH.", "STAND IN FRONT OF IT AND PRESS UP."},
     nullptr},
    {"movesscreen1",
     "MOVES: WALK AND RUN",
     {"LEFT ARROW  - RUN LEFT", "RIGHT ARROW - RUN RIGHT", "", "THE JOYSTICK WORKS TOO."},
     "krel_runright3.pcx"},
    {"movesscreen2",
     "MOVES: JUMP",
     {"CTRL - JUMP", "", "HOLD LEFT OR RIGHT WHILE JUMPING TO", "LEAP ACROSS GAPS.", "",
      "JOYSTICK: FIRST BUTTON."},
     "krel_runright5.pcx"},
    {"movesscreen3",
     "MOVES: THROW A GRENADE",
     {"SPACE - HOLD TO CHARGE, RELEASE TO THROW", "", "THE METER SHOWS HOW FAR IT WILL FLY.",
      "TAB CANCELS A CHARGED THROW.", "", "ALT FIRES TOO. JOYSTICK: SECOND BUTTON."},
     "krel_throwright3.pcx"},
    {"movesscreen4",
     "MOVES: THROW IN A JUMP",
     {"CTRL, THEN SPACE WHILE IN THE AIR", "", "THE GRENADE FLIES AT ONCE."},
     "krel_jumpthrowright3.pcx"},
    {"movesscreen5",
     "MOVES: DOORS AND SWITCHES",
     {"UP ARROW - OPEN A DOOR OR PULL A", "           SWITCH IN FRONT OF YOU"},
     "krel_flipswitch.pcx"},
    {"movesscreen7",
     "MOVES: LOOK AROUND",
     {"UP ARROW   - LOOK UP", "DOWN ARROW - LOOK DOWN", "", "STAND STILL TO LOOK AROUND."},
     "krel_lookupright.pcx"},
    {"movesscreen6",
     "MOVES: MORE KEYS",
     {"ENTER - HANDHELD COMPUTER: SCORE, LIVES,", "        TREASURE AND YOUR OBJECTIVE", "",
      "ESC   - PAUSE AND GO TO THE MENU", "", "JOYSTICK: THIRD BUTTON FOR THE HANDHELD."},
     "krel_beepright.pcx"},
    {"equipmentscreen1",
     "EQUIPMENT: GRENADES",
     {"SLEEPING GAS GRENADES PUT PEOPLE AND", "ANIMALS TO SLEEP. MACHINES DO NOT CARE.", "",
      "PICK UP MORE WHERE YOU FIND THEM."},
     nullptr},
    {"equipmentscreen2",
     "EQUIPMENT: APPLES AND LIVES",
     {"EVERY 100 APPLES GIVE AN EXTRA LIFE.", "", "A 1UP GIVES ONE AT ONCE."},
     nullptr},
    {"equipmentscreen3",
     "EQUIPMENT: X-RAY GLASSES",
     {"SEE THROUGH WALLS AND SCENERY", "FOR 15 SECONDS."},
     nullptr},
    {"equipmentscreen4", "EQUIPMENT: SPRING SHOES", {"JUMP MUCH HIGHER FOR 15 SECONDS."}, nullptr},
    {"equipmentscreen5",
     "EQUIPMENT: PHONE",
     {"CALL IN AND SWITCH OFF EVERY ROBOT,", "DOZER AND BUZZOOKA FOR 7 SECONDS."},
     nullptr},
    {"equipmentscreen6",
     "EQUIPMENT: LAUNCHER AND ARMOUR",
     {"WITH THE GRENADE LAUNCHER, SPACE FIRES", "A GRENADE AT ONCE. IT LASTS 25 SECONDS.", "",
      "ARMOUR LASTS 15 SECONDS."},
     nullptr},
    {"dossierscreen02",
     "DOSSIERS",
     {"KNOW WHO YOU ARE UP AGAINST.", "", "PEOPLE ARE RED, ANIMALS BROWN,", "MACHINES GREY, HAZARDS WHITE.",
      "", "TURN THE PAGES WITH THE ARROWS."},
     nullptr},
    {"dossierscreen01",
     "DOSSIER: THE THUG",
     {"GUARDS HIS FLOOR. WHEN HE SEES YOU HE", "CHARGES AND RUNS RIGHT PAST YOU.", "",
      "LURE HIM INTO A WALL OR OFF A LEDGE,", "OR GAS HIM TO SLEEP."},
     "thug1_runright4.pcx"},
    {"dossierscreen03",
     "DOSSIER: THE GUNNER",
     {"FIRES BURSTS OF FOUR SHOTS, THEN MAY", "RUN AT YOU. IT TAKES TWO GRENADES."},
     "tommygun_faceright.pcx"},
    {"dossierscreen04",
     "DOSSIER: THE THIEVES",
     {"THREE OF THEM IN THE SAME COSTUME.", "THEY RUN OFF WITH THE LOOT; SOME SHOOT,", "ONE DROPS A NOTE."},
     "thief_runright03.pcx"},
    {"dossierscreen05",
     "DOSSIER: THE GIANT",
     {"CHARGES WHEN HE SEES YOU, AND ONCE", "ALERTED HE NEVER CALMS DOWN."},
     "giant_faceright.pcx"},
    {"dossierscreen06",
     "DOSSIER: BOMBSHELLE",
     {"THROWS BOMBS AT YOU ONCE SHE HAS SEEN", "YOU FOR A SECOND, FROM FAR ABOVE OR", "BELOW."},
     "bombshelle_throwright4.pcx"},
    {"dossierscreen07",
     "DOSSIER: THE KNIFE THROWER",
     {"THROWS SPINNING KNIVES ALONG HIS FLOOR", "EVERY SECOND HE SEES YOU."},
     "knifethrower_throwright3.pcx"},
    {"dossierscreen08",
     "DOSSIER: THE KNIGHT",
     {"STANDS STILL LIKE A STATUE...", "UNTIL YOU TURN YOUR BACK."},
     "knight.pcx"},
    {"dossierscreen09",
     "DOSSIER: THE WOLF",
     {"HOWLS, THEN CHARGES. AN AWAKE WOLF IS", "DEADLY TO TOUCH. GAS PUTS IT TO SLEEP."},
     "wolf_runright2.pcx"},
    {"dossierscreen10",
     "DOSSIER: GOATS AND RATS",
     {"A GOAT RAMS YOU WHEN YOU ARE LEVEL", "WITH IT. A RAT IS DEADLY TO TOUCH", "WHILE IT IS AWAKE."},
     "goat_runright2.pcx"},
    {"dossierscreen11",
     "DOSSIER: BIRDS",
     {"HUNT YOU AND SWEEP PAST AGAIN AND", "AGAIN. DEADLY TO TOUCH. GASSED, THEY", "DROP TO THE GROUND."},
     "bird_flyright3.pcx"},
    {"dossierscreen12",
     "DOSSIER: ROBOTS",
     {"DRIVE BACK AND FORTH. DEADLY TO TOUCH.", "THE PHONE SWITCHES THEM OFF."},
     "robot_move_right1.pcx"},
    {"dossierscreen13",
     "DOSSIER: DOZERS AND BUZZOOKAS",
     {"DOZERS PUSH YOU AND CRATES AHEAD.", "BUZZOOKAS SHOOT. GAS DOES NOT WORK", "ON MACHINES."},
     "buzzooka_right01.pcx"},
    {"dossierscreen14",
     "DOSSIER: TURRETS",
     {"GUNS IN THE WALL THAT FIRE EVERY THREE", "SECONDS. SWITCHES TURN THEM ON AND OFF."},
     "turret_right.pcx"},
    {"dossierscreen15",
     "DOSSIER: THE COPTER",
     {"THE GANG'S GUNSHIP FIRES FROM TWO GUNS.", "HIT ITS WINDSHIELD WITH A GRENADE TO", "BRING IT DOWN."},
     "copter_flyright1.pcx"},
};

// Idle pictures: what the hero thinks about while he waits.
const char* const kIdleThoughts[15] = {
    "HMM...",       "ANY MINUTE NOW", "COFFEE?",      "LA LA LA",    "WHERE ARE THEY?",
    "ZZZ...",       "NICE WATCH",     "TICK TOCK",    "I COULD NAP", "BORED!",
    "WHAT A NIGHT", "PIZZA...",       "ANYONE HERE?", "DIAMONDS...", "LET'S GO!",
};

// Reaction pictures: people's 01 to 12 (06, 07, 11 and 12 when the hero is in
// the air), the wolf's 30 to 39.
// clang-format off
const char* const kReactions[12] = {"HEY!", "WHAT?", "HALT!", "HUH?", "STOP!", "UP THERE!",
                                    "JUMPER!", "OI!", "THERE!", "GET HIM!", "COME DOWN!", "OVER THERE!"};
const char* const kWolfReactions[10] = {"GRRR!", "WOOF!", "AWOO!", "SNARL", "GRR?",
                                        "ARF!", "SNIFF", "HOWL!", "YIP!", "BARK!"};
// clang-format on

// ---- Shared pieces --------------------------------------------------------------

void panel(Canvas& c, double x, double y, double w, double h) {
    // Three layers, each inset in the one before. The second leaves a rim of 4 pixels, and the
    // gradient is a plain rectangle set in by 12 so that its square corners stay inside the
    // rounded ones. Width and height must be over 24 for the gradient to have any area.
    c.roundedRect(x, y, w, h, 14, kSteelBlue);
    c.roundedRect(x + 4, y + 4, w - 8, h - 8, 11, {20, 30, 62});
    c.verticalGradient(x + 12, y + 12, w - 24, h - 24, {26, 38, 80}, {16, 22, 48});
}

// A panel drawn opaque over the briefing board of the chapter pages: the
// rounded corners show the board's colour instead of black.
void boardPanel(Canvas& c) {
    // The colour is halfway between the two ends of the board's gradient in the "page" picture,
    // {40, 54, 96} and {22, 30, 62}: (40 + 22) / 2 = 31, (54 + 30) / 2 = 42, (96 + 62) / 2 = 79.
    // If that gradient changes, this has to follow.
    c.fill({31, 42, 79});
    panel(c, 0, 0, c.width(), c.height());
}

void paintButton(Canvas& c, const char* text, bool lit) {
    paintPlate(c, 0, 0, c.width(), c.height(), lit);
    // The height alone picks the scale: with 7-row glyphs, 5 makes letters 35 pixels tall and 3
    // makes them 21. The width of the text is not measured here, so a longer entry in kButtons
    // needs a picture wide enough for it.
    const int scale = c.height() >= 64 ? 5 : 3;
    c.centredText(c.width() / 2.0, c.height() / 2.0, text, scale, lit ? Rgb{255, 240, 160} : kText, kShadow);
}

void paintLabel(Canvas& c, const char* text) {
    c.verticalGradient(0, 0, c.width(), c.height(), {30, 24, 10}, {60, 44, 14});
    c.frame(0, 0, c.width(), c.height(), 2, kGoldDark);
    // Taken from the shared function rather than worked out here, so that code measuring a label's
    // words gets the scale they are painted in.
    const int scale = labelScale(c.height());
    c.centredText(c.width() / 2.0, c.height() / 2.0, text, scale, kGold, kShadow);
}

void paintCheckBox(Canvas& c, const char* text, bool lit) {
    paintPlate(c, 0, 0, c.width(), c.height(), lit);
    // The empty box at the left end; the check mark is drawn over it.
    c.rect(2, 2, 28, 28, {230, 230, 236});
    // Set in by 3 on each side, which leaves a light rim of 3 pixels around a dark square of 22.
    c.rect(5, 5, 22, 22, {28, 34, 60});
    // The words start at 44, clear of the box that ends at 30. Taking off 10 centres them, being
    // about half of the 21 pixels that seven rows fill at scale 3.
    c.shadowText(44, c.height() / 2.0 - 10, text, 3, lit ? Rgb{255, 240, 160} : kText, kShadow);
}

void paintCheckMark(Canvas& c, Rgb colour) {
    // The strokes are laid out for a picture 32 wide and grow with the width: at 64, s is 2 and
    // the start (6, 17) moves to (12, 34). The height is not looked at, so the canvas should be
    // square.
    const double s = c.width() / 32.0;
    c.capsule(6 * s, 17 * s, 13 * s, 25 * s, 3 * s, colour);
    c.capsule(13 * s, 25 * s, 27 * s, 6 * s, 3 * s, colour);
    // Comes last, when both strokes are there, so that the outline goes around the whole mark and
    // not around each stroke.
    c.outline({20, 60, 20});
}

void paintArrow(Canvas& c, int direction, bool lit) {
    // direction -1 left, 1 right.
    const Rgb fill = lit ? kGold : Rgb{170, 190, 230};
    // The sign of direction swaps the sides. On a canvas 64 wide m is 32, so a right arrow has its
    // tip at 60 and the base of its head at 28, and a left arrow has them at 4 and 36.
    const double m = c.width() / 2.0;
    const double tip = m + direction * 28;
    const double base = m - direction * 4;
    // rect wants the left edge, which is the tail for a right arrow and the base of the head for a
    // left one; hence the min. At 64 wide that is min(28, 6) = 6 and min(36, 58) = 36.
    c.rect(std::min(base, m - direction * 26), 11, 26, 10, fill);
    c.polygon({{tip, 16}, {base, 2}, {base, 30}}, fill);
    c.outline(lit ? kGoldDark : Rgb{40, 50, 90});
}

void paintEscape(Canvas& c, bool lit) {
    // Laid out for a picture of 64 x 32: the plate keeps 2 pixels free on each side and the word
    // is centred on (32, 16).
    c.roundedRect(2, 2, 60, 28, 6, lit ? kGold : Rgb{170, 190, 230});
    c.roundedRect(5, 5, 54, 22, 4, {30, 40, 80});
    c.centredText(32, 16, "ESC", 2, lit ? Rgb{255, 240, 160} : kText, kShadow);
}

void paintNightSky(Canvas& c, int salt) {
    c.verticalGradient(0, 0, c.width(), c.height(), {8, 12, 40}, {60, 36, 90});
    // Steps of two match the 2 x 2 stars, so neighbouring stars can touch but never overlap.
    for (int y = 0; y < c.height(); y += 2) {
        for (int x = 0; x < c.width(); x += 2) {
            // One noise value stands for a bright star. The next one stands for a dim star, but a
            // second draw with x and y swapped has to agree, which thins the dim ones out. Another
            // salt gives another sky.
            const int n = hashNoise(x, y, salt);
            if (n == 7)
                c.rect(x, y, 2, 2, {230, 230, 250});
            if (n == 8 && hashNoise(y, x, salt) < 60)
                c.rect(x, y, 2, 2, {170, 180, 230});
        }
    }
}

void paintSkyline(Canvas& c, double bottom, double maxHeight, int salt, bool windows) {
    double x = 0;
    int k = 0;
    while (x < c.width()) {
        // With noise values of zero or more, a building takes 40 to 99 pixels and is drawn 4
        // narrower, which leaves the gap to the next. The lower bound also keeps the loop moving
        // towards the right edge.
        const double w = 40 + hashNoise(k, 1, salt) % 60;
        // The factor runs from 0.35 to 0.99, so with a maxHeight of 240 the buildings are 84 to
        // about 238 tall.
        const double h = maxHeight * (0.35 + (hashNoise(k, 2, salt) % 65) / 100.0);
        c.rect(x, bottom - h, w - 4, h, {26, 30, 56});
        if (windows) {
            // The limits keep the 5 x 7 windows inside the wall: the last row starts above bottom
            // - 8, and the last column starts before x + w - 12 and so ends well before the wall
            // does at x + w - 4.
            for (double wy = bottom - h + 8; wy < bottom - 8; wy += 14) {
                for (double wx = x + 6; wx < x + w - 12; wx += 12) {
                    if (hashNoise(static_cast<int>(wx), static_cast<int>(wy), salt) < 70) {
                        c.rect(wx, wy, 5, 7, {240, 210, 110});
                    }
                }
            }
        }
        x += w;
        ++k;
    }
}

// The words go down before the pictures at the right, so a line that runs far enough is covered by
// the picture and not the other way round.
void paintSlide(Canvas& c, const Slide& slide) {
    // The bottom 56 rows stay clear for the slide show's buttons.
    panel(c, 8, 8, c.width() - 16, c.height() - 64);
    c.centredText(c.width() / 2.0, 44, slide.title, 4, kGold, kShadow);
    c.rect(60, 70, c.width() - 120, 3, kGoldDark);
    double y = 96;
    // Without a figure the text moves in by 30 pixels; with one it starts further left to gain
    // room.
    const double textX = slide.figure != nullptr ? 60 : 90;
    for (const char* line : slide.lines) {
        c.shadowText(textX, y, line, 3, kText, kShadow);
        // Line i is drawn at 96 + 30 * i, so an eleventh line stands at 396. Nothing stops a
        // longer list from running on into the buttons' rows.
        y += 30;
    }
    if (const SlideItems* shown = findByName(kSlideItems, slide.name)) {
        // The cells are positions inside the whole items image, so all of it is painted to a
        // scratch canvas first and the wanted cells are cut out of that.
        Canvas items(picture_cells::kItemsImageWidth, picture_cells::kItemsImageHeight);
        paintAtlas("items.png", items);
        int right = c.width() - 70;
        // Placed from the right edge inwards, last cell first, so that they read from left to
        // right in the order of the table.
        for (int i = shown->count - 1; i >= 0; --i) {
            const picture_cells::Cell& cell = shown->cells[i];
            // A whole factor from 1 to 4 that aims at 160 pixels for the longer side. A 64-pixel
            // cell gets 160 / 64 = 2 and becomes 128 wide; a 32-pixel cell would get 5, is held at
            // 4 and becomes 128 too.
            const int k = std::max(1, std::min(4, 160 / std::max(cell.width, cell.height)));
            const int left = right - cell.width * k;
            // The target row is 420 minus the enlarged height, so pick-ups of different sizes
            // stand on one line.
            c.blitScaled(items, cell.x, items.topOfCell(cell.y, cell.height), cell.width, cell.height, left,
                         420 - cell.height * k, k);
            right = left - 30;
        }
    }
    if (slide.figure != nullptr) {
        // The sprite itself: its painted part, enlarged pixel for pixel when
        // small, stands on a spot light at the right.
        const PictureEntry* entry = findByName(kPictureList, slide.figure);
        // A figure that is not in the list is left out without an error, and the rest of the slide
        // is still painted.
        if (entry != nullptr) {
            Canvas figure(entry->width, entry->height);
            paintSprite(entry->name, figure);
            // The box starts inside out, left at the width and right at -1, so the first painted
            // pixel sets all four sides. The sprite has to paint at least one pixel for the box to
            // mean anything.
            int left = entry->width;
            int right = -1;
            int top = entry->height;
            int bottom = -1;
            for (int y = 0; y < entry->height; ++y) {
                for (int x = 0; x < entry->width; ++x) {
                    if (figure.painted(x, y)) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
                }
            }
            const int bw = right - left + 1;
            const int bh = bottom - top + 1;
            // Whole factors keep the pixels square. A painted part of 40 x 70 gets 240 / 70 = 3
            // and is shown as 120 x 210; one that is longer than 240 already stays at 1.
            int k = std::max(1, 240 / std::max(bw, bh));
            while (k > 1 && (bw * k > 420 || bh * k > 320))
                --k;
            const int w = bw * k;
            // Centres the figure in a slot of 240 that ends 50 pixels from the right edge. On a
            // canvas 1024 wide, a figure of 120 starts at 1024 - 50 - 240 + 60 = 794. A wider
            // figure makes the slot as wide as itself and so grows to the left.
            const int fx = c.width() - 50 - std::max(w, 240) + (std::max(w, 240) - w) / 2;
            // Painted before the figure, whose feet end at row 432 just below the middle of the
            // light. The radius is capped at 160 for wide figures.
            c.ellipse(fx + w / 2.0, 430, std::min(w * 0.6, 160.0), 12, {40, 56, 110});
            c.blitScaled(figure, left, top, bw, bh, fx, 432 - bh * k, k);
        }
    }
}

}  // namespace

void paintPlate(Canvas& c, double x, double y, double w, double h, bool lit) {
    // Lit and plain differ in colour alone and share all their measures, so swapping the twins on
    // screen does not shift the button.
    const Rgb edge = lit ? kGold : kSteelBlue;
    c.rect(x, y, w, h, edge);
    c.verticalGradient(x + 2, y + 2, w - 4, h - 4, lit ? Rgb{70, 92, 170} : kNavyLight,
                       lit ? Rgb{36, 50, 110} : kNavy);
}

// The rectangle is the body without its tail, and the caller must leave room for that: 18 pixels
// beyond the body for speech, 28 for the two puffs of a thought. Each shape is painted twice,
// first in the edge colour and then smaller in the fill colour, and what shows between them is the
// outline.
void paintSpeechBubble(Canvas& c, double x, double y, double w, double h, bool tailDown, bool thought) {
    const Rgb edge = {60, 64, 90};
    const Rgb fill = {250, 250, 240};
    if (thought) {
        c.ellipse(x + w / 2, y + h / 2, w / 2, h / 2, edge);
        c.ellipse(x + w / 2, y + h / 2, w / 2 - 3, h / 2 - 3, fill);
    } else {
        // The corners take a quarter of the shorter side: a body of 76 x 28 gets 7 outside and 4
        // inside. Sides over 12 keep the inner radius above zero.
        c.roundedRect(x, y, w, h, std::min(w, h) / 4, edge);
        c.roundedRect(x + 3, y + 3, w - 6, h - 6, std::min(w, h) / 4 - 3, fill);
    }
    const double cx = x + w / 2;
    if (tailDown) {
        if (thought) {
            c.ellipse(cx, y + h + 10, 8, 6, edge);
            c.ellipse(cx, y + h + 10, 6, 4, fill);
            c.ellipse(cx, y + h + 24, 5, 4, edge);
            c.ellipse(cx, y + h + 24, 3, 2, fill);
        } else {
            // Starts 4 pixels inside the body so that no seam shows between the two.
            c.polygon({{cx - 12, y + h - 4}, {cx + 12, y + h - 4}, {cx, y + h + 18}}, edge);
            // Starts inside the body too, so it wipes out the 3-pixel edge between cx - 8 and cx +
            // 8 and the bubble opens into its tail.
            c.polygon({{cx - 8, y + h - 5}, {cx + 8, y + h - 5}, {cx, y + h + 12}}, fill);
        }
    } else {
        if (thought) {
            c.ellipse(cx, y - 10, 8, 6, edge);
            c.ellipse(cx, y - 10, 6, 4, fill);
            c.ellipse(cx, y - 24, 5, 4, edge);
            c.ellipse(cx, y - 24, 3, 2, fill);
        } else {
            c.polygon({{cx - 12, y + 4}, {cx + 12, y + 4}, {cx, y - 18}}, edge);
            c.polygon({{cx - 8, y + 5}, {cx + 8, y + 5}, {cx, y - 12}}, fill);
        }
    }
}

// Takes the stem without extension and returns null when it is not a label. The text belongs to
// the static table, so the caller may keep the pointer and must not free it.
const char* labelWords(const std::string& stem) {
    const Words* words = findByName(kLabels, stem);
    return words != nullptr ? words->text : nullptr;
}

// A label 32 or more high gets 3, which makes 7-row letters 21 pixels tall; a lower one gets 2, or
// 14 pixels.
int labelScale(int height) {
    return height >= 32 ? 3 : 2;
}

bool paintScreen(const std::string& name, Canvas& c) {
    // Takes off four characters whatever they are, so the name must end in a dot and three
    // letters. "exit_button_lit.pcx" leaves "exit_button_lit" here, then plain becomes
    // "exit_button" and lit is true.
    const std::string base = name.substr(0, name.size() - 4);
    const bool lit = base.size() > 4 && base.compare(base.size() - 4, 4, "_lit") == 0;
    const std::string plain = lit ? base.substr(0, base.size() - 4) : base;

    // The tables are matched by whole name and come first; the tests by prefix further down see
    // just the names that none of the exact tests took.
    if (const Words* w = findByName(kButtons, plain)) {
        paintButton(c, w->text, lit);
        return true;
    }
    // Lit is not passed on: a label looks the same either way.
    if (const Words* w = findByName(kLabels, plain)) {
        paintLabel(c, w->text);
        return true;
    }
    if (const Words* w = findByName(kCheckBoxes, plain)) {
        paintCheckBox(c, w->text, lit);
        return true;
    }
    if (const Slide* slide = findByName(kSlides, plain)) {
        paintSlide(c, *slide);
        return true;
    }
    // The branches from here on fall through to the return true at the end, so a new one needs no
    // return of its own.
    if (plain == "check_mark") {
        paintCheckMark(c, {90, 230, 90});
    } else if (plain == "check_mark2") {
        c.ellipse(20, 20, 18, 18, {30, 110, 40});
        // The tick gets a canvas to itself because paintCheckMark outlines what it has drawn; done
        // straight on the disc, the outline would have the disc to deal with as well. At (4, 3)
        // the 32-pixel tick is centred on (20, 19), nearly the middle of the disc.
        Canvas tick(32, 32);
        paintCheckMark(tick, {250, 240, 120});
        c.blit(tick, 4, 3);
    } else if (plain == "right_arrow") {
        paintArrow(c, 1, lit);
    } else if (plain == "left_arrow") {
        paintArrow(c, -1, lit);
    } else if (plain == "escape_button") {
        paintEscape(c, lit);
    } else if (plain == "page_next_button" || plain == "page_prev_button") {
        paintPlate(c, 0, 0, 80, 40, lit);
        const bool next = plain == "page_next_button";
        const Rgb f = lit ? kGold : kText;
        // The word moves 8 pixels off the middle of the 80-pixel plate to make room for the
        // triangle. The two triangles mirror each other: 62 and 74 on one side become 80 - 62 = 18
        // and 80 - 74 = 6 on the other.
        c.centredText(next ? 32 : 48, 20, next ? "NEXT" : "BACK", 2, f, kShadow);
        c.polygon(next ? std::vector<Point>{{62, 12}, {74, 20}, {62, 28}}
                       : std::vector<Point>{{18, 12}, {6, 20}, {18, 28}},
                  f);
    } else if (plain == "long_text_box") {
        c.rect(0, 0, 512, 64, lit ? kGold : kSteelBlue);
        c.rect(3, 3, 506, 58, {20, 24, 48});
        // A lighter strip along the top inner edge, which makes the box look sunk in.
        c.rect(3, 3, 506, 4, {34, 40, 76});
    } else if (plain == "menu_background") {
        // Only the middle band (rows 128 to 895) is seen.
        paintNightSky(c, 11);
        c.ellipse(840, 300, 56, 56, {240, 236, 210});
        c.ellipse(822, 290, 12, 10, {214, 210, 186});
        paintSkyline(c, 896, 240, 3, true);
        // Has the same colour as the buildings, so below their base at 896 the town runs on as one
        // dark mass to the bottom of the picture.
        c.rect(0, 896, 1024, 128, {26, 30, 56});
    } else if (plain == "menu_background2") {
        // Falling snow: small flakes wholly inside the strip, so it tiles.
        for (int i = 0; i < 160; ++i) {
            // The second argument keeps the draws for one flake apart: 1 and 2 make x, 3 makes y
            // and 4 the size. y is at most 59 and a flake at most 3 high, so the lowest row
            // touched is 61.
            const int x = hashNoise(i, 1, 21) * 4 + hashNoise(i, 2, 21) % 4;
            const int y = 2 + hashNoise(i, 3, 21) % 58;
            const int s = 2 + hashNoise(i, 4, 21) % 2;
            c.rect(x, y, s, s, {220, 226, 240});
        }
    } else if (plain == "mainmenu") {
        // A frame around the visible band; the middle stays black so the
        // scrolling backdrop shows through.
        const double top = 128;
        const double bottom = 896;
        // Eight pixels inside the band on each side, so it spans rows 136 to 888. It is 10 thick
        // and ends at 18, which leaves a gap of 4 before the gold line at 22.
        c.frame(8, top + 8, 1008, bottom - top - 16, 10, kSteelBlue);
        c.frame(22, top + 22, 980, bottom - top - 44, 3, kGoldDark);
        // The corner plates sit flush with the outer frame: 976 + 40 is 1016, its right edge, and
        // 856 + 32 is 888, its bottom edge.
        for (double x : {8.0, 976.0}) {
            for (double y : {top + 8, bottom - 40}) {
                c.rect(x, y, 40, 32, kGold);
                c.rect(x + 6, y + 6, 28, 20, kGoldDark);
            }
        }
        c.centredText(512, 210, "KREL MORVISH", 6, {180, 200, 255}, {30, 40, 110});
        c.centredText(512, 280, "NIGHTVANE!", 8, kGold, {120, 60, 10});
    } else if (plain == "title_overlay") {
        c.centredText(512, 230, "KREL MORVISH", 12, {180, 200, 255}, {30, 40, 110});
        c.centredText(512, 360, "NIGHTVANE!", 16, kGold, {120, 60, 10});
        paintSkyline(c, 880, 200, 5, true);
        // Drawn and outlined on a canvas of its own, so that the outline follows the hero and not
        // the titles and houses already on the picture.
        Canvas figure(340, 340);
        drawPerson(figure, 170, 339, 3.2, kHeroLook, runPose(0.25, 1.0));
        figure.outline(kOutline);
        c.blit(figure, 80, 520);
    } else if (plain == "highscorescreen") {
        // The screen's label covers the top of the panel. The rows are
        // almost black: the font's glyphs are drawn opaque on black.
        panel(c, 8, 8, 1008, 456);
        for (int i = 0; i < 10; ++i) {
            // Ten rows 41 apart and 40 high leave one pixel between them: the first covers 55 to
            // 95, the last is centred on 75 + 369 = 444 and ends at 464.
            const double row = 75 + 41 * i;
            // The two fills overlap by 4 pixels in the same colour, so no gap shows where they
            // meet; the frame then runs around both, from 120 to 898.
            c.rect(120, row - 20, 502, 40, {6, 8, 18});
            c.rect(618, row - 20, 280, 40, {6, 8, 18});
            c.frame(120, row - 20, 778, 40, 1, {70, 90, 150});
            const std::string rank = std::to_string(i + 1) + ".";
            // Taking off the width lines the ranks up by their right end at 104, so "10." starts
            // further left than "9.".
            c.shadowText(104 - Canvas::textWidth(rank, 3), row - 10, rank, 3, kGold, kShadow);
        }
    } else if (plain == "page" || plain == "summarypage") {
        c.fill({54, 36, 24});
        // A briefing board in the visible band (rows 100 to 699).
        c.verticalGradient(24, 116, 752, 568, {40, 54, 96}, {22, 30, 62});
        for (int x = 64; x < 776; x += 40)
            c.rect(x, 120, 1, 560, {48, 64, 110});
        for (int y = 156; y < 684; y += 40)
            c.rect(28, y, 744, 1, {48, 64, 110});
        // The grid lines stop where this 4-pixel frame begins on the inside, at columns 28 and 772
        // and rows 120 and 680. A change of its thickness means moving them too.
        c.frame(24, 116, 752, 568, 4, kGoldDark);
        for (int i = 0; i < 6; ++i)
            c.ellipse(12, 160 + i * 90, 5, 5, {200, 190, 170});
    } else if (startsWith(plain, "chapter") && plain.find("_button") != std::string::npos) {
        const bool disabled = plain.find("_disabled") != std::string::npos;
        // What stands between "chapter" and "_button": "chapter13_button" gives "13". A
        // "_disabled" has to follow "_button", or it would become part of the id.
        std::string id = plain.substr(7, plain.find("_button") - 7);
        // These ids get a dark tile with a question mark, the same whether lit or disabled.
        if (id == "0" || id == "20" || id == "50") {
            c.verticalGradient(0, 0, 200, 200, {30, 30, 50}, {16, 16, 30});
            c.frame(0, 0, 200, 200, 4, {60, 64, 90});
            c.centredText(100, 100, "?", 10, {60, 64, 96}, kShadow);
            return true;
        }
        // Page 1 numbers its levels 1 to 6; the others use two digits.
        std::string levelName;
        int chapter = 1;
        // A single digit belongs to chapter 1: "3" becomes "1-3", and "6" becomes "1-X". With two
        // characters the first is the chapter, so "24" becomes "2-4" and "2x" becomes "2-X". That
        // first digit must be 1 or more, as chapter - 1 picks the sky.
        if (id.size() == 1) {
            levelName = id == "6" ? "1-X" : "1-" + id;
        } else {
            chapter = id[0] - '0';
            levelName =
                std::string(1, id[0]) + "-" + (id[1] == 'x' ? std::string("X") : std::string(1, id[1]));
        }
        const Rgb skies[5][2] = {{{40, 80, 160}, {20, 30, 70}},
                                 {{90, 60, 40}, {40, 24, 16}},
                                 {{40, 110, 60}, {14, 40, 24}},
                                 {{150, 170, 200}, {60, 70, 100}},
                                 {{90, 30, 80}, {30, 10, 30}}};
        const Rgb* sky = skies[(chapter - 1) % 5];
        c.verticalGradient(0, 0, 200, 200, sky[0], sky[1]);
        // The salt depends on the chapter, so the levels of one chapter share a skyline.
        paintSkyline(c, 200, 70, chapter * 7, false);
        const bool secret = levelName.back() == 'X';
        // Works on the sky and skyline painted so far. The lock, the frame and the name come after
        // it and keep their own colours.
        if (disabled) {
            for (int y = 0; y < 200; ++y) {
                for (int x = 0; x < 200; ++x) {
                    const Rgb p = c.get(x, y);
                    // Half the average brightness plus 20: {150, 170, 200} adds up to 520 and
                    // gives 86 + 20 = 106. Even white comes to 127 + 20 = 147, and the bluish 6 on
                    // top makes 153, so the casts to a byte lose nothing.
                    const int g = (p.r + p.g + p.b) / 6 + 20;
                    c.set(x, y,
                          {static_cast<uint8_t>(g), static_cast<uint8_t>(g), static_cast<uint8_t>(g + 6)});
                }
            }
            c.roundedRect(80, 110, 40, 34, 4, {150, 150, 160});
            // Same colour as the body of the lock, so the lower half of the ring vanishes in it
            // and the upper half is left as the shackle.
            c.ring(100, 110, 13, 16, 5, {150, 150, 160});
            c.rect(97, 120, 6, 12, {40, 40, 50});
        }
        // Lit goes before disabled for the frame, whereas the name below asks for disabled first.
        // A picture that is both gets a thick gold frame and a grey name.
        c.frame(0, 0, 200, 200, lit ? 8 : 4, lit ? kGold : (disabled ? Rgb{90, 90, 100} : kSteelBlue));
        c.centredText(100, 70, levelName, 7,
                      disabled ? Rgb{170, 170, 176} : (lit ? Rgb{255, 240, 160} : kText), kShadow);
        if (secret)
            c.centredText(100, 174, "SECRET", 3, kGold, kShadow);
    } else if (plain == "summary1") {
        boardPanel(c);
        c.centredText(200, 60, "WELL DONE,", 4, kGold, kShadow);
        c.centredText(200, 110, "AGENT MORVISH!", 4, kGold, kShadow);
        c.centredText(200, 155, "THE GANG IS BEHIND BARS.", 2, kText, kShadow);
    } else if (plain == "summary2") {
        boardPanel(c);
        c.centredText(200, 70, "ONE SECRET LEVEL", 3, kText, kShadow);
        c.centredText(200, 110, "IS STILL UNSOLVED...", 3, kText, kShadow);
    } else if (plain == "summary3") {
        boardPanel(c);
        c.centredText(200, 70, "EVERY SECRET FOUND!", 3, kGold, kShadow);
        c.centredText(200, 110, "A PERFECT MISSION.", 3, kText, kShadow);
    } else if (plain == "summarypic1" || plain == "summarypic2") {
        c.verticalGradient(0, 0, 200, 200, {40, 60, 130}, {14, 20, 50});
        c.frame(0, 0, 200, 200, 4, kGoldDark);
        if (plain == "summarypic1") {
            // The sprite is painted on a 100 x 100 canvas and copied to column 50, which centres
            // it. It ends at row 182, on the shadow around 180.
            Canvas figure(100, 100);
            paintSprite("krel_faceright.pcx", figure);
            c.ellipse(100, 180, 60, 8, {30, 40, 90});
            c.blit(figure, 50, 82);
        } else {
            std::vector<Point> gem = {{100, 50}, {150, 90}, {100, 160}, {50, 90}};
            // The whole stone comes first and the lighter and darker facets go over it, so their
            // order decides which shade wins where they cross.
            c.polygon(gem, {170, 230, 250});
            c.polygon({{100, 50}, {125, 90}, {100, 160}}, {230, 250, 255});
            c.polygon({{50, 90}, {150, 90}, {100, 100}}, {120, 200, 240});
        }
    } else if (plain == "rorurozacomputer") {
        c.roundedRect(20, 20, 360, 370, 30, {96, 104, 124});
        c.roundedRect(28, 28, 344, 354, 26, {130, 138, 160});
        c.rect(50, 44, 300, 304, {40, 44, 56});
        c.rect(56, 50, 288, 292, {30, 60, 50});  // screen
        const char* labels[] = {"SCORE", "GRENADES", "APPLES", "LIVES", "TREASURE %"};
        const int rows[] = {69, 102, 135, 168, 201};
        for (int i = 0; i < 5; ++i) {
            // Each row number is the middle of a line: 7 is half of the 14 pixels that the letters
            // take at scale 2.
            c.shadowText(66, rows[i] - 7, labels[i], 2, {150, 240, 170}, {14, 30, 24});
        }
        // Two pixels larger on each side than the field inside it, which is 200 x 100, the size
        // "level1-2objective" is laid out for.
        c.rect(98, 233, 204, 104, {40, 76, 64});  // frame for the objective picture
        c.rect(100, 235, 200, 100, {30, 60, 50});
        c.ellipse(200, 366, 12, 8, {70, 76, 92});
        c.ellipse(120, 366, 8, 6, {200, 60, 60});
        c.ellipse(280, 366, 8, 6, {60, 200, 90});
    } else if (plain == "loadingchapter" || plain == "loadinggame") {
        c.roundedRect(16, 4, 480, 56, 12, kSteelBlue);
        c.roundedRect(20, 8, 472, 48, 10, kNavy);
        c.centredText(256, 32, plain == "loadinggame" ? "LOADING GAME..." : "LOADING...", 4, kGold, kShadow);
    } else if (plain == "level1-2objective") {
        c.roundedRect(2, 2, 196, 96, 8, {60, 120, 90});
        c.roundedRect(5, 5, 190, 90, 6, {24, 52, 42});
        c.centredText(100, 30, "OBJECTIVE:", 2, {150, 240, 170}, {14, 30, 24});
        c.centredText(100, 56, "FIND THE DIAMOND", 2, {220, 250, 220}, {14, 30, 24});
        c.centredText(100, 76, "AT THE END", 2, {220, 250, 220}, {14, 30, 24});
    } else if (plain == "t5-5_2") {
        c.polygon({{20, 14}, {384, 6}, {392, 186}, {12, 194}}, {210, 196, 160});
        c.polygon({{26, 20}, {378, 12}, {386, 180}, {18, 188}}, kPaper);
        // One note for every thief who locks a way: true wherever one drops it.
        const char* lines[] = {"BOSS,", "I LOCKED THE WAY TO THE", "LOOT BEHIND ME. THE SWITCH",
                               "IS UP AHEAD.", "      - T."};
        for (int i = 0; i < 5; ++i)
            c.text(44, 36 + i * 28, lines[i], 2, kInk);
    } else if (startsWith(plain, "idle")) {
        // atoi stops at the first character that is not a digit, so "idle3_2" gives 3. The "_2"
        // then asks for the bubble that sits lower with its tail pointing up.
        const int index = std::atoi(plain.c_str() + 4);
        const bool below = plain.find("_2") != std::string::npos;
        // Both places leave room for the 28 pixels of puffs: the upper bubble ends at 146 and its
        // puffs at 174, the lower one starts at 40 and its puffs reach up to 12.
        paintSpeechBubble(c, 8, below ? 40 : 16, 184, 130, !below, true);
        // Number 1 is slot 0 and 15 is slot 14; 16 starts again at slot 0. Adding 15 keeps the
        // number 0 from giving a negative slot, as it lands on 14.
        const int slot = (index - 1 + 15) % 15;
        const char* thought = kIdleThoughts[slot];
        // The middle of the bubble's body: 40 + 65 or 16 + 65.
        double cy = below ? 105 : 81;
        // A few thoughts come with a small picture above the words.
        const double iy = cy - 18;
        bool drawn = true;
        // The slot numbers from here on refer to places in kIdleThoughts: 2 is "COFFEE?", 5
        // "ZZZ...", 6 and 7 the two about time, 11 "PIZZA..." and 13 "DIAMONDS...". Reordering
        // that table means changing them as well.
        if (slot == 2) {  // coffee
            c.rect(86, iy - 10, 22, 20, {240, 240, 240});
            c.frame(86, iy - 10, 22, 20, 2, {90, 60, 40});
            c.rect(89, iy - 8, 16, 4, {110, 70, 40});
            c.ring(111, iy, 5, 6, 2, {90, 60, 40});
        } else if (slot == 6 || slot == 7) {  // the watch
            c.rect(94, iy - 14, 12, 28, {70, 70, 90});
            c.ellipse(100, iy, 11, 11, {200, 170, 60});
            c.ellipse(100, iy, 8, 8, {250, 250, 240});
            c.capsule(100, iy, 100, iy - 6, 1, {40, 40, 50});
            c.capsule(100, iy, 104, iy + 2, 1, {40, 40, 50});
        } else if (slot == 11) {  // pizza
            c.polygon({{84, iy - 10}, {116, iy - 10}, {100, iy + 12}}, {240, 190, 80});
            c.rect(84, iy - 12, 32, 4, {200, 130, 50});
            c.ellipse(96, iy - 4, 3, 3, {200, 50, 40});
            c.ellipse(104, iy, 3, 3, {200, 50, 40});
        } else if (slot == 13) {  // diamonds
            c.polygon({{88, iy - 6}, {94, iy - 12}, {106, iy - 12}, {112, iy - 6}, {100, iy + 10}},
                      {150, 220, 250});
            c.polygon({{94, iy - 12}, {106, iy - 12}, {103, iy - 6}, {97, iy - 6}}, {230, 250, 255});
        } else if (slot == 5) {  // night
            c.ellipse(100, iy, 11, 11, {240, 220, 120});
            // Has the fill colour of the bubble and lies a little to the upper right, so it bites
            // a crescent out of the yellow disc.
            c.ellipse(105, iy - 4, 10, 10, {250, 250, 240});
        } else {
            drawn = false;
        }
        if (drawn)
            cy += 14;
        // A thought wider than 150 pixels at scale 3 drops to 2, to stay within the 184-pixel
        // bubble.
        const int scale = Canvas::textWidth(thought, 3) <= 150 ? 3 : 2;
        c.centredText(100, cy, thought, scale, {40, 44, 80}, {200, 200, 210});
    } else if (startsWith(plain, "reaction")) {
        // "reaction07" gives 7 and so kReactions[6], "JUMPER!"; 30 gives the wolf's first,
        // "GRRR!". A number outside both ranges keeps the plain "!".
        const int index = std::atoi(plain.c_str() + 8);
        const char* word = "!";
        if (index >= 1 && index <= 12)
            word = kReactions[index - 1];
        if (index >= 30 && index <= 39)
            word = kWolfReactions[index - 30];
        // The body ends at row 30 and the tail at 48.
        paintSpeechBubble(c, 2, 2, 76, 28, true, false);
        // The limit of 66 leaves 5 pixels on each side of the 76-pixel bubble; a wider word is
        // painted at half the size.
        const int scale = Canvas::textWidth(word, 2) <= 66 ? 2 : 1;
        c.centredText(40, 16, word, scale, index >= 30 ? Rgb{150, 70, 30} : Rgb{200, 30, 30},
                      {250, 250, 240});
    } else {
        // Nothing has been painted on this way through, so the next painter gets the canvas as it
        // came in.
        return false;
    }
    return true;
}

}  // namespace pictures
