/*
 * Tests switches and doors, alone and together, from the level record to the saved game. A switch
 * holds pointers to its targets: on locks a door and shows any other sprite, off unlocks the door
 * and hides the others. A door only keeps its lock state; updateLockFrame carries it over to the
 * picture, which several doors may share. Saved records hold the changing state only, so a door
 * reads its level record first and the saved one after it. Sounds are counted through the
 * fixture's recorder.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphImage.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphTexture.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Door.h"
#include "Code/Krel/Hammer.h"
#include "Code/Krel/Platform.h"
#include "Code/Krel/Switch.h"
#include "tests/Code/Krel/WorldObjectsFixture.h"

namespace {

// The opening tag is left out because readLevel starts after it. The numbers are x, y, width,
// height, then the destination map and the place on it.
const char* const doorRecord =
    "100 200 80 120 3 500.5 60 <ANIMATION> 7 </ANIMATION> <LOCKED> 1 </LOCKED> <OPEN> 0 </OPEN>"
    " <CODE> 42 </CODE> <ID> 9 </ID> </DOOR>";

// Gives an empty name for a frame without an image; a frame number out of range makes at() throw.
std::string frameFile(const GphAnimatedTexture& frames, std::uint32_t frame) {
    const GphTexture* texture = frames.getFrames().at(frame);
    return texture->getImage() != nullptr ? texture->getImage()->getFileName() : "";
}

bool endsWith(const std::string& text, const std::string& end) {
    // The length is compared first because the subtraction is unsigned and would wrap for a text
    // shorter than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

using SwitchTest = WorldObjects;
using DoorTest = WorldObjects;

TEST_F(SwitchTest, PullingLocksDoorsAndShowsTheOtherTargets) {
    Door door(map.get());
    Platform platform(map.get());
    Hammer hammer(map.get());
    // The targets come first, then the starting state; the last flag, when true, makes a switch
    // without a picture.
    Switch lever({&door, &platform, &hammer}, true, false);
    lever.setPosition(300, 40, -207);
    // Calls made during the setup must not enter the counts below.
    recorder.clearCalls();

    // Made without a sound and without touching the targets.
    EXPECT_TRUE(lever.isOn());
    EXPECT_FALSE(door.isLocked());
    EXPECT_TRUE(platform.isVisible());
    EXPECT_EQ(1u, lever.getTexture()->getCurrentFrame());

    lever.toggle();
    EXPECT_FALSE(lever.isOn());
    EXPECT_FALSE(door.isLocked());
    // A door is only locked or unlocked by the switch; unlike the other targets it stays visible.
    EXPECT_TRUE(door.isVisible());
    EXPECT_FALSE(platform.isVisible());
    EXPECT_FALSE(hammer.isVisible());
    EXPECT_EQ(0u, lever.getTexture()->getCurrentFrame());
    EXPECT_EQ(1, plays("switch.ogg"));

    lever.toggle();
    EXPECT_TRUE(door.isLocked());
    EXPECT_TRUE(platform.isVisible());
    EXPECT_TRUE(hammer.isVisible());
    EXPECT_EQ(1u, lever.getTexture()->getCurrentFrame());

    // The state it already has is applied again, with the sound restarted.
    door.unlock();
    lever.setOn(true);
    EXPECT_TRUE(door.isLocked());
    EXPECT_EQ(3, plays("switch.ogg"));
    // Three plays but two halts: the first play had no earlier sound to stop.
    EXPECT_EQ(2, halts("switch.ogg"));
}

TEST_F(SwitchTest, FourTargetsMakeTheBigSwitchAndSwitch2HasNoPicture) {
    // The picture files are written first, so that the frames have images whose names can be
    // compared.
    for (const char* name : {"switch_off.pcx", "switch_on.pcx", "switch2_off.pcx", "switch2_on.pcx"}) {
        ASSERT_TRUE(writePcx(texturePath(name), 4, 4, [](int, int) { return Rgba{200, 200, 200, 255}; }));
    }
    // Three targets still get the small switch and the fourth brings the big one, so the two rows
    // sit on either side of that border.
    Platform a(map.get()), b(map.get()), c(map.get()), d(map.get());
    const struct {
        std::vector<Sprite*> targets;
        const char* off;
        const char* on;
    } cases[] = {
        {{&a, &b, &c}, "switch_off.pcx", "switch_on.pcx"},
        {{&a, &b, &c, &d}, "switch2_off.pcx", "switch2_on.pcx"},
    };
    for (const auto& entry : cases) {
        Switch lever(entry.targets, false, false);
        ASSERT_NE(nullptr, lever.getRect());
        ASSERT_EQ(2u, lever.getTexture()->getFrameCount());
        EXPECT_TRUE(endsWith(frameFile(*lever.getTexture(), 0), entry.off));
        EXPECT_TRUE(endsWith(frameFile(*lever.getTexture(), 1), entry.on));
        EXPECT_EQ(40.0, lever.getRect()->getLength());
        // A 30 wide, 50 high record gives a 50 by 50 picture on a 30 by 50 box.
        lever.setSize(50, 30, true);
        EXPECT_EQ(50.0, lever.getRect()->getLength());
        EXPECT_EQ(50.0, lever.getRect()->getWidth());
        EXPECT_EQ(-15.0, lever.getLeft());
    }

    // Without a picture the switch must still work its target, play its sound and survive being
    // drawn.
    Switch trigger({&a}, true, true);
    EXPECT_EQ(nullptr, trigger.getGraphic());
    recorder.clearCalls();
    trigger.toggle();
    trigger.draw();
    EXPECT_FALSE(a.isVisible());
    EXPECT_EQ(1, plays("switch.ogg"));
}

TEST_F(SwitchTest, AMissingSoundLeavesTheSwitchWorkingSilently) {
    // The failure is set up before the switch is built, so the switch never gets its sound.
    recorder.failLoad("switch.ogg");
    Door door(map.get());
    Switch lever({&door}, false, false);
    lever.toggle();
    EXPECT_TRUE(door.isLocked());
    EXPECT_EQ(0, recorder.count("play"));
}

TEST_F(SwitchTest, SavedRecordRestoresStateAndPictureButNotTheTargets) {
    Door door(map.get());
    Switch saved({&door}, false, false);
    saved.setPosition(120, 80, -207);
    saved.setSize(50, 30, true);
    saved.toggle();
    std::ostringstream out;
    ASSERT_EQ(0, saved.write(out));
    // The leading 1 is the on state. In the sprite part x, y and z are followed by the height, the
    // width and the visible flag.
    EXPECT_EQ("<SWITCH> 1 <SPRITE> 120 80 -207 50 30 1 </SPRITE>\n</SWITCH>\n", out.str());

    Door other(map.get());
    Switch restored({&other}, false, false);
    recorder.clearCalls();
    // read expects the stream just behind the opening tag, so the tag is cut off.
    std::istringstream in(out.str().substr(std::string("<SWITCH> ").size()));
    ASSERT_EQ(0, restored.read(in));
    EXPECT_TRUE(restored.isOn());
    EXPECT_EQ(1u, restored.getTexture()->getCurrentFrame());
    EXPECT_EQ(120.0, restored.getX());
    EXPECT_EQ(30.0, restored.getWidth());
    // Reading sets the switch alone: its door stays unlocked although the switch is on, and no
    // sound is played.
    EXPECT_FALSE(other.isLocked());
    EXPECT_EQ(0, recorder.count("play"));

    expectEveryCutFails(log, out.str().substr(std::string("<SWITCH> ").size()), [&](std::istream& s) {
        // A fresh switch for each attempt keeps a failed read from affecting the next one.
        Switch fresh({&other}, false, true);
        return fresh.read(s);
    });
    std::istringstream bad("yes <SPRITE> 1 2 3 4 5 1 </SPRITE> </SWITCH>");
    EXPECT_EQ(-1, restored.read(bad));
}

TEST_F(DoorTest, ReadsItsRecordWithEveryElementTakingOneClosingToken) {
    GphAnimatedTexture* image = addImage(7, 2);
    Door door(map.get());
    // The extra word shows that the reader stops right after the closing tag: one token too many
    // or too few and NEXT would not come next.
    std::istringstream in(std::string(doorRecord) + " NEXT");
    ASSERT_EQ(0, door.readLevel(in));
    std::string next;
    in >> next;
    EXPECT_EQ("NEXT", next);

    EXPECT_EQ(3, door.getDestinationMap());
    EXPECT_EQ(500.5, door.getDestinationX());
    EXPECT_EQ(60.0, door.getDestinationY());
    EXPECT_TRUE(door.isLocked());
    EXPECT_FALSE(door.isOpen());
    EXPECT_TRUE(door.isEnterable());
    EXPECT_EQ(42, door.getCode());
    EXPECT_EQ(9, door.getId());
    // The record has no z; the door sets its own.
    EXPECT_EQ(-206.0, door.getZ());
    // x and y are the middle of the box: 100 - 80 / 2 = 60 for the left side and 200 + 120 / 2 =
    // 260 for the top.
    EXPECT_EQ(60.0, door.getLeft());
    EXPECT_EQ(260.0, door.getTop());
    // The picture keeps 80 by 160 and stands 110 above the door's y.
    ASSERT_NE(nullptr, door.getRect());
    EXPECT_EQ(image, door.getTexture());
    EXPECT_EQ(80.0, door.getRect()->getLength());
    EXPECT_EQ(160.0, door.getRect()->getWidth());
    EXPECT_EQ(100.0, door.getGraphicPosition()->x());
    // 200 + 110 = 310.
    EXPECT_EQ(310.0, door.getGraphicPosition()->y());
    EXPECT_EQ(-206.0, door.getGraphicPosition()->z());
}

TEST_F(DoorTest, BrokenRecordsFailWithALogLine) {
    addImage(7, 2);
    const struct {
        const char* record;
        const char* logged;
    } cases[] = {
        {"0 0 80 120 1 0 0 <ANIMATION> 8 </ANIMATION> </DOOR>", "Failed to retrieve animation"},
        {"0 0 80 120 1 0 0 <HANDLE> 1 </HANDLE> </DOOR>", "Unknown tag: <HANDLE>"},
        {"0 0 80 120 1 0 0 <LOCKED> maybe </LOCKED> </DOOR>", "Bad value: maybe"},
        {"0 0 80 wide 120 1 0 0 </DOOR>", "Bad value: wide"},
        {"0 0 80 120 1 0 0 <CODE> 4 </CODE>", "Unexpected end of data"},
    };
    for (const auto& entry : cases) {
        // Emptied for each row, so that a message from an earlier record cannot satisfy the check.
        log.clear();
        Door door(map.get());
        std::istringstream in(entry.record);
        EXPECT_EQ(-1, door.readLevel(in)) << entry.record;
        EXPECT_TRUE(log.contains(entry.logged)) << entry.record << "\n" << log.text();
    }
    expectEveryCutFails(log, doorRecord, [&](std::istream& in) {
        Door door(map.get());
        return door.readLevel(in);
    });
}

TEST_F(DoorTest, LockFrameFollowsTheSwitchAndASharedImageShowsTheLastDoor) {
    // Both doors name animation 7 and so share this image and its current frame.
    GphAnimatedTexture* image = addImage(7, 2);
    Door first(map.get());
    Door second(map.get());
    std::istringstream a(doorRecord);
    std::istringstream b("400 200 80 120 1 0 0 <ANIMATION> 7 </ANIMATION> </DOOR>");
    ASSERT_EQ(0, first.readLevel(a));
    ASSERT_EQ(0, second.readLevel(b));
    Switch lever({&first}, true, true);

    first.updateLockFrame();
    // Frame 0 is the locked picture and frame 1 the unlocked one.
    EXPECT_EQ(0u, image->getCurrentFrame());
    lever.toggle();
    EXPECT_EQ(0u, image->getCurrentFrame());  // until the next update
    first.updateLockFrame();
    EXPECT_EQ(1u, image->getCurrentFrame());

    lever.toggle();
    // The order matters: the first door, locked again, sets frame 0, then the second, which has no
    // lock element and is unlocked, sets frame 1.
    first.updateLockFrame();
    second.updateLockFrame();
    EXPECT_EQ(1u, image->getCurrentFrame());  // the unlocked second door, updated last

    // A record without an animation gives a door with no picture; updating the frame and drawing
    // must cope with that.
    Door bare(map.get());
    std::istringstream c("0 0 80 120 1 0 0 </DOOR>");
    ASSERT_EQ(0, bare.readLevel(c));
    EXPECT_EQ(nullptr, bare.getGraphic());
    bare.updateLockFrame();
    bare.draw();
}

TEST_F(DoorTest, SavedRecordRestoresLockAndOpenAndPutsThePictureAboveTheBox) {
    GphAnimatedTexture* image = addImage(7, 2);
    Door saved(map.get());
    std::istringstream level(doorRecord);
    ASSERT_EQ(0, saved.readLevel(level));
    saved.unlock();
    saved.open();
    // Moves the door from (100, 200) to (110, 180), so the saved place differs from the one in the
    // level record.
    saved.move(10, -20, 0);
    std::ostringstream out;
    ASSERT_EQ(0, saved.write(out));
    // The two leading numbers are locked and open, here 0 and 1. Destination, code and animation
    // are not saved.
    EXPECT_EQ("<DOOR> 0 1 <SPRITE> 110 180 -206 120 80 1 </SPRITE>\n</DOOR>\n", out.str());

    Door restored(map.get());
    std::istringstream again(doorRecord);
    // The level record has to be read first, because it alone supplies the picture and the
    // destination that are checked after the saved state is read.
    ASSERT_EQ(0, restored.readLevel(again));
    std::istringstream in(out.str().substr(std::string("<DOOR> ").size()) + " NEXT");
    ASSERT_EQ(0, restored.read(in));
    std::string next;
    in >> next;
    EXPECT_EQ("NEXT", next);
    EXPECT_FALSE(restored.isLocked());
    EXPECT_TRUE(restored.isOpen());
    EXPECT_EQ(3, restored.getDestinationMap());
    EXPECT_EQ(110.0, restored.getGraphicPosition()->x());
    // The picture follows the saved place: 180 + 110 = 290.
    EXPECT_EQ(290.0, restored.getGraphicPosition()->y());
    // Reading the saved state is enough to show the unlocked frame; updateLockFrame is not called
    // here.
    EXPECT_EQ(1u, image->getCurrentFrame());

    expectEveryCutFails(log, out.str().substr(std::string("<DOOR> ").size()), [&](std::istream& s) {
        Door fresh(map.get());
        return fresh.read(s);
    });
}
