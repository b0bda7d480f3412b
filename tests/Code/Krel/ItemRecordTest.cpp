/*
 * Saves pick-ups as text, reads them back and compares both the items and the text. An item goes
 * through writeRecord() into a string, and readRecord() loads that string into a freshly made item
 * of the same kind. Other tests feed the readers cut or wrong text, or the writers a failed
 * stream, and expect an error. The log and the sound recorder are shared by the steps of a test,
 * so they are cleared just before a step whose lines or calls are counted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "Base/Gph/GphRect.h"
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

using ItemMaker = std::function<std::unique_ptr<Item>()>;

// The round trip needs several items of one kind, so a row holds a maker that gives a new item at
// each call. The kind labels failures and picks the opening tag.
struct KindMaker {
    int kind;
    ItemMaker make;
};

std::unique_ptr<Item> treasure(int kind) {
    return std::make_unique<Treasure>(kind, "items.png", "items.png", "coin.ogg", 40.0 * kind, 0, 40, 40, 0,
                                      120, 40, 40, 100 * (kind + 1));
}

const KindMaker everyKind[] = {
    {0, [] { return treasure(0); }},
    {1, [] { return treasure(1); }},
    {2, [] { return treasure(2); }},
    {3, [] { return treasure(3); }},
    {4, [] { return treasure(4); }},
    {5, [] { return treasure(5); }},
    {6, [] { return std::make_unique<Hint>("note.pcx", "objective.pcx"); }},
    {7, [] { return std::make_unique<Grenade>(); }},
    {9, [] { return std::make_unique<ExtraLife>(); }},
    {10, [] { return std::make_unique<Health>(); }},
    {11, [] { return std::make_unique<XRayGlasses>(); }},
    {12, [] { return std::make_unique<Armor>(); }},
    {13, [] { return std::make_unique<Diamond>(); }},
    {14, [] { return std::make_unique<Shoes>(); }},
    {15, [] { return std::make_unique<Phone>(); }},
    {16, [] { return std::make_unique<GrenadeLauncher>(); }},
};

// Reads a whole saved record: the opening tag as the map does (not
// compared), then the item's own reader.
int readRecord(Item& item, const std::string& text) {
    std::istringstream in(text);
    // read() starts after the opening tag, so the tag has to be taken off the stream first;
    // otherwise the reader would meet it where the collected flag or a grenade's velocity belongs.
    std::string opening;
    in >> opening;
    return item.read(in);
}

std::string writeRecord(Item& item) {
    std::ostringstream out;
    EXPECT_EQ(0, item.write(out));
    return out.str();
}

void expectSamePlace(const Item& expected, const Item& actual) {
    EXPECT_EQ(expected.getX(), actual.getX());
    EXPECT_EQ(expected.getY(), actual.getY());
    EXPECT_EQ(expected.getZ(), actual.getZ());
    EXPECT_EQ(expected.getHeight(), actual.getHeight());
    EXPECT_EQ(expected.getWidth(), actual.getWidth());
    EXPECT_EQ(expected.isVisible(), actual.isVisible());
}

const char* const itemBody = "1 0.5 <SPRITE> 10 20 -13 40 40 1 </SPRITE> </ITEM>";
// The inner item tag stays in the text, because the grenade's reader has to take it off itself;
// only the outermost opening tag is left out of these bodies.
const char* const grenadeBody = "-630 105 <ITEM> 0 1 <SPRITE> 10 20 -30 40 40 1 </SPRITE> </ITEM> </GRENADE>";

}  // namespace

using ItemRecordTest = Items;

TEST_F(ItemRecordTest, RecordsHoldTheFlagTheAlphaAndTheSprite) {
    Treasure coin(0, "items.png", "items.png", "coin.ogg", 0, 0, 40, 40, 0, 120, 40, 40, 100);
    coin.setPosition(310, 120.5, -40);
    EXPECT_EQ("<ITEM> 0 1 <SPRITE> 310 120.5 -40 40 40 1 </SPRITE>\n</ITEM>\n", writeRecord(coin));
    coin.setCollected(true, false);
    coin.setPopupAlpha(0.25f);
    EXPECT_EQ("<ITEM> 1 0.25 <SPRITE> 310 120.5 -13 40 40 1 </SPRITE>\n</ITEM>\n", writeRecord(coin));

    Grenade grenade;
    grenade.setPosition(64, 128, -30);
    grenade.setVelocityX(-630);
    grenade.setVelocityY(105.25);
    // The flag is changed from its default to show that the record has no field for it.
    grenade.setLobbed(false);
    EXPECT_EQ("<GRENADE> -630 105.25 <ITEM> 0 1 <SPRITE> 64 128 -30 40 40 1 </SPRITE>\n</ITEM>\n</GRENADE>\n",
              writeRecord(grenade));
}

TEST_F(ItemRecordTest, EveryKindComesBackLyingOrCollected) {
    for (const KindMaker& row : everyKind) {
        SCOPED_TRACE("kind " + std::to_string(row.kind));
        const std::string opening = row.kind == 7 ? "<GRENADE>" : "<ITEM>";

        // Lying in the map.
        std::unique_ptr<Item> lying = row.make();
        lying->setPosition(310, 120, -40);
        // Items are visible by default, so only a hidden one shows that the flag is really read.
        lying->setVisible(false);
        const std::string lyingText = writeRecord(*lying);
        EXPECT_EQ(0u, lyingText.find(opening + " ")) << lyingText;
        std::unique_ptr<Item> back = row.make();
        ASSERT_EQ(0, readRecord(*back, lyingText));
        EXPECT_FALSE(back->isCollected());
        EXPECT_FALSE(back->isShowingPopup());
        EXPECT_EQ(1.0f, back->getPopupAlpha());
        expectSamePlace(*lying, *back);
        EXPECT_EQ(lyingText, writeRecord(*back));

        // Taken and half faded: it comes back as a faded popup, silently.
        std::unique_ptr<Item> taken = row.make();
        taken->setPosition(310, 120, -40);
        taken->setCollected(true, false);
        // One second takes alpha from 1 to 0.65 and y from 120 to 155. The alpha must still be
        // above 0 here, so that the -1 found after reading is the reader's doing and not the end
        // of a finished fade.
        taken->update(1.0);
        ASSERT_GT(taken->getPopupAlpha(), 0.0f);
        const std::string takenText = writeRecord(*taken);
        recorder.clearCalls();
        back = row.make();
        ASSERT_EQ(0, readRecord(*back, takenText));
        EXPECT_TRUE(back->isCollected());
        EXPECT_TRUE(back->isShowingPopup());
        EXPECT_EQ(-1.0f, back->getPopupAlpha());
        EXPECT_EQ(0.0f, back->getPopup()->getAlpha());
        // Size counts here as well: an ExtraLife shrinks from an 80 px icon to a 40 px popup when
        // taken, so the reader has to put 40 into an item made with 80.
        expectSamePlace(*taken, *back);
        EXPECT_TRUE(ShpCoord(310, 155, -13).equals(*back->getPopup()->getPosition()));
        EXPECT_EQ(0, recorder.count("play"));
        // A faded popup stays where it is.
        back->update(1.0);
        EXPECT_EQ(155.0, back->getY());
    }
}

TEST_F(ItemRecordTest, GrenadeRecordKeepsVelocitiesButNotTheLobbedFlag) {
    Grenade thrown;
    thrown.setPosition(64, 128, -30);
    thrown.setVelocityX(-630);
    thrown.setVelocityY(-812.5);
    thrown.setLobbed(false);
    const std::string text = writeRecord(thrown);

    Grenade lying;
    ASSERT_EQ(0, readRecord(lying, text));
    EXPECT_EQ(-630.0, lying.getVelocityX());
    EXPECT_EQ(-812.5, lying.getVelocityY());
    // lying starts with the flag set and shell with it cleared; both keep their own value from the
    // same text, so reading changes the flag in neither direction.
    EXPECT_TRUE(lying.isLobbed());
    Grenade shell;
    shell.setLobbed(false);
    ASSERT_EQ(0, readRecord(shell, text));
    EXPECT_FALSE(shell.isLobbed());
}

TEST_F(ItemRecordTest, EveryTruncatedRecordFailsWithALogLine) {
    // Making the items logs nothing: each log line below comes from a reader.
    Health apple;
    Grenade grenade;
    Hint hint("note.pcx", "");
    ASSERT_TRUE(log.lines().empty()) << log.text();

    // The lambda makes a new item for each reading, so no cut can lean on values left by the one
    // before.
    expectEveryCutFails(log, itemBody, [](std::istream& in) { return Health().read(in); });
    expectEveryCutFails(log, grenadeBody, [](std::istream& in) { return Grenade().read(in); });
    expectEveryCutFails(log, itemBody, [](std::istream& in) { return Hint("note.pcx", "").read(in); });
}

TEST_F(ItemRecordTest, BadValuesFailAndLeaveTheItemAsItWas) {
    // Each body has one bad word and is otherwise well formed. 1e99 fits a double but not a float,
    // and 1e999 not even a double. The grenade bodies say collected, so a flag stored in spite of
    // the failure would show in the checks below.
    const struct {
        const char* body;
        bool grenade;
    } cases[] = {
        {"2 0.5 <SPRITE> 10 20 -13 40 40 1 </SPRITE> </ITEM>", false},
        {"yes 0.5 <SPRITE> 10 20 -13 40 40 1 </SPRITE> </ITEM>", false},
        {"1 half <SPRITE> 10 20 -13 40 40 1 </SPRITE> </ITEM>", false},
        {"1 nan <SPRITE> 10 20 -13 40 40 1 </SPRITE> </ITEM>", false},
        {"1 1e99 <SPRITE> 10 20 -13 40 40 1 </SPRITE> </ITEM>", false},
        {"1 0.5 <SPRITE> 10 twenty -13 40 40 1 </SPRITE> </ITEM>", false},
        {"1 0.5 <SPRITE> 10 20 -13 40 40 1e999 </SPRITE> </ITEM>", false},
        {"fast 105 <ITEM> 1 1 <SPRITE> 10 20 -30 40 40 1 </SPRITE> </ITEM> </GRENADE>", true},
        {"-630 inf <ITEM> 1 1 <SPRITE> 10 20 -30 40 40 1 </SPRITE> </ITEM> </GRENADE>", true},
        {"-630 105 <ITEM> 1 1 <SPRITE> 10 20 -30 40 x 1 </SPRITE> </ITEM> </GRENADE>", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        log.clear();
        std::istringstream in(c.body);
        std::unique_ptr<Item> item;
        if (c.grenade) {
            item = std::make_unique<Grenade>();
        } else {
            item = std::make_unique<Diamond>();
        }
        EXPECT_EQ(-1, item->read(in));
        EXPECT_FALSE(log.lines().empty());
        EXPECT_FALSE(item->isCollected());
        EXPECT_FALSE(item->isShowingPopup());
        EXPECT_EQ(1.0f, item->getPopupAlpha());
        if (c.grenade) {
            // In the second and third grenade bodies -630 reads well before the bad word comes,
            // yet it must not reach the item.
            EXPECT_EQ(0.0, static_cast<Grenade&>(*item).getVelocityX());
        }
    }
}

TEST_F(ItemRecordTest, WritingToAFailedStreamFails) {
    Armor armor;
    Grenade grenade;
    for (Item* item : {static_cast<Item*>(&armor), static_cast<Item*>(&grenade)}) {
        std::ostringstream out;
        // With badbit set each insertion does nothing, so write() has to look at the stream's
        // state to return -1.
        out.setstate(std::ios::badbit);
        EXPECT_EQ(-1, item->write(out));
    }
}
