/*
 * Checks what a pick-up shows, plays and is worth, from the icon lying in the map to the popup
 * that rises and fades once it is taken. The rows of kindRows make items and hold the picture
 * cells, sound and value expected of them, and expectCell() compares the pictures. The other tests
 * drive single items by hand: setCollected() switches an item from icon to popup, and from then on
 * update() lowers the alpha and raises the item until the alpha is stored as -1. The hint tests
 * add a box that is shown and hidden apart from that sequence.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphImage.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphTexture.h"
#include "Base/Shp/ShpCoord.h"
#include "Code/Krel/Armor.h"
#include "Code/Krel/Diamond.h"
#include "Code/Krel/ExtraLife.h"
#include "Code/Krel/Grenade.h"
#include "Code/Krel/GrenadeLauncher.h"
#include "Code/Krel/Health.h"
#include "Code/Krel/Hint.h"
#include "Code/Krel/Item.h"
#include "Code/Krel/Phone.h"
#include "Code/Krel/Shoes.h"
#include "Code/Krel/Treasure.h"
#include "Code/Krel/XRayGlasses.h"
#include "tests/Code/Krel/ItemFixture.h"

namespace {

// GL_NEAREST.
constexpr unsigned nearestPixels = 0x2600;

// A square part of the 256 by 256 picture, in its pixels. The size is also the size expected of
// the drawn rectangle.
struct Cell {
    int x, y, size;
};

// A missing texture, frame or image gives an empty name, so a failed check prints a message
// instead of following a null pointer.
std::string imageName(const GphAnimatedTexture* texture) {
    const GphTexture* frame = texture != nullptr ? texture->getCurrentTexture() : nullptr;
    return frame != nullptr && frame->getImage() != nullptr ? frame->getImage()->getFileName() : "";
}

// Only the end is compared, so the folder in front does not matter. The size test has to come
// first: for the 5 letters of "a.png" against the 9 of "items.png" the unsigned difference would
// wrap and compare() would throw.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The picture of a rectangle is the square cell of "items.png", sampled
// without smoothing, drawn at the cell's size.
void expectCell(const GphRect& rect, const Cell& cell, const std::string& what) {
    SCOPED_TRACE(what);
    const GphTexture* frame = rect.getTexture()->getCurrentTexture();
    ASSERT_NE(nullptr, frame);
    EXPECT_TRUE(endsWith(imageName(rect.getTexture()), "items.png")) << imageName(rect.getTexture());
    EXPECT_EQ(cell.x, frame->getX());
    EXPECT_EQ(cell.y, frame->getY());
    EXPECT_EQ(cell.size, frame->getWidth());
    EXPECT_EQ(cell.size, frame->getHeight());
    EXPECT_EQ(nearestPixels, frame->getMinFilter());
    EXPECT_EQ(nearestPixels, frame->getMagFilter());
    EXPECT_EQ(cell.size, rect.getLength());
    EXPECT_EQ(cell.size, rect.getWidth());
    // Cells count y from the picture's bottom row.
    EXPECT_FLOAT_EQ(cell.x / 256.0f, frame->getTexLeft());
    // Texture coordinates are shares of 256: a cell at 160, 40 of size 40 spans 0.625 to 0.78125
    // across and 0.15625 to 0.3125 upward.
    EXPECT_FLOAT_EQ((cell.x + cell.size) / 256.0f, frame->getTexRight());
    EXPECT_FLOAT_EQ(cell.y / 256.0f, frame->getTexBottom());
    EXPECT_FLOAT_EQ((cell.y + cell.size) / 256.0f, frame->getTexTop());
}

std::unique_ptr<Item> treasure(int kind, const char* sound, Cell icon, Cell popup, int points) {
    return std::make_unique<Treasure>(kind, "items.png", "items.png", sound, icon.x, icon.y, icon.size,
                                      icon.size, popup.x, popup.y, popup.size, popup.size, points);
}

template <class T>
int durationOf(const Item& item) {
    // The cast is to a reference, so a row whose maker gives another type throws std::bad_cast and
    // fails the test instead of reading a wrong object.
    return dynamic_cast<const T&>(item).getDuration();
}

struct KindRow {
    int kind;
    std::function<std::unique_ptr<Item>()> make;
    Cell icon;
    Cell popup;
    const char* sound;
    // Points or duration in ms; none: -1.
    std::function<int(const Item&)> value;
    int expectedValue;
};

// Only the ExtraLife row has an icon and a popup of different sizes, 80 and 40, so it is the row
// that shows whether a taken item gets the popup's size.
const KindRow kindRows[] = {
    {0,
     [] {
         return treasure(0, "coin.ogg", {0, 0, 40}, {0, 120, 40}, 100);
     },
     {0, 0, 40},
     {0, 120, 40},
     "coin.ogg",
     [](const Item& i) { return dynamic_cast<const Treasure&>(i).getPoints(); },
     100},
    {5,
     [] {
         return treasure(5, "cash_register.ogg", {160, 40, 40}, {200, 120, 40}, 5000);
     },
     {160, 40, 40},
     {200, 120, 40},
     "cash_register.ogg",
     [](const Item& i) { return dynamic_cast<const Treasure&>(i).getPoints(); },
     5000},
    {6,
     [] { return std::make_unique<Hint>("note.pcx", ""); },
     {200, 40, 40},
     {200, 40, 40},
     "hint.ogg",
     nullptr,
     -1},
    {7, [] { return std::make_unique<Grenade>(); }, {0, 80, 40}, {0, 80, 40}, "grenade.ogg", nullptr, -1},
    {9,
     [] { return std::make_unique<ExtraLife>(); },
     {100, 160, 80},
     {120, 80, 40},
     "victory.ogg",
     nullptr,
     -1},
    {10, [] { return std::make_unique<Health>(); }, {40, 80, 40}, {0, 160, 40}, "apple.ogg", nullptr, -1},
    {11,
     [] { return std::make_unique<XRayGlasses>(); },
     {80, 80, 40},
     {80, 80, 40},
     "xray_on.ogg",
     durationOf<XRayGlasses>,
     15000},
    {12,
     [] { return std::make_unique<Armor>(); },
     {180, 160, 50},
     {180, 160, 50},
     "xray_on.ogg",
     durationOf<Armor>,
     15000},
    {13,
     [] { return std::make_unique<Diamond>(); },
     {80, 40, 40},
     {80, 40, 40},
     "victory2.ogg",
     [](const Item& i) { return dynamic_cast<const Diamond&>(i).getValue(); },
     0},
    {14,
     [] { return std::make_unique<Shoes>(); },
     {160, 80, 40},
     {160, 80, 40},
     "xray_on.ogg",
     durationOf<Shoes>,
     15000},
    {15,
     [] { return std::make_unique<Phone>(); },
     {200, 80, 40},
     {200, 80, 40},
     "robot_off.ogg",
     durationOf<Phone>,
     7000},
    {16,
     [] { return std::make_unique<GrenadeLauncher>(); },
     {40, 160, 60},
     {40, 160, 60},
     "grenadelauncher.ogg",
     durationOf<GrenadeLauncher>,
     25000},
};

}  // namespace

using ItemTest = Items;

TEST_F(ItemTest, EveryKindHasItsCellsSoundAndValue) {
    for (const KindRow& row : kindRows) {
        SCOPED_TRACE("kind " + std::to_string(row.kind));
        std::unique_ptr<Item> item = row.make();
        EXPECT_EQ(row.kind, item->getKind());
        EXPECT_FALSE(item->isCollected());
        EXPECT_EQ(1.0f, item->getPopupAlpha());
        // Rows without a value hold nullptr, which makes an empty std::function; calling it would
        // throw.
        if (row.value) {
            EXPECT_EQ(row.expectedValue, row.value(*item));
        }

        // Lying in the map: the icon at depth -40, the sprite of its size.
        EXPECT_EQ(item->getIcon(), item->getGraphic());
        EXPECT_FALSE(item->isShowingPopup());
        expectCell(*item->getIcon(), row.icon, "icon");
        expectCell(*item->getPopup(), row.popup, "popup");
        // The popup waits at -13 from the start while the item and its icon lie at -40; taking the
        // item moves it to the popup's depth.
        EXPECT_EQ(-40.0, item->getZ());
        EXPECT_EQ(-40.0, item->getIcon()->getPosition()->z());
        EXPECT_EQ(-13.0, item->getPopup()->getPosition()->z());
        EXPECT_EQ(row.icon.size, item->getHeight());
        EXPECT_EQ(row.icon.size, item->getWidth());

        // Taken: its own sound, the popup's size.
        item->setPosition(300, 200, -40);
        recorder.clearCalls();
        item->setCollected(true, true);
        EXPECT_EQ(1, plays(row.sound));
        EXPECT_EQ(1, recorder.count("play"));
        EXPECT_EQ(row.popup.size, item->getHeight());
        EXPECT_EQ(row.popup.size, item->getWidth());
    }
}

TEST_F(ItemTest, TreasureKeepsItsRowAndAGemItsColourCell) {
    // The map reader passes each treasure its row; a gem of an unknown colour
    // shows the cell at 120, 40 and is still worth 2000 points.
    Treasure gem(4, "items.png", "items.png", "gem.ogg", 120, 40, 40, 40, 160, 120, 40, 40, 2000);
    EXPECT_EQ(4, gem.getKind());
    EXPECT_EQ(2000, gem.getPoints());
    expectCell(*gem.getIcon(), {120, 40, 40}, "icon");
    expectCell(*gem.getPopup(), {160, 120, 40}, "popup");
    gem.setPoints(7);
    EXPECT_EQ(7, gem.getPoints());

    // A cell that is not square: the rectangle is width long and height wide,
    // the sprite square on the larger side.
    Treasure odd(0, "items.png", "items.png", "coin.ogg", 10, 20, 30, 50, 0, 120, 40, 40, 1);
    const GphTexture* frame = odd.getIcon()->getTexture()->getCurrentTexture();
    // The arguments 30 and 50 are height, then width: the cell spans x 10 to 60 and y 20 to 50.
    // The item keeps 30 by 50, while the icon's rectangle takes 50 on both sides.
    EXPECT_EQ(50, frame->getWidth());
    EXPECT_EQ(30, frame->getHeight());
    EXPECT_EQ(30.0, odd.getHeight());
    EXPECT_EQ(50.0, odd.getWidth());
    EXPECT_EQ(50.0, odd.getIcon()->getLength());
    EXPECT_EQ(50.0, odd.getIcon()->getWidth());
}

TEST_F(ItemTest, TakenItemShowsItsPopupThenRisesAndFades) {
    ExtraLife life;
    life.setPosition(300, 200, -40);

    // Lying: updates change nothing.
    life.update(1.0);
    EXPECT_EQ(200.0, life.getY());
    EXPECT_EQ(1.0f, life.getPopupAlpha());

    life.setCollected(true, true);
    EXPECT_TRUE(life.isCollected());
    EXPECT_TRUE(life.isShowingPopup());
    EXPECT_EQ(life.getPopup(), life.getGraphic());
    EXPECT_EQ(-13.0, life.getZ());
    // The home position moves to the popup's depth as well. Starting from zeros makes sure that
    // the -13 was written by the call.
    double homeX = 0, homeY = 0, homeZ = 0;
    life.getHomePosition(homeX, homeY, homeZ);
    EXPECT_EQ(-13.0, homeZ);
    EXPECT_TRUE(ShpCoord(300, 200, -13).equals(*life.getPopup()->getPosition()));
    EXPECT_EQ(1, plays("victory.ogg"));

    // 0.35 of alpha and 35 px a second; the popup keeps moving with the item.
    life.update(1.0);
    EXPECT_FLOAT_EQ(0.65f, life.getPopupAlpha());
    EXPECT_FLOAT_EQ(0.65f, life.getPopup()->getAlpha());
    EXPECT_DOUBLE_EQ(235.0, life.getY());
    EXPECT_DOUBLE_EQ(235.0, life.getPopup()->getPosition()->y());
    life.update(1.0);
    EXPECT_FLOAT_EQ(0.3f, life.getPopupAlpha());
    EXPECT_DOUBLE_EQ(270.0, life.getY());

    // The step past 0 still rises; then the faded popup stays put, hidden.
    life.update(1.0);
    // The third second takes 0.3 to about -0.05. An alpha at or below 0 is stored as exactly -1,
    // which marks the fade as done, while the popup itself gets 0.
    EXPECT_EQ(-1.0f, life.getPopupAlpha());
    EXPECT_EQ(0.0f, life.getPopup()->getAlpha());
    EXPECT_DOUBLE_EQ(305.0, life.getY());
    life.update(1.0);
    EXPECT_EQ(-1.0f, life.getPopupAlpha());
    EXPECT_DOUBLE_EQ(305.0, life.getY());
    life.draw();

    // Clearing the flag does not bring the icon back.
    life.setCollected(false, true);
    EXPECT_FALSE(life.isCollected());
    EXPECT_TRUE(life.isShowingPopup());
    // Clearing the flag plays nothing even though sound was asked for, so the count stays at 1.
    EXPECT_EQ(1, plays("victory.ogg"));
}

TEST_F(ItemTest, APopupFadesWithinThreeSecondsOfFrames) {
    Treasure coin(0, "items.png", "items.png", "coin.ogg", 0, 0, 40, 40, 0, 120, 40, 40, 100);
    coin.setPosition(100, 100, -40);
    coin.setCollected(true, false);
    int frames = 0;
    // The bound of 1000 ends the loop if the alpha never falls. After 95 frames 1 - 95 x 0.0105 =
    // 0.0025 is left, so a 96th is needed; it still rises by 1.05, which gives y 200.8.
    while (coin.getPopupAlpha() > 0.0f && frames < 1000) {
        coin.update(0.03);
        ++frames;
    }
    // 1 / (0.35 x 0.03) = 95.2 frames of 30 ms.
    EXPECT_EQ(96, frames);
    EXPECT_NEAR(100.0 + 96 * 1.05, coin.getY(), 1e-9);
}

TEST_F(ItemTest, PopupAlphaAtOrBelowZeroHidesThePopup) {
    Health apple;
    apple.setCollected(true, false);
    // The stored alpha is either above 0 or exactly -1: 0 and -3 both become -1. The rows run on
    // one item, so 0.02 and 1, each coming after a faded row, also show that a positive alpha
    // brings the popup back.
    const struct {
        float set;
        float stored;
        float shown;
    } cases[] = {{0.5f, 0.5f, 0.5f},
                 {0.0f, -1.0f, 0.0f},
                 {0.02f, 0.02f, 0.02f},
                 {-3.0f, -1.0f, 0.0f},
                 {1.0f, 1.0f, 1.0f}};
    for (const auto& c : cases) {
        apple.setPopupAlpha(c.set);
        EXPECT_EQ(c.stored, apple.getPopupAlpha()) << c.set;
        EXPECT_EQ(c.shown, apple.getPopup()->getAlpha()) << c.set;
    }
    // A faded popup neither fades nor rises any more.
    apple.setPopupAlpha(0.0f);
    const double y = apple.getY();
    // With a fade still running, half a second would take 0.175 off the alpha and add 17.5 px to
    // y, so both staying put shows that -1 stops the update.
    apple.update(0.5);
    EXPECT_EQ(-1.0f, apple.getPopupAlpha());
    EXPECT_EQ(y, apple.getY());
}

TEST_F(ItemTest, TakingWithoutSoundOrWithAMissingSampleIsSilent) {
    Phone phone;
    phone.setCollected(true, false);
    EXPECT_TRUE(phone.isShowingPopup());
    EXPECT_EQ(0, recorder.count("play"));

    // The failure is set before the coin is made, because a sample that failed to load already
    // shows in hasSound() right after construction. The phone, made earlier with another sound,
    // keeps its own.
    recorder.failLoad("coin.ogg");
    Treasure coin(0, "items.png", "items.png", "coin.ogg", 0, 0, 40, 40, 0, 120, 40, 40, 100);
    EXPECT_FALSE(coin.hasSound());
    EXPECT_TRUE(phone.hasSound());
    coin.setCollected(true, true);
    EXPECT_TRUE(coin.isShowingPopup());
    EXPECT_EQ(0, recorder.count("play"));
}

TEST_F(ItemTest, ItemMadeFromWholeImagesIsFortyByForty) {
    Item item(3, "ring.png", "ring_popup.png", "ring.ogg");
    EXPECT_EQ(3, item.getKind());
    EXPECT_TRUE(endsWith(imageName(item.getIcon()->getTexture()), "ring.png"));
    EXPECT_TRUE(endsWith(imageName(item.getPopup()->getTexture()), "ring_popup.png"));
    EXPECT_EQ(40.0, item.getIcon()->getLength());
    EXPECT_EQ(40.0, item.getPopup()->getWidth());
    EXPECT_EQ(40.0, item.getHeight());
    EXPECT_EQ(-40.0, item.getZ());
    EXPECT_EQ(-13.0, item.getPopup()->getPosition()->z());
    item.setCollected(true, true);
    EXPECT_EQ(1, plays("ring.ogg"));
}

TEST_F(ItemTest, GrenadeStartsLobbedAtRestAndKeepsItsVelocity) {
    Grenade grenade;
    EXPECT_TRUE(grenade.isLobbed());
    EXPECT_EQ(0.0, grenade.getVelocityX());
    EXPECT_EQ(0.0, grenade.getVelocityY());
    grenade.setVelocityX(-630.0);
    grenade.setVelocityY(210.0);
    // The setters replace the velocity and this one adds to it: 210 - 1000 = -790.
    grenade.addVelocityY(-1000.0);
    grenade.setLobbed(false);
    EXPECT_EQ(-630.0, grenade.getVelocityX());
    EXPECT_EQ(-790.0, grenade.getVelocityY());
    EXPECT_FALSE(grenade.isLobbed());
}

using HintTest = Items;

TEST_F(HintTest, ShowPlacesTheBoxAndHideKeepsItThere) {
    Hint hint("note.pcx", "objective3.pcx");
    EXPECT_EQ("objective3.pcx", hint.getText());
    EXPECT_FALSE(hint.isShowing());
    GphRect* box = hint.getBox();
    EXPECT_EQ(400.0, box->getLength());
    EXPECT_EQ(200.0, box->getWidth());
    EXPECT_EQ(-10.0, box->getPosition()->z());
    EXPECT_TRUE(endsWith(imageName(box->getTexture()), "note.pcx"));
    // The whole picture, not a cell of it.
    const GphTexture* picture = box->getTexture()->getCurrentTexture();
    // The 16 by 8 picture is stretched 25 times each way to 400 by 200, which keeps its shape.
    EXPECT_EQ(16, picture->getWidth());
    EXPECT_EQ(8, picture->getHeight());

    // The depth comes from the caller too: -12 replaces the -10 the box was made with.
    hint.show(ShpCoord(250, 405, -12));
    EXPECT_TRUE(hint.isShowing());
    EXPECT_TRUE(ShpCoord(250, 405, -12).equals(*box->getPosition()));
    hint.draw();

    hint.hide();
    EXPECT_FALSE(hint.isShowing());
    EXPECT_TRUE(ShpCoord(250, 405, -12).equals(*box->getPosition()));
    hint.draw();

    // Showing again moves the box; the icon of the item is untouched.
    hint.show(ShpCoord(10, 20, -12));
    EXPECT_TRUE(ShpCoord(10, 20, -12).equals(*box->getPosition()));
    // Showing the box is not taking the item: the graphic is still the icon, not the popup.
    EXPECT_EQ(hint.getIcon(), hint.getGraphic());
}

TEST_F(HintTest, CutScenePictureHintFadesItsIconAtOnce) {
    // Made for a picture with no text: collected silently with a popup of
    // alpha 0.02, it has faded after two frames while the box stays.
    Hint hint("dialogue1.pcx", "");
    EXPECT_TRUE(hint.getText().empty());
    hint.setPosition(120, 300, -12);
    // Only a taken item fades, so without this call the updates below would leave the alpha as it
    // was set.
    hint.setCollected(true, false);
    hint.setPopupAlpha(0.02f);
    hint.show(ShpCoord(120, 300, -12));
    EXPECT_EQ(0, recorder.count("play"));
    // A frame of 30 ms takes off 0.35 x 0.03 = 0.0105: 0.02 falls to 0.0095, and the next frame
    // goes below 0 and stores -1.
    hint.update(0.03);
    EXPECT_FLOAT_EQ(0.0095f, hint.getPopupAlpha());
    hint.update(0.03);
    EXPECT_EQ(-1.0f, hint.getPopupAlpha());
    EXPECT_TRUE(hint.isShowing());
}
