// A small level of two maps read through the game's own Level::read: every
// list of a map, its ids, depths and images; the level's own elements; the
// switch targets of this map and of maps read before it.

#include <GL/gl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Base/App/DamagedData.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphImage.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphTexture.h"
#include "Base/Snd/SndManager.h"
#include "Base/Snd/SndMusic.h"
#include "Code/Common/Barrier.h"
#include "Code/Common/CutScene.h"
#include "Code/Common/Exit.h"
#include "Code/Common/Layer.h"
#include "Code/Common/Level.h"
#include "Code/Common/Map.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/Door.h"
#include "Code/Krel/Hammer.h"
#include "Code/Krel/Hazard.h"
#include "Code/Krel/Hint.h"
#include "Code/Krel/Item.h"
#include "Code/Krel/ItemKind.h"
#include "Code/Krel/Obstacle.h"
#include "Code/Krel/Platform.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Snow.h"
#include "Code/Krel/Switch.h"
#include "Code/Krel/Treasure.h"
#include "tests/Code/Common/LevelFixture.h"

namespace {

// The figures fit together when the location is read as a centre and a size: x 400 with width 60
// gives the edges 370 and 430, and y 110 with height 60 gives a top at 140 and a bottom at 80. The
// wall spans that whole height; the floor has the same top but reaches down only to 114.
const std::string obstacleRecord =
    "<OBSTACLE> <ANIMATION> 1 </ANIMATION> <LOCATION> 400 110 60 60 </LOCATION> "
    "<FLOOR> " +
    barrier(370, 430, 140, 114) + " </FLOOR> <WALL> " + barrier(370, 430, 140, 80) + " </WALL> </OBSTACLE>\n";

// Begins behind its opening tag, which fixtureLevel writes itself in both places: once inside the
// hammer and once on its own. The two hazards are therefore alike in their figures.
const std::string hazardRecord = "<ANIMATION> 2 </ANIMATION> <LOCATION> 1200 270 40 20 </LOCATION> </HAZARD>";

// Map 2 holds one record of every kind; map 1 comes after it in the file.
std::string fixtureLevel() {
    // Record order matters here. A switch takes its targets as it is read, so the platform, the
    // door and the hammer stand before the switches with their ids 5 and 6. The thief has id 5 too
    // but comes after the switch, so it is given the switch instead of becoming one of its
    // targets. Moving it up would change the lists the tests expect.
    const std::string map2 =
        "<MAP>\n"
        "<MAP_ID> 2 </MAP_ID>\n"
        "<MAP_WIDTH> 2400 </MAP_WIDTH>\n"
        "<MAP_HEIGHT> 900 </MAP_HEIGHT>\n"
        "<GRAVITY> 1750.5 </GRAVITY>\n"
        "<SNOW> 1 </SNOW>\n"
        "<INTERMEDIATE_SNOW> 0 </INTERMEDIATE_SNOW>\n"
        "<BACKGROUND_SNOW> 1 </BACKGROUND_SNOW>\n"
        "<BACKGROUND_TILES> <TILE_LAYER> <ROWS> 1 </ROWS> <COLS> 2 </COLS> <IMAGE> 1 tile.bmp 0 </IMAGE> "
        "<TILES> 1 0 </TILES> </TILE_LAYER> </BACKGROUND_TILES>\n"
        "<FOREGROUND_TILES> <TILE_LAYER> <ROWS> 2 </ROWS> <COLS> 1 </COLS> <IMAGE> 4 tile.bmp 0 </IMAGE> "
        "<TILES> 4 4 </TILES> </TILE_LAYER> </FOREGROUND_TILES>\n"
        "<IMAGE> 1 sheet.png 1 </IMAGE>\n"
        "<SUBIMAGE> 2 tile.bmp 0 16 8 32 24 </SUBIMAGE>\n"
        "<ANIMATION> 3 120 2 sheet.png tile.bmp </ANIMATION>\n"
        "<WALL> " +
        barrier(0, 40, 600, 0) + " </WALL>\n<FLOOR> " + barrier(0, 2400, 40, 0) + " </FLOOR>\n<CEILING> " +
        barrier(0, 2400, 900, 880) +
        " </CEILING>\n"
        "<CUTSCENE> <DIALOGUE> talk1.pcx 100 200 </DIALOGUE> <DIALOGUE> talk2.pcx 300 200 </DIALOGUE> "
        "</CUTSCENE>\n"
        "<EXIT> 1 2300 2400 200 40 </EXIT>\n"
        "<EXIT> 2 10 50 100 40 </EXIT>\n"
        "<PLATFORM> <ANIMATION> 1 </ANIMATION> <LOCATION> 500 100 100 20 </LOCATION> <FLOOR> " +
        barrier(450, 550, 110, 84) + " </FLOOR> <CEILING> " + barrier(450, 550, 100, 90) +
        " </CEILING> <ID> 5 </ID> </PLATFORM>\n"
        "<DOOR> 800 70 80 120 1 100 60 <ANIMATION> 3 </ANIMATION> <ID> 5 </ID> </DOOR>\n"
        "<SWITCH> 700 60 30 50 5 0 </SWITCH>\n" +
        obstacleRecord +
        "<HAMMER> <ANIMATION> 1 </ANIMATION> <LOCATION> 1200 300 40 60 300 100 </LOCATION> <HAZARD> " +
        hazardRecord +
        " <ID> 6 </ID> </HAMMER>\n"
        "<HAZARD> " +
        hazardRecord +
        "\n"
        "<SWITCH2> 1250 60 40 40 6 1 </SWITCH2>\n"
        "<BACKGROUND_OBJECT> 100 200 300 400 1 </BACKGROUND_OBJECT>\n"
        "<FOREGROUND_OBJECT> 110 210 30 40 2 </FOREGROUND_OBJECT>\n"
        "<BACKDROP> 400 300 800 600 1 </BACKDROP>\n"
        "<LAYER1_OBJECT> 1 1 10 10 1 </LAYER1_OBJECT> <LAYER2_OBJECT> 2 1 10 10 1 </LAYER2_OBJECT>\n"
        "<LAYER3_OBJECT> 3 1 10 10 1 </LAYER3_OBJECT> <LAYER4_OBJECT> 4 1 10 10 1 </LAYER4_OBJECT>\n"
        "<LAYER5_OBJECT> 5 1 10 10 1 </LAYER5_OBJECT> <LAYER6_OBJECT> 6 1 10 10 1 </LAYER6_OBJECT>\n"
        "<LAYER7_OBJECT> 7 1 10 10 1 </LAYER7_OBJECT> <LAYER8_OBJECT> 8 1 10 10 1 </LAYER8_OBJECT>\n"
        "<LAYER9_OBJECT> 9 1 10 10 1 </LAYER9_OBJECT>\n"
        "<ITEM> 0 100 60 </ITEM>\n"
        "<ITEM> 4 140 60 3 </ITEM>\n"
        "<ITEM> 6 180 60 hint1.pcx goal2.pcx </ITEM>\n"
        "<ITEM> 8 220 60 </ITEM>\n"
        "<ITEM> 13 260 60 </ITEM>\n"
        "<CHARACTER> 18 600 40 1 1 500 700 5 3 </CHARACTER>\n"
        "</MAP>\n";
    // Map 1 is read after map 2: its switch finds map 2's hammer.
    const std::string map1 = mapBlock(1, "<SWITCH> 10 20 30 40 6 0 </SWITCH>");
    // INITIAL_MAP names map 2 before a map has been read, so the reader can settle it only once
    // the maps are there. Asking for 2 rather than the default 1 shows that the element is obeyed.
    return levelText(
        "<CAMERA_X> 400 </CAMERA_X>\n"
        "<CAMERA_Y> 300 </CAMERA_Y>\n"
        "<OBJECTIVE> goal1.pcx </OBJECTIVE>\n"
        "<ERASE_COLOR> 0.1 0.2 0.3 1 </ERASE_COLOR>\n"
        "<PLAYER_X> 120 </PLAYER_X>\n"
        "<PLAYER_Y> 80.5 </PLAYER_Y>\n"
        "<INITIAL_MAP> 2 </INITIAL_MAP>\n"
        "<MUSIC> chapter1.ogg 1 </MUSIC>\n" +
        map2 + map1);
}

// A failure is reported at these lines and not at the caller's, and it does not stop the test, so
// the three values in the message are what tells one call from another.
void expectAt(const Sprite& sprite, double x, double y, double z) {
    EXPECT_DOUBLE_EQ(x, sprite.getX());
    EXPECT_DOUBLE_EQ(y, sprite.getY());
    EXPECT_DOUBLE_EQ(z, sprite.getZ());
}

}  // namespace

TEST_F(LevelReading, FixtureLevelFillsTheLevel) {
    // The maker has to be in place before the read, because characters are made while their map is
    // read. The thief then becomes a ProbeCharacter, whose loadAnimations does nothing.
    probeType(CharacterType::Thief1);
    ASSERT_EQ(0, readLevel(fixtureLevel())) << log.text();

    EXPECT_EQ("test.xml", level->getFileName());
    ASSERT_EQ(2u, level->getMaps().size());
    // Maps are found by id and not by their place in the file. An id that no map has gives null,
    // as 3 does below.
    EXPECT_EQ(level->findMap(2), level->getCurrentMap());
    EXPECT_NE(nullptr, level->findMap(1));
    EXPECT_EQ(nullptr, level->findMap(3));
    EXPECT_DOUBLE_EQ(400.0, level->getCameraStartX());
    EXPECT_DOUBLE_EQ(300.0, level->getCameraStartY());
    EXPECT_DOUBLE_EQ(120.0, level->getPlayerStartX());
    EXPECT_DOUBLE_EQ(80.5, level->getPlayerStartY());
    // The read also moves the player, who was made before it: the start position 120 and 80.5
    // stands both in the level and in the player.
    EXPECT_DOUBLE_EQ(120.0, player->getX());
    EXPECT_DOUBLE_EQ(80.5, player->getY());
    EXPECT_EQ(2, level->getInitialMapId());
    EXPECT_EQ(std::vector<std::string>{"goal1.pcx"}, listener.objectives);
    ASSERT_NE(nullptr, level->getMusic());
    EXPECT_EQ(m_dir.path() + "/Audio/chapter1.ogg", level->getMusic()->getFileName());
    EXPECT_TRUE(level->getMusic()->getLoop());
    // The hint and the kind 13 item are in the map as well but do not add to the count.
    EXPECT_EQ(2, level->countTreasures());  // a coin and a gem
}

TEST_F(LevelReading, FixtureMapHoldsEveryRecordInItsList) {
    probeType(CharacterType::Thief1);
    ASSERT_EQ(0, readLevel(fixtureLevel())) << log.text();
    map.reset();
    // The map belongs to the level, so this reference and the pointers taken through it hold only
    // while the level lives.
    const Map& m = *level->findMap(2);

    EXPECT_EQ(2, m.getId());
    EXPECT_EQ(2400, m.width());
    EXPECT_EQ(900, m.height());
    EXPECT_DOUBLE_EQ(1750.5, m.gravity());
    EXPECT_TRUE(m.isGravityGiven());
    // The file's three flags are 1, 0 and 1. A 1 makes the snow object; a 0 leaves the pointer
    // null, just as a map without the tag does.
    EXPECT_NE(nullptr, m.getForegroundSnow());
    EXPECT_EQ(nullptr, m.getIntermediateSnow());
    EXPECT_NE(nullptr, m.getBackgroundSnow());

    // The background layer has kind 0 and the foreground layer kind 2. The fixture gives no edge
    // layer, so that pointer stays null.
    ASSERT_NE(nullptr, m.getBackgroundTiles());
    EXPECT_EQ(0, m.getBackgroundTiles()->getKind());
    EXPECT_EQ(2, m.getBackgroundTiles()->getCols());
    EXPECT_EQ(nullptr, m.getEdgeTiles());
    ASSERT_NE(nullptr, m.getForegroundTiles());
    EXPECT_EQ(2, m.getForegroundTiles()->getKind());
    EXPECT_EQ(2, m.getForegroundTiles()->getRows());

    // The image table: a whole picture, a sub-image with sharp filters, an
    // animation of two files.
    const GphAnimatedTexture* whole = m.findImage(1);
    ASSERT_NE(nullptr, whole);
    ASSERT_EQ(1u, whole->getFrameCount());
    ASSERT_NE(nullptr, whole->getCurrentTexture()->getImage());
    EXPECT_EQ(static_cast<std::uint32_t>(pictureSide), whole->getCurrentTexture()->getImage()->getWidth());
    const GphAnimatedTexture* part = m.findImage(2);
    ASSERT_NE(nullptr, part);
    // The record is 2 tile.bmp 0 16 8 32 24: the id, the file, the filter flag, then x, y, width
    // and height of the part. It ends at 16 + 32 = 48 and 8 + 24 = 32, inside the 64 by 64
    // picture. The flag 0 gives GL_NEAREST for both filters.
    const GphTexture* region = part->getCurrentTexture();
    EXPECT_EQ(16, region->getX());
    EXPECT_EQ(8, region->getY());
    EXPECT_EQ(32, region->getWidth());
    EXPECT_EQ(24, region->getHeight());
    EXPECT_EQ(static_cast<unsigned>(GL_NEAREST), region->getMinFilter());
    EXPECT_EQ(static_cast<unsigned>(GL_NEAREST), region->getMagFilter());
    const GphAnimatedTexture* animation = m.findImage(3);
    ASSERT_NE(nullptr, animation);
    EXPECT_EQ(2u, animation->getFrameCount());
    EXPECT_EQ(120u, animation->getMillisecondsPerFrame());
    // Ids inside a tile layer are kept apart from the table. The foreground layer numbers its
    // image 4 and the table has no 4; in the same way the background layer can use 1 although the
    // table's 1 is another file.
    EXPECT_EQ(nullptr, m.findImage(4));  // the tile layer's own image

    // Barriers: the file's, then the platform's and the obstacle's floors,
    // the platform's ceiling; the obstacle's wall stays with the obstacle.
    ASSERT_EQ(1u, m.getWalls().size());
    EXPECT_DOUBLE_EQ(40.0, m.getWalls()[0]->right());
    ASSERT_EQ(3u, m.getFloors().size());
    ASSERT_EQ(1u, m.getPlatforms().size());
    ASSERT_EQ(1u, m.getObstacles().size());
    // Equal pointers mean that the platform and the obstacle share the barriers held in the map's
    // lists; a copy on either side would fail here. Places in the list follow the file: 0 is the
    // FLOOR element, 1 the platform's floor, 2 the obstacle's.
    EXPECT_EQ(m.getPlatforms()[0]->getFloorBarrier(), m.getFloors()[1].get());
    EXPECT_EQ(m.getObstacles()[0]->getFloorBarrier(), m.getFloors()[2].get());
    ASSERT_EQ(2u, m.getCeilings().size());
    EXPECT_EQ(m.getPlatforms()[0]->getCeilingBarrier(), m.getCeilings()[1].get());

    ASSERT_NE(nullptr, m.getCutScene());
    EXPECT_EQ(2u, m.getCutScene()->pictureCount());
    ASSERT_EQ(2u, m.getExits().size());
    EXPECT_EQ(1, m.getExits()[0]->getCode());
    EXPECT_EQ(2, m.getExits()[1]->getCode());

    // The hammer's hazard lives in the hazard list, before the lone hazard.
    ASSERT_EQ(1u, m.getHammers().size());
    ASSERT_EQ(2u, m.getHazards().size());
    // The two hazards have the same figures, so only the pointer can show which entry is the
    // hammer's.
    EXPECT_EQ(m.getHammers()[0]->getHazard(), m.getHazards()[0].get());
    EXPECT_EQ(6, m.getHammers()[0]->getId());
    ASSERT_EQ(1u, m.getDoors().size());
    EXPECT_EQ(5, m.getDoors()[0]->getId());
    EXPECT_EQ(5, m.getPlatforms()[0]->getId());

    // Switches: platforms before doors among the targets, each target set to
    // the switch's state; the lever placed at the switch depth.
    ASSERT_EQ(2u, m.getSwitches().size());
    // The record 700 60 30 50 5 0 gives x, y, width, height, id and state. The state 0 is why the
    // lever is off and both of its targets are hidden.
    const Switch& lever = *m.getSwitches()[0];
    EXPECT_EQ((std::vector<Sprite*>{m.getPlatforms()[0].get(), m.getDoors()[0].get()}), lever.getTargets());
    EXPECT_FALSE(lever.isOn());
    EXPECT_FALSE(m.getPlatforms()[0]->isVisible());
    EXPECT_FALSE(m.getDoors()[0]->isVisible());
    expectAt(lever, 700, 60, -207);
    EXPECT_DOUBLE_EQ(50.0, lever.getHeight());
    EXPECT_DOUBLE_EQ(30.0, lever.getWidth());
    EXPECT_EQ(5, lever.getId());
    EXPECT_NE(nullptr, lever.getRect());
    // SWITCH2 takes the same six figures but makes a switch without a rectangle. Its state is 1,
    // so it is not this switch that leaves the hammer hidden at the end of the test.
    const Switch& trigger = *m.getSwitches()[1];
    EXPECT_EQ(std::vector<Sprite*>{m.getHammers()[0].get()}, trigger.getTargets());
    EXPECT_EQ(nullptr, trigger.getRect());
    EXPECT_EQ(6, trigger.getId());

    // Decor: each tag's list and depth, showing the table's image.
    ASSERT_EQ(1u, m.getBackgroundObjects().size());
    EXPECT_DOUBLE_EQ(-205.0, m.getBackgroundObjects()[0]->getPosition()->z());
    EXPECT_EQ(m.findImage(1), m.getBackgroundObjects()[0]->getTexture());
    // Here getLength gives the third figure of the record and getWidth the fourth. The lever above
    // is named the other way: its width is the third figure and its height the fourth.
    EXPECT_DOUBLE_EQ(300.0, m.getBackgroundObjects()[0]->getLength());
    EXPECT_DOUBLE_EQ(400.0, m.getBackgroundObjects()[0]->getWidth());
    ASSERT_EQ(1u, m.getForegroundObjects().size());
    EXPECT_DOUBLE_EQ(-18.0, m.getForegroundObjects()[0]->getPosition()->z());
    EXPECT_EQ(m.findImage(2), m.getForegroundObjects()[0]->getTexture());
    ASSERT_NE(nullptr, m.getBackdrop());
    EXPECT_DOUBLE_EQ(-219.0, m.getBackdrop()->getPosition()->z());
    EXPECT_DOUBLE_EQ(800.0, m.getBackdrop()->getLength());
    // Layers 1 to 7 lie between the backdrop at -219 and the switches at -207; 8 and 9 jump to the
    // front, past the foreground objects at -18. The record of each layer has the layer's number
    // as its x, so a tag filed in another layer's list is caught by the x check.
    const double layerDepths[] = {-218, -217, -216, -215, -214, -213, -212, -16, -15};
    for (int layer = 1; layer <= 9; ++layer) {
        ASSERT_EQ(1u, m.getDecorLayer(layer).size()) << "layer " << layer;
        const GphRect& rect = *m.getDecorLayer(layer)[0];
        EXPECT_DOUBLE_EQ(layerDepths[layer - 1], rect.getPosition()->z()) << "layer " << layer;
        EXPECT_DOUBLE_EQ(layer, rect.getPosition()->x());
        EXPECT_EQ(GphTypeRect, rect.getType());
    }

    // Items: kind 8 makes nothing; each item is in both lists, at depth -40.
    ASSERT_EQ(4u, m.getAllItems().size());
    ASSERT_EQ(4u, m.getItems().size());
    // The file gives the kinds 0, 4, 6, 8 and 13. Kind 8 leaves no gap in the lists, so the last
    // record stands at index 3.
    const int kinds[] = {ItemKind::Coin, ItemKind::Gem, ItemKind::Hint, ItemKind::Diamond};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(m.getItems()[i].get(), m.getAllItems()[i]);
        EXPECT_EQ(kinds[i], m.getItems()[i]->getKind());
        EXPECT_DOUBLE_EQ(-40.0, m.getItems()[i]->getZ());
    }
    expectAt(*m.getItems()[1], 140, 60, -40);
    EXPECT_EQ(100, dynamic_cast<const Treasure&>(*m.getItems()[0]).getPoints());
    EXPECT_EQ(2000, dynamic_cast<const Treasure&>(*m.getItems()[1]).getPoints());
    // The hint record names two files. getText gives the second, the objective, and not the
    // picture hint1.pcx. Had the item been of another class, the cast to a reference would throw
    // and fail the test.
    EXPECT_EQ("goal2.pcx", dynamic_cast<const Hint&>(*m.getItems()[2]).getText());
    EXPECT_EQ(2, m.countTreasures());

    // The thief: its numbers, its id, the switch of that id, its map tag.
    ASSERT_EQ(1u, m.getCharacters().size());
    const auto* thief = dynamic_cast<const ProbeCharacter*>(m.getCharacters()[0].get());
    ASSERT_NE(nullptr, thief);
    // The record is 18 600 40 1 1 500 700 5 3: kind, x, y, state, facing, then the numbers of this
    // kind, and at the end the id and the map tag. Only 500 and 700 belong in numbers; 5 and 3 are
    // checked below through getId and getMapTag.
    EXPECT_EQ((std::vector<double>{500.0, 700.0}), thief->record.numbers);
    EXPECT_TRUE(thief->record.faceLeft);
    EXPECT_EQ(1, thief->record.state);
    expectAt(*thief, 600, 40, -41);
    EXPECT_EQ(5, thief->getId());
    EXPECT_EQ(std::vector<Switch*>{m.getSwitches()[0].get()}, thief->switches);
    EXPECT_EQ(3, thief->getMapTag());

    // Map 1, read later, switches map 2's hammer.
    const Map& first = *level->findMap(1);
    // The switch read last decides what a shared target shows. Map 2's SWITCH2 had set the hammer
    // to on; map 1's switch with state 0 is read after it and hides the hammer, although it
    // belongs to another map.
    ASSERT_EQ(1u, first.getSwitches().size());
    EXPECT_EQ(std::vector<Sprite*>{m.getHammers()[0].get()}, first.getSwitches()[0]->getTargets());
    EXPECT_FALSE(m.getHammers()[0]->isVisible());
}

namespace {

const std::string door7 = "<DOOR> 0 0 80 120 1 0 0 <ID> 7 </ID> </DOOR>";
const std::string hammer7 = "<HAMMER> <LOCATION> 0 300 40 60 300 100 </LOCATION> <ID> 7 </ID> </HAMMER>";

std::vector<Sprite*> targetsOf(const Map& map, std::size_t index) {
    // An index past the end gives an empty list, so a missing switch fails the comparison instead
    // of reading outside the vector.
    return index < map.getSwitches().size() ? map.getSwitches()[index]->getTargets() : std::vector<Sprite*>{};
}

}  // namespace

TEST_F(LevelReading, SwitchTargetsComeFromThisMapThenTheFirstEarlierMapWithAny) {
    // Id 7 is in maps 1, 2 and 3, id 8 only in map 1 and id 10 only in map 2, so the targets of
    // each switch show which maps were searched and in what order.
    const std::string text = levelText(
        mapBlock(1, door7 + " <PLATFORM> <LOCATION> 0 0 10 10 </LOCATION> <ID> 8 </ID> </PLATFORM>") +
        mapBlock(2, hammer7 + " <HAMMER> <LOCATION> 0 300 40 60 300 100 </LOCATION> <ID> 10 </ID> </HAMMER>" +
                        " <SWITCH> 1 1 10 10 7 1 </SWITCH>") +
        mapBlock(3, door7 +
                        " <SWITCH> 2 2 10 10 7 1 </SWITCH>"      // this map's door, then map 1's only
                        " <SWITCH> 3 3 10 10 8 1 </SWITCH>"      // map 1's platform
                        " <SWITCH> 4 4 10 10 10 1 </SWITCH>"     // map 1 has none: map 2's hammer
                        " <SWITCH> 5 5 10 10 9 1 </SWITCH>"      // id 9 comes later in this map
                        " <SWITCH> 6 6 10 10 11 1 </SWITCH>"     // id 11 only in a later map
                        " <SWITCH> 7 7 10 10 42 1 </SWITCH> " +  // nowhere
                        "<HAMMER> <LOCATION> 0 300 40 60 300 100 </LOCATION> <ID> 9 </ID> </HAMMER>") +
        mapBlock(4, "<DOOR> 0 0 80 120 1 0 0 <ID> 11 </ID> </DOOR>") + "<INITIAL_MAP> 3 </INITIAL_MAP>");
    ASSERT_EQ(0, readLevel(text)) << log.text();
    const Map& one = *level->findMap(1);
    const Map& two = *level->findMap(2);
    const Map& three = *level->findMap(3);
    Sprite* door1 = one.getDoors()[0].get();

    // A switch takes the targets of its own map first and then those of the earlier maps, in file
    // order, up to the first that has any. Finding some in its own map does not end the search:
    // map 2's switch has its hammer and also map 1's door.
    EXPECT_EQ((std::vector<Sprite*>{two.getHammers()[0].get(), door1}), targetsOf(two, 0));
    // Map 3's text has six switches, but those for 9, 11 and 42 had no target when they were read
    // and were not kept. Indices 0, 1 and 2 are therefore the switches for 7, 8 and 10. For id 7
    // the search ends at map 1's door and does not reach map 2's hammer.
    ASSERT_EQ(3u, three.getSwitches().size());
    EXPECT_EQ((std::vector<Sprite*>{three.getDoors()[0].get(), door1}), targetsOf(three, 0));
    EXPECT_EQ(std::vector<Sprite*>{one.getPlatforms()[0].get()}, targetsOf(three, 1));
    EXPECT_EQ(std::vector<Sprite*>{two.getHammers()[1].get()}, targetsOf(three, 2));
    EXPECT_TRUE(three.getHammers()[0]->isVisible());
    // Map 4 brings the door with id 11 after map 3 is done, and nothing goes back to the switch
    // that named it.
    EXPECT_TRUE(level->findMap(4)->getSwitches().empty());
}

TEST_F(LevelReading, FindObjectsStopsAfterTheFirstMapThatAddsAny) {
    // Map 1 is empty, map 2 has the door with id 7 and map 3 a hammer with the same id. Map 1 adds
    // nothing, so the search goes on; the door then ends it before the hammer.
    ASSERT_EQ(0, readLevel(levelText(mapBlock(1, "") + mapBlock(2, door7) + mapBlock(3, hammer7))));
    std::vector<Sprite*> found;
    level->findObjects(7, found);
    EXPECT_EQ(std::vector<Sprite*>{level->findMap(2)->getDoors()[0].get()}, found);
    // Emptied so that the next check sees only what the search for 8 adds, which is nothing.
    found.clear();
    level->findObjects(8, found);
    EXPECT_TRUE(found.empty());
}

TEST_F(LevelReading, InitialMapThatIsNoMapOfTheLevelFailsTheRead) {
    // The element stands before both maps, while the missing id can be known only after them. The
    // place of the error is therefore not simply the place where reading ended.
    const std::string text =
        levelText("<INITIAL_MAP> 5 </INITIAL_MAP>\n" + mapBlock(1, "") + mapBlock(2, ""));
    EXPECT_EQ(-1, readLevel(text));
    EXPECT_TRUE(log.contains("Initial map not found: 5"));
    EXPECT_EQ(nullptr, level->getCurrentMap());
    // The failure is placed at the element that named the map.
    EXPECT_EQ("<INITIAL_MAP> 5", text.substr(text.rfind('\n', level->getErrorOffset() - 1) + 1, 15));

    log.clear();
    // A new level is needed because the text read first had a map 1; left in the level, it could
    // be found as the default and the second failure would not show.
    level = std::make_unique<Level>(&listener, player.get());
    EXPECT_EQ(-1, readLevel(levelText(mapBlock(2, ""))));  // map 1 by default
    EXPECT_TRUE(log.contains("Initial map not found: 1"));
}

TEST_F(LevelReading, TwoMapsWithOneIdKeepTheFirst) {
    // The wall marks the first of the two blocks. One map with one wall left means that the second
    // was dropped: it neither replaced the first, nor added to it, nor failed the read.
    ASSERT_EQ(
        0, readLevel(levelText(mapBlock(1, "<WALL> " + barrier(0, 1, 2, 0) + " </WALL>") + mapBlock(1, ""))));
    ASSERT_EQ(1u, level->getMaps().size());
    EXPECT_EQ(1u, level->getCurrentMap()->getWalls().size());
}

TEST_F(LevelReading, ObjectiveReachesTheListenerOnlyWhenAsked) {
    const std::string text = levelText("<OBJECTIVE> goal.pcx </OBJECTIVE>" + mapBlock(1, ""));
    // The two flags are placeCamera and showObjective. Both reads share one listener, so the list
    // has to be checked while still empty, before the second read adds its name.
    ASSERT_EQ(0, readLevel(text, false, false));
    EXPECT_TRUE(listener.objectives.empty());
    level = std::make_unique<Level>(&listener, player.get());
    ASSERT_EQ(0, readLevel(text, false, true));
    EXPECT_EQ(std::vector<std::string>{"goal.pcx"}, listener.objectives);
}

TEST_F(LevelReading, SecondMusicReplacesTheFirst) {
    SndManager sound;
    ASSERT_EQ(0, sound.open(16));
    ASSERT_EQ(0, readLevel(levelText("<MUSIC> chapter1.ogg 1 </MUSIC> <MUSIC> secret.ogg 0 </MUSIC>" +
                                     mapBlock(1, ""))));
    EXPECT_EQ(m_dir.path() + "/Audio/secret.ogg", level->getMusic()->getFileName());
    EXPECT_FALSE(level->getMusic()->getLoop());
    // One live piece after two MUSIC elements means that the first was freed when the second took
    // its place.
    EXPECT_EQ(1, recorder.liveMusic());
    // The level still owns the second piece and has to go while the sound manager exists. The
    // manager is local to this test and would be gone by the time TearDown destroys the level.
    level.reset();
    EXPECT_EQ(0, recorder.liveMusic());
}

TEST_F(LevelReading, FirstLineIsSkippedUpTo199Characters) {
    const std::string body = mapBlock(1, "") + "</LEVEL>\n";
    // The body has no <LEVEL> of its own, because the content of the first line does not matter:
    // 199 letters pass, and so does an empty line. With 200 the line is longer than what is
    // skipped, and the rest is taken for a tag. An empty file gets past the first line and fails
    // on the missing closing tag.
    EXPECT_EQ(0, readLevel(std::string(199, 'x') + "\n" + body));
    EXPECT_EQ(0, readLevel("\n" + body));
    log.clear();
    EXPECT_EQ(-1, readLevel(std::string(200, 'x') + "\n" + body));
    EXPECT_TRUE(log.contains("Unknown tag: "));
    EXPECT_EQ(-1, readLevel(""));
    EXPECT_TRUE(log.contains("Unexpected end of data before </LEVEL>"));
}

TEST_F(LevelReading, LevelFileFailures) {
    // Each row is a faulty text and the message it must log. Numbers are strict: 1e999 is refused
    // because it does not fit a double, and 1.0 because a map id is a whole number. Two rows end
    // inside an element, one after a value and one right after the opening tag.
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {levelText("<LEVEL_NAME> one </LEVEL_NAME>" + mapBlock(1, "")), "Unknown tag: <LEVEL_NAME>"},
        {"<LEVEL>\n" + mapBlock(1, ""), "Unexpected end of data before </LEVEL>"},
        {"<LEVEL>\n<CAMERA_X> 4", "Unexpected end of data"},
        {levelText("<CAMERA_Y> up </CAMERA_Y>"), "Bad value: up"},
        {levelText("<PLAYER_X> 1e999 </PLAYER_X>"), "Bad value: 1e999"},
        {levelText("<INITIAL_MAP> 1.0 </INITIAL_MAP>"), "Bad value: 1.0"},
        {levelText("<ERASE_COLOR> 0 0 black 1 </ERASE_COLOR>"), "Bad value: black"},
        {levelText("<MUSIC> a.ogg yes </MUSIC>"), "Bad value: yes"},
        {"<LEVEL>\n<OBJECTIVE>", "Unexpected end of data"},
        {levelText("<MAP> <MAP_ID> x </MAP_ID> </MAP>"), "Failed to read level map"},
    };
    for (const auto& entry : cases) {
        log.clear();
        // A level for each row keeps the maps of earlier rows out of the check below. The second
        // row reads map 1 to its end and still has no current map, since a read that fails leaves
        // none chosen.
        level = std::make_unique<Level>(&listener, player.get());
        EXPECT_EQ(-1, readLevel(entry.text)) << entry.text;
        EXPECT_TRUE(log.contains(entry.message)) << entry.text << "\n" << log.text();
        EXPECT_EQ(nullptr, level->getCurrentMap());
    }
    log.clear();
    // Calls read directly, because readLevel would first write the file that has to be absent.
    EXPECT_EQ(-1, level->read("none.xml", false, false));
    EXPECT_TRUE(log.contains("ERROR! Failed to open " + m_dir.path() + "/Levels/none.xml for read."))
        << log.text();
}

// A level file's place that holds no regular file fails the read with the
// file named as damaged: nothing thrown (a folder) and nothing waited on (a
// pipe nobody writes, a device that never ends).
TEST_F(LevelReading, ALevelThatIsNotARegularFileFailsItsReadNamed) {
    const std::string levels = m_dir.path() + "/Levels/";
    // All three names exist, so this is not the case of a missing file. Opening a pipe without a
    // writer would normally wait, and reading /dev/zero would not end, so the kind of file has to
    // be found out without waiting for its data.
    ASSERT_EQ(0, mkdir((levels + "folder.xml").c_str(), 0755));
    ASSERT_EQ(0, mkfifo((levels + "pipe.xml").c_str(), 0644));
    ASSERT_EQ(0, symlink("/dev/zero", (levels + "zero.xml").c_str()));
    const struct {
        const char* name;
        const char* why;
    } cases[] = {{"folder.xml", "a folder"}, {"pipe.xml", "not a regular file"}, {"zero.xml", "not a regular file"}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        log.clear();
        // The record of damaged data is not part of the level, so a new level does not empty it.
        // It is reset before each case and once more after the loop, so that nothing is carried
        // into the next case or the next test.
        DamagedData::reset();
        level = std::make_unique<Level>(&listener, player.get());
        // Not through readLevel: that writes to the name first, and opening the pipe for writing
        // would wait for a reader.
        EXPECT_EQ(-1, level->read(entry.name, false, false));
        EXPECT_EQ(nullptr, level->getCurrentMap());
        EXPECT_TRUE(log.contains(std::string("ERROR! Game data cannot be read: Levels/") + entry.name + " (" +
                                 entry.why + ")"))
            << log.text();
    }
    DamagedData::reset();
}

TEST_F(LevelReading, FailedMapEndsTheReadAtItsFaultyLine) {
    // Only the gravity of map 2 is wrong. It stands after the map's id and between two good maps,
    // so the test can tell what happens to the maps before, at and after the fault.
    const std::string text =
        levelText(mapBlock(1, "") + "<MAP>\n<MAP_ID> 2 </MAP_ID>\n<GRAVITY> 0 </GRAVITY>\n" + "</MAP>\n" +
                  mapBlock(3, ""));
    EXPECT_EQ(-1, readLevel(text));
    EXPECT_TRUE(log.contains("Bad gravity: 0"));
    EXPECT_TRUE(log.contains("Failed to read level map"));
    // Map 1 was filed; neither the broken map nor the one after it.
    EXPECT_NE(nullptr, level->findMap(1));
    // Map 2 had already given its id when the gravity failed, but a map is filed in the level only
    // once it has been read whole. Map 3 is not reached, because the first bad map ends the level.
    EXPECT_EQ(nullptr, level->findMap(2));
    EXPECT_EQ(nullptr, level->findMap(3));
    const std::streamoff offset = level->getErrorOffset();
    // Guards the subtraction below: an offset of 0 would wrap round to the largest size, and rfind
    // would then search the whole text. The 11 characters compared cover the tag, the space and
    // the 0.
    ASSERT_GT(offset, 0);
    const std::size_t lineStart = text.rfind('\n', static_cast<std::size_t>(offset) - 1) + 1;
    EXPECT_EQ("<GRAVITY> 0", text.substr(lineStart, 11));
}

TEST_F(LevelReading, EventsReachTheListener) {
    // The text has no OBJECTIVE, so the only one the listener gets is the one set below. The file
    // name given here comes back in levelCompleted, next to the exit code.
    ASSERT_EQ(0, readLevel(levelText("<MUSIC> chapter2.ogg 1 </MUSIC>" + mapBlock(1, "")), false, true,
                           "level2-1.xml"));
    level->setObjective("find.pcx");
    level->playerDied();
    level->treasureFound();
    // Forgets the calls made by the read, so that the one haltMusic counted below comes from
    // complete.
    recorder.clearCalls();
    level->complete(2);
    EXPECT_EQ(std::vector<std::string>{"find.pcx"}, listener.objectives);
    EXPECT_EQ(1, listener.deaths);
    EXPECT_EQ(1, listener.treasures);
    ASSERT_EQ(1u, listener.completed.size());
    EXPECT_EQ("level2-1.xml", listener.completed[0].first);
    EXPECT_EQ(2, listener.completed[0].second);
    EXPECT_EQ(1, recorder.count("haltMusic"));
}

TEST_F(LevelReading, ItemRecordsMakeTheirKinds) {
    std::string body = mapHead(1);
    // Goes one past the known kinds at both ends. Of the 19 records from -1 to 17, those two are
    // logged as unknown and 8 makes nothing, which leaves 16 items; none of the three fails the
    // read.
    for (int kind = -1; kind <= 17; ++kind) {
        // The x is 100 plus the kind, so an item can be traced to its record. Only a gem has a
        // colour after its position, and only a hint has two names.
        body += "<ITEM> " + std::to_string(kind) + " " + std::to_string(100 + kind) + " 60 " +
                (kind == ItemKind::Gem    ? "5 "
                 : kind == ItemKind::Hint ? "hint.pcx goal.pcx "
                                          : "") +
                "</ITEM>\n";
    }
    // The gem's colours: 1 to 5 have cells of their own, the rest share one.
    const int colours[] = {0, 1, 2, 3, 4, 6, -1};
    for (int colour : colours) {
        body += "<ITEM> 4 0 0 " + std::to_string(colour) + " </ITEM>\n";
    }
    ASSERT_EQ(0, readMap(body + "</MAP>")) << log.text();
    // Kinds 0 to 16 but 8, then the seven gems.
    ASSERT_EQ(16u + 7u, map->getItems().size());
    const auto& items = map->getItems();
    std::vector<int> kinds;
    for (const auto& item : items) {
        kinds.push_back(item->getKind());
    }
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 4, 4, 4, 4, 4, 4, 4}),
              kinds);
    const int points[] = {100, 200, 500, 1000, 2000, 5000};
    const struct {
        int x, y;
    } icons[] = {{0, 0}, {40, 0}, {80, 0}, {120, 0}, {80, 40}, {160, 40}},
      popups[] = {{0, 120}, {40, 120}, {80, 120}, {120, 120}, {160, 120}, {200, 120}};
    // Up to 7 the index in the list equals the kind, because 8, the kind that makes nothing, comes
    // later. The popup cells are 40 apart in the row at y 120, so kind 3 has its popup at 3 * 40 =
    // 120.
    for (int kind = 0; kind <= 5; ++kind) {
        const auto* treasure = dynamic_cast<const Treasure*>(items[kind].get());
        ASSERT_NE(nullptr, treasure) << kind;
        EXPECT_EQ(points[kind], treasure->getPoints()) << kind;
        const GphTexture* icon = treasure->getIcon()->getTexture()->getCurrentTexture();
        EXPECT_EQ(icons[kind].x, icon->getX()) << kind;
        EXPECT_EQ(icons[kind].y, icon->getY()) << kind;
        EXPECT_EQ(40, icon->getWidth()) << kind;
        const GphTexture* popup = treasure->getPopup()->getTexture()->getCurrentTexture();
        EXPECT_EQ(popups[kind].x, popup->getX()) << kind;
        EXPECT_EQ(popups[kind].y, popup->getY()) << kind;
        expectAt(*treasure, 100 + kind, 60, -40);
    }
    EXPECT_NE(nullptr, dynamic_cast<const Hint*>(items[6].get()));
    // The cells are 40 wide, six to a row. Counted from 0, a colour from 1 to 5 has cell 3 plus
    // the colour: colour 1 is cell 4 at 160, 0, and colour 3 is cell 6, the first of the next row,
    // at 0, 40. Colours 0, 6 and -1 share cell 9 at 120, 40. Colour 5 was checked above with the
    // first gem, at 80, 40.
    const struct {
        int x, y;
    } gems[] = {{120, 40}, {160, 0}, {200, 0}, {0, 40}, {40, 40}, {120, 40}, {120, 40}};
    // The seven gems follow the 16 items of the first loop, so they begin at index 16, in the
    // order of colours.
    for (std::size_t i = 0; i < 7; ++i) {
        const GphTexture* icon = items[16 + i]->getIcon()->getTexture()->getCurrentTexture();
        EXPECT_EQ(gems[i].x, icon->getX()) << "colour " << colours[i];
        EXPECT_EQ(gems[i].y, icon->getY()) << "colour " << colours[i];
    }
    // Kinds 0 to 5 count as treasures, and so do the seven gems; the hint and the kinds after it
    // do not.
    EXPECT_EQ(6 + 7, map->countTreasures());
    EXPECT_TRUE(log.contains("Unknown item kind: -1"));
    EXPECT_TRUE(log.contains("Unknown item kind: 17"));
}

TEST_F(LevelReading, EmptyMapBlockKeepsTheDefaults) {
    // readMap takes the text behind the opening tag, so the closing tag alone is a whole map.
    ASSERT_EQ(0, readMap("</MAP>")) << log.text();
    EXPECT_EQ(0, map->getId());
    EXPECT_EQ(0, map->width());
    EXPECT_EQ(0, map->height());
    EXPECT_DOUBLE_EQ(1.0, map->gravity());
    EXPECT_FALSE(map->isGravityGiven());
    EXPECT_EQ(nullptr, map->getBackgroundTiles());
    EXPECT_EQ(nullptr, map->getEdgeTiles());
    EXPECT_EQ(nullptr, map->getForegroundTiles());
    EXPECT_EQ(nullptr, map->getForegroundSnow());
    EXPECT_EQ(nullptr, map->getIntermediateSnow());
    EXPECT_EQ(nullptr, map->getBackgroundSnow());
    EXPECT_EQ(nullptr, map->getCutScene());
    EXPECT_EQ(nullptr, map->getBackdrop());
    EXPECT_TRUE(map->getImages().empty());
    EXPECT_TRUE(map->getWalls().empty() && map->getFloors().empty() && map->getCeilings().empty());
    EXPECT_TRUE(map->getAllItems().empty() && map->getItems().empty() && map->getPopups().empty());
    EXPECT_TRUE(map->getDoors().empty() && map->getExits().empty() && map->getPlatforms().empty());
    EXPECT_TRUE(map->getObstacles().empty() && map->getHammers().empty() && map->getHazards().empty());
    EXPECT_TRUE(map->getSwitches().empty() && map->getCharacters().empty());
    for (int layer = 1; layer <= Map::decorLayerCount; ++layer) {
        EXPECT_TRUE(map->getDecorLayer(layer).empty()) << "layer " << layer;
    }
    EXPECT_TRUE(map->getBackgroundObjects().empty() && map->getForegroundObjects().empty());
    EXPECT_FALSE(map->isShowingHint());
    EXPECT_FALSE(map->hasBeenDrawn());
    // Both start at -1, which is neither of the expected values, so 0 and 15000 show that the call
    // wrote them.
    int value = -1;
    int maximum = -1;
    map->getPowerUpTimer(value, maximum);
    EXPECT_EQ(0, value);
    EXPECT_EQ(15000, maximum);
    // The game reads such a map; the author hears of both gaps.
    EXPECT_TRUE(log.contains("Warning: no gravity given; it stays 1.0 in map 0")) << log.text();
    EXPECT_TRUE(log.contains("Warning: map smaller than the 800 x 600 view: 0")) << log.text();
}

// Platforms, then doors, characters and hammers of the id, whatever their
// order in the file; never switches, items, obstacles or hazards. The list
// is appended to, not cleared.
TEST_F(LevelReading, CollectByIdGathersPlatformsDoorsCharactersHammers) {
    probeType(CharacterType::Robot);
    // The file has the hammer, the robot, the doors and then the platform, so a list that merely
    // followed the file would not match. The switch stands after all of them because it takes its
    // targets as it is read. The door with id 7 is the first door, which puts the one with id 4 at
    // index 1.
    const std::string body = mapHead(1) +
                             "<HAMMER> <LOCATION> 0 300 40 60 300 100 </LOCATION> <ID> 4 </ID> </HAMMER>\n" +
                             "<CHARACTER> 5 100 40 1 0 0 500 4 -1 </CHARACTER>\n" + door7 +
                             "\n<DOOR> 0 0 80 120 1 0 0 <ID> 4 </ID> </DOOR>\n"
                             "<PLATFORM> <LOCATION> 0 0 10 10 </LOCATION> <ID> 4 </ID> </PLATFORM>\n"
                             "<HAZARD> <LOCATION> 0 270 40 20 </LOCATION> </HAZARD>\n"
                             "<ITEM> 0 1 1 </ITEM>\n"
                             "<SWITCH> 1 1 10 10 4 1 </SWITCH>\n"
                             "</MAP>";
    ASSERT_EQ(0, readMap(body)) << log.text();
    ASSERT_EQ(1u, map->getSwitches().size());
    EXPECT_EQ(4, map->getSwitches()[0]->getId());
    Sprite* platform = map->getPlatforms().at(0).get();
    Sprite* door = map->getDoors().at(1).get();
    Sprite* robot = map->getCharacters().at(0).get();
    Sprite* hammer = map->getHammers().at(0).get();
    // The switch has id 4 itself and is still not among its own targets.
    EXPECT_EQ((std::vector<Sprite*>{platform, door, robot, hammer}), map->getSwitches()[0]->getTargets());

    // The player is put in first to show that earlier entries stay: it must still be at the front,
    // with the four that were found behind it.
    std::vector<Sprite*> found{player.get()};
    map->collectById(4, found);
    EXPECT_EQ((std::vector<Sprite*>{player.get(), platform, door, robot, hammer}), found);
    found.clear();
    map->collectById(7, found);
    EXPECT_EQ(std::vector<Sprite*>{map->getDoors().at(0).get()}, found);
}

// Every name a level file gives for a file to open (pictures, animation
// frames, tiles, hints and the objective they set, cut-scene pictures,
// sounds, music) is refused when it leaves the resource folder, by ".." or
// as an absolute path, even when the file it names is there: the read fails
// with a log line naming it and nothing is opened.
TEST_F(LevelReading, NamesThatLeaveTheResourceFolderAreRefused) {
    // Stops where the name goes, as each text in the before column does; the after column closes
    // the tags that are still open.
    const std::string obstacleWith = "<OBSTACLE> <LOCATION> 0 0 10 10 </LOCATION> <FALL_SOUND> ";
    const struct {
        const char* what;
        std::string before;  // the level text around the name
        std::string after;
    } places[] = {
        {"objective", "<OBJECTIVE> ", " </OBJECTIVE>" + mapBlock(1, "")},
        {"music", "<MUSIC> ", " 1 </MUSIC>" + mapBlock(1, "")},
        {"image", "<MAP> " + mapHead(1) + "<IMAGE> 1 ", " 0 </IMAGE> </MAP>"},
        {"sub-image", "<MAP> " + mapHead(1) + "<SUBIMAGE> 2 ", " 0 0 0 8 8 </SUBIMAGE> </MAP>"},
        {"animation frame", "<MAP> " + mapHead(1) + "<ANIMATION> 3 100 2 sheet.png ", " </ANIMATION> </MAP>"},
        {"hint picture", "<MAP> " + mapHead(1) + "<ITEM> 6 1 1 ", " goal.pcx </ITEM> </MAP>"},
        {"hint objective", "<MAP> " + mapHead(1) + "<ITEM> 6 1 1 hint.pcx ", " </ITEM> </MAP>"},
        {"tile picture", "<MAP> " + mapHead(1) + "<BACKGROUND_TILES> <TILE_LAYER> <IMAGE> 1 ",
         " 0 </IMAGE> </TILE_LAYER> </BACKGROUND_TILES> </MAP>"},
        {"cut-scene picture", "<MAP> " + mapHead(1) + "<CUTSCENE> <DIALOGUE> ", " 1 2 </DIALOGUE> </CUTSCENE> </MAP>"},
        {"obstacle sound", "<MAP> " + mapHead(1) + obstacleWith, " </FALL_SOUND> </OBSTACLE> </MAP>"},
    };
    // The fixture's own picture, reached from outside: it exists.
    const std::string names[] = {"../Textures/sheet.png", "../../../../../../etc/passwd", "Textures/../../x.ogg",
                                 m_dir.path() + "/Textures/sheet.png", "/etc/passwd"};
    // Taken before the first read, so that each round can show that the number of cached pictures
    // has come back to it.
    const std::size_t imagesBefore = GphImage::getCacheSize();
    // Ten places with five names each make 50 reads, each with a level and a log of its own.
    for (const auto& place : places) {
        for (const std::string& name : names) {
            SCOPED_TRACE(std::string(place.what) + ": " + name);
            log.clear();
            recorder.clearCalls();
            level = std::make_unique<Level>(&listener, player.get());
            EXPECT_EQ(-1, readLevel(levelText(place.before + name + place.after)));
            EXPECT_TRUE(log.contains("Name outside the resource folder refused: " + name)) << log.text();
            for (const char* load : {"loadChunk", "loadMusic"}) {
                // The reader puts a folder in front of a sound's name, so the path of a load call
                // is searched for the name instead of being compared with it.
                for (const SndCall& call : recorder.calls(load)) {
                    EXPECT_EQ(std::string::npos, call.file.find(name)) << call.file;
                }
            }
            // readLevel asks for the objective to be shown by default, so an empty list means that
            // the refused name was not passed on.
            EXPECT_TRUE(listener.objectives.empty());
            // The level has to go before the pictures are counted. In the animation case the first
            // frame, sheet.png, is a good name and may be loaded before the second is refused;
            // what the level still holds would raise the count.
            level.reset();
            EXPECT_EQ(imagesBefore, GphImage::getCacheSize());
        }
    }
}
