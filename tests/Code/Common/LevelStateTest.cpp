// The level's share of a saved game on the world harness: a level holding
// every kind of object is played into chosen states, saved, and restored
// into a new level and a new player, as a load does. The restored level must
// save the same bytes, play on as the saved one does, and refuse every cut
// or damaged text and a changed level file.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Base/App/DamagedData.h"
#include "Base/App/PathManager.h"
#include "Base/App/Random.h"
#include "Base/App/SpecialKey.h"
#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/ShpCoord.h"
#include "Code/Common/CutScene.h"
#include "Code/Common/Level.h"
#include "Code/Common/Map.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/Door.h"
#include "Code/Krel/Grenade.h"
#include "Code/Krel/Hammer.h"
#include "Code/Krel/Icicle.h"
#include "Code/Krel/Item.h"
#include "Code/Krel/ItemKind.h"
#include "Code/Krel/Obstacle.h"
#include "Code/Krel/Platform.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Rat.h"
#include "Code/Krel/Switch.h"
#include "tests/Code/Common/FrameFixture.h"
#include "tests/fuzz/LevelStateFuzzLevel.h"
#include "tests/support/TestSupport.h"

namespace CS = CharacterState;

namespace {

// The record type the phone switches off (a Robot); a Dummy stands in.
constexpr int robotType = 5;

std::string platform(double x, double y, double toX, const std::string& extra) {
    std::ostringstream text;
    text << "<PLATFORM> <ANIMATION> 1 </ANIMATION> <LOCATION> " << x << ' ' << y << " 100 20 </LOCATION> "
         << "<FLOOR> " << barrier(x - 50, x + 50, y + 10, y - 16, 26) << " </FLOOR> <WAYPOINTS> 2 " << x
         << ' ' << y << ' ' << toX << ' ' << y << " </WAYPOINTS> " << extra << " </PLATFORM>\n";
    return text.str();
}

// Map 1: every object kind the world saves. The player starts on six
// pick-ups (a treasure and the five power-ups), so they are taken in the
// first frame that runs; the cut-scene shows first.
std::string firstMap() {
    return "<MAP>\n<MAP_ID> 1 </MAP_ID> <MAP_WIDTH> 1600 </MAP_WIDTH> <MAP_HEIGHT> 1200 </MAP_HEIGHT> "
           "<GRAVITY> 1800 </GRAVITY>\n"
           "<IMAGE> 1 block.pcx 1 </IMAGE>\n"
           "<CUTSCENE> <DIALOGUE> talk1.pcx 300 300 </DIALOGUE> </CUTSCENE>\n"
           "<BACKDROP> 400 300 800 600 1 </BACKDROP>\n"
           "<LAYER1_OBJECT> 400 300 800 600 1 </LAYER1_OBJECT>\n"
           "<LAYER3_OBJECT> 500 350 100 100 1 </LAYER3_OBJECT>\n"
           "<LAYER9_OBJECT> 400 300 40 40 1 </LAYER9_OBJECT>\n"
           "<BACKGROUND_OBJECT> 300 300 100 100 1 </BACKGROUND_OBJECT>\n"
           "<FOREGROUND_OBJECT> 300 100 40 40 1 </FOREGROUND_OBJECT>\n" +
           floorRecord(0, 1600, 40, 0) + "<WALL> " + barrier(0, 20, 1200, 0) + " </WALL>\n" + "<CEILING> " +
           barrier(0, 1600, 1200, 1180) + " </CEILING>\n" +
           platform(600, 200, 900, "<LOOPING> 1 </LOOPING> <ID> 4 </ID>") +
           platform(1000, 400, 1030, "<ONE_WAY> 1 </ONE_WAY>") +
           "<SWITCH> 500 60 30 50 4 1 </SWITCH>\n"
           "<DOOR> 1400 70 80 120 2 100 70 <ANIMATION> 1 </ANIMATION> <ID> 7 </ID> <LOCKED> 1 </LOCKED> "
           "</DOOR>\n"
           "<DOOR> 200 70 80 120 2 300 40 <ANIMATION> 1 </ANIMATION> </DOOR>\n"
           "<SWITCH2> 1300 60 40 40 7 0 </SWITCH2>\n"
           "<HAMMER> <ANIMATION> 1 </ANIMATION> <LOCATION> 1200 500 40 60 500 100 </LOCATION> "
           "<HAZARD> <ANIMATION> 1 </ANIMATION> <LOCATION> 1200 470 40 20 </LOCATION> </HAZARD> </HAMMER>\n"
           "<HAMMER> <ANIMATION> 1 </ANIMATION> <LOCATION> 1260 600 40 60 600 200 </LOCATION> </HAMMER>\n" +
           obstacleRecord(800, 300, 60, 60) + obstacleRecord(400, 60, 60, 60, true) +
           "<ITEM> 0 100 60 </ITEM>\n<ITEM> 11 100 60 </ITEM>\n<ITEM> 12 100 60 </ITEM>\n"
           "<ITEM> 14 100 60 </ITEM>\n<ITEM> 15 100 60 </ITEM>\n<ITEM> 16 100 60 </ITEM>\n"
           "<ITEM> 1 700 60 </ITEM>\n<ITEM> 7 1100 60 </ITEM>\n<ITEM> 9 1450 60 </ITEM>\n"
           "<ITEM> 6 1330 60 hint1.pcx objective2.pcx </ITEM>\n"
           "<CHARACTER> 2 900 40 2 0 700 1100 -1 </CHARACTER>\n"
           "<CHARACTER> 11 300 900 14 1 0 9 -1 </CHARACTER>\n"
           "<CHARACTER> 13 1500 500 0 0 -1 </CHARACTER>\n"
           "<CHARACTER> 15 1550 600 0 0 1550 600 1000 -1 </CHARACTER>\n" +
           characterRecord(robotType, 1100, 40, 2, true) + "</MAP>\n";
}

std::string secondMap() {
    return "<MAP>\n<MAP_ID> 2 </MAP_ID> <MAP_WIDTH> 800 </MAP_WIDTH> <MAP_HEIGHT> 600 </MAP_HEIGHT> "
           "<GRAVITY> 1800 </GRAVITY>\n<IMAGE> 1 block.pcx 1 </IMAGE>\n" +
           floorRecord(0, 800, 40, 0) +
           "<DOOR> 100 70 80 120 1 200 40 <ANIMATION> 1 </ANIMATION> </DOOR>\n<ITEM> 2 600 60 "
           "</ITEM>\n</MAP>\n";
}

std::string fullLevel() {
    return levelText(100, 40, firstMap() + secondMap());
}

// The harness's camera position.
void cameraPosition(double& x, double& y) {
    const ShpCoord* position = GphWindow::getInstance()->getCamera()->getPosition();
    x = position->x();
    y = position->y();
}

// What the game screen writes for a level in progress: the level's share,
// the camera it saved, then (when given) the player.
std::string saveGame(Level& level, Player* player) {
    std::ostringstream out;
    EXPECT_EQ(0, level.saveState(out));
    double x = 0.0;
    double y = 0.0;
    cameraPosition(x, y);
    out << x << ' ' << y << ' ';
    if (player != nullptr) {
        EXPECT_EQ(0, player->write(out));
    }
    return out.str();
}

// A load: a new player and a new level read from the text.
struct Loaded {
    std::unique_ptr<Player> player = std::make_unique<Player>();
    std::unique_ptr<Level> level;
    int result = -1;

    Loaded(LevelListener* listener, const std::string& text, bool withPlayer) {
        level = std::make_unique<Level>(listener, player.get());
        std::istringstream in(text);
        result = level->restoreState(in);
        if (result == 0 && withPlayer) {
            std::string tag;
            in >> tag;
            result = player->read(in);
            level->findDoorAtPlayer();
        }
        if (result == 0) {
            level->startMusic();
        }
    }
};

// Every record whose fields hold the object's whole state, in list order:
// the player, items, doors, platforms, hammers, obstacles and grenades in
// flight; and the power-up timers.
std::string wholeStateRecords(Map& map, Player& player) {
    std::ostringstream out;
    player.write(out);
    for (Item* item : map.getAllItems()) {
        item->write(out);
    }
    const auto writeAll = [&out](const auto& list) {
        for (const auto& object : list) {
            object->write(out);
        }
    };
    writeAll(map.getDoors());
    writeAll(map.getPlatforms());
    writeAll(map.getHammers());
    writeAll(map.getObstacles());
    for (const auto& grenade : map.getGrenades()) {
        out << grenade->isLobbed() << ' ';
        grenade->write(out);
    }
    out << map.getXRayTimer() << ' ' << map.getArmorTimer() << ' ' << map.getShoesTimer() << ' '
        << map.getPhoneTimer() << ' ' << map.getLauncherTimer() << '\n';
    return out.str();
}

// The tokens of a text with the offset where each ends.
std::vector<std::size_t> tokenEnds(const std::string& text) {
    std::vector<std::size_t> ends;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool inToken = text[i] != ' ' && text[i] != '\n';
        const bool last = i + 1 == text.size() || text[i + 1] == ' ' || text[i + 1] == '\n';
        if (inToken && last) {
            ends.push_back(i + 1);
        }
    }
    return ends;
}

class LevelState : public FrameTest {
public:
    void SetUp() override {
        useDummyFor(robotType);
        load(fullLevel());
    }

    // The first frame shows the cut-scene's picture; a key dismisses it and
    // the next frame runs the map, in which the six pick-ups at the start
    // are taken.
    void passCutScene() {
        world.draw();
        world.step();
        ASSERT_TRUE(map().isShowingHint());
        world.pressChar(' ');
        world.releaseChar(' ');
        world.step();
        ASSERT_FALSE(map().isShowingHint());
        // The cut-scene's picture and the six pick-ups.
        ASSERT_EQ(7u, map().getPopups().size());
    }

    // Past the cut-scene, with the pop-ups of the pick-ups faded out (a
    // collected item always loads faded).
    void passCutSceneAndWait() {
        passCutScene();
        world.steps(100);
    }

    // Past the cut-scene: the player pushes the block for a while and comes
    // to rest, the pop-ups fade out, the one-way platform finishes its
    // route, the high block falls; then two grenades are thrown (one lobbed,
    // one shell) and fly for a few frames.
    void playToMidLevel() {
        passCutScene();
        world.press(SK_RIGHT);
        world.steps(50);
        world.release(SK_RIGHT);
        world.steps(60);
        auto lobbed = std::make_unique<Grenade>();
        lobbed->setPosition(1000, 800, -30);
        lobbed->setVelocityX(100);
        lobbed->setVelocityY(200);
        MapTestAccess::addGrenade(map(), std::move(lobbed));
        auto shell = std::make_unique<Grenade>();
        shell->setPosition(500, 700, -30);
        shell->setVelocityX(300);
        shell->setLobbed(false);
        MapTestAccess::addGrenade(map(), std::move(shell));
        world.steps(3);
        ASSERT_EQ(2u, map().getGrenades().size());
    }

    // The game pauses the level when it saves (F5).
    std::string saveWhilePaused(bool withPlayer) {
        world.level().pause();
        std::string text = saveGame(world.level(), withPlayer ? &world.player() : nullptr);
        world.level().resume();
        return text;
    }

    Rat& rat(Map& in) const { return dynamic_cast<Rat&>(*in.getCharacters().at(0)); }
    Icicle& icicle(Map& in) const { return dynamic_cast<Icicle&>(*in.getCharacters().at(2)); }

    LogCapture log;
};

TEST_F(LevelState, RestoredLevelSavesTheSameBytes) {
    const struct {
        const char* moment;
        void (LevelState::*play)();
    } moments[] = {
        {"just loaded", nullptr},
        {"after the cut-scene", &LevelState::passCutSceneAndWait},
        {"mid-level", &LevelState::playToMidLevel},
    };
    for (const auto& moment : moments) {
        SCOPED_TRACE(moment.moment);
        load(fullLevel());
        if (moment.play != nullptr) {
            (this->*moment.play)();
        }
        if (moment.play == &LevelState::playToMidLevel) {
            // A creature mid-fall keeps a state its kind has no picture of.
            icicle(map()).setState(CS::FlyLeft);
        }
        const std::string saved = saveGame(world.level(), nullptr);
        Loaded loaded(&world, saved, false);
        ASSERT_EQ(0, loaded.result) << log.text();
        EXPECT_EQ(saved, saveGame(*loaded.level, nullptr));
    }
}

TEST_F(LevelState, RestoredLevelHoldsWhatWasSaved) {
    playToMidLevel();
    Map& saved = map();
    const Platform& oneWay = *saved.getPlatforms().at(1);
    ASSERT_EQ(-1, oneWay.getCurrentWaypoint());
    const double oneWayX = oneWay.getX();
    const int xRay = saved.getXRayTimer();
    ASSERT_GT(xRay, 0);
    ASSERT_GT(saved.getPhoneTimer(), 0);
    const int score = world.player().getScore();

    Loaded loaded(&world, saveWhilePaused(true), true);
    ASSERT_EQ(0, loaded.result) << log.text();
    Map& restored = *loaded.level->getCurrentMap();
    EXPECT_EQ(1, restored.getId());

    // Taken items are pop-ups, out of reach; the rest still lie there.
    EXPECT_EQ(6u, restored.getPopups().size());
    EXPECT_EQ(4u, restored.getItems().size());
    for (const auto& popup : restored.getPopups()) {
        EXPECT_TRUE(popup->isCollected());
    }
    // The running x-ray, phone and launcher act again.
    EXPECT_EQ(xRay, restored.getXRayTimer());
    EXPECT_FLOAT_EQ(0.5f, restored.getForegroundObjects().at(0)->getAlpha());
    EXPECT_FLOAT_EQ(0.5f, restored.getDecorLayer(9).at(0)->getAlpha());
    EXPECT_FLOAT_EQ(1.0f, restored.getDecorLayer(1).at(0)->getAlpha());
    EXPECT_EQ(1, dynamic_cast<Dummy&>(*restored.getCharacters().at(4)).disabled);
    EXPECT_TRUE(loaded.player->isArmed());
    // Doors, switches and the cut-scene.
    EXPECT_TRUE(restored.getDoors().at(0)->isLocked());
    EXPECT_FALSE(restored.getDoors().at(1)->isLocked());
    EXPECT_TRUE(restored.getSwitches().at(0)->isOn());
    EXPECT_TRUE(restored.getCutScene()->isDone());
    // The grenades in flight, each with its lobbed flag.
    ASSERT_EQ(2u, restored.getGrenades().size());
    EXPECT_TRUE(restored.getGrenades()[0]->isLobbed());
    EXPECT_FALSE(restored.getGrenades()[1]->isLobbed());
    EXPECT_EQ(map().getGrenades()[1]->getVelocityX(), restored.getGrenades()[1]->getVelocityX());
    // The camera stands where it was saved, its follow at rest.
    double x = 0.0;
    double y = 0.0;
    cameraPosition(x, y);
    GphCamera& camera = *GphWindow::getInstance()->getCamera();
    EXPECT_EQ(0.0, camera.getSpeedX());
    EXPECT_FALSE(camera.isLocked());
    EXPECT_EQ(x, camera.getLastTargetX());

    // A finished one-way platform stays where its route ended.
    loaded.level->update(30);
    loaded.level->update(30);
    const Platform& restoredOneWay = *restored.getPlatforms().at(1);
    EXPECT_EQ(-1, restoredOneWay.getCurrentWaypoint());
    EXPECT_EQ(oneWayX, restoredOneWay.getX());
    // The collected treasure is not taken again where it lies.
    loaded.player->setPosition(100, 40, loaded.player->getZ());
    loaded.level->update(30);
    EXPECT_EQ(score, loaded.player->getScore());
}

TEST_F(LevelState, RestoredLevelPlaysOnAsTheSavedOne) {
    playToMidLevel();
    const std::string saved = saveWhilePaused(true);
    // The same keys on both: the player pushes the block again, stops, and
    // the grenades burst; the timers run on.
    // Both on the level's own clock.
    const auto playOn = [](Level& level, Map& on, Player& player) {
        level.setWorldStep(Level::kWorldStepMs);
        level.draw();
        level.specialKeyDown(SK_RIGHT);
        for (int frame = 0; frame < 20; ++frame) {
            level.update(30);
        }
        level.specialKeyUp(SK_RIGHT);
        for (int frame = 0; frame < 40; ++frame) {
            level.update(30);
        }
        return wholeStateRecords(on, player);
    };
    const std::string atSave = wholeStateRecords(map(), world.player());
    Random::restart(99);
    const std::string expected = playOn(world.level(), map(), world.player());
    ASSERT_NE(atSave, expected);

    Loaded loaded(&world, saved, true);
    ASSERT_EQ(0, loaded.result) << log.text();
    Random::restart(99);
    EXPECT_EQ(expected, playOn(*loaded.level, *loaded.level->getCurrentMap(), *loaded.player));
}

TEST_F(LevelState, WalkIntoADoorGoesOnAfterALoad) {
    passCutScene();
    world.placePlayer(200, 40);
    world.draw();
    world.press(SK_UP);
    world.step();
    world.release(SK_UP);
    world.step();
    ASSERT_TRUE(world.player().isMovingBack());
    const std::string saved = saveWhilePaused(true);

    const auto framesToOtherMap = [](Level& level) {
        level.setWorldStep(Level::kWorldStepMs);
        int frames = 0;
        while (level.getCurrentMap()->getId() == 1 && frames < 100) {
            level.update(30);
            ++frames;
        }
        return frames;
    };
    const int expected = framesToOtherMap(world.level());
    ASSERT_GT(expected, 1);
    const double arrivalX = world.player().getX();

    Loaded loaded(&world, saved, true);
    ASSERT_EQ(0, loaded.result) << log.text();
    EXPECT_TRUE(loaded.player->isMovingBack());
    EXPECT_EQ(expected, framesToOtherMap(*loaded.level));
    EXPECT_EQ(arrivalX, loaded.player->getX());
}

TEST_F(LevelState, AnotherMapCurrentAndTheCameraItRemembers) {
    passCutSceneAndWait();
    world.placePlayer(200, 40);
    world.draw();
    world.press(SK_UP);
    world.step();
    world.release(SK_UP);
    ASSERT_TRUE(world.stepUntil([this] { return map().getId() == 2; }, 100));
    world.steps(5);
    const Map& first = *world.level().findMap(1);
    ASSERT_GT(first.getRememberedCameraX(), 0.0);

    const std::string saved = saveWhilePaused(true);
    Loaded loaded(&world, saved, true);
    ASSERT_EQ(0, loaded.result) << log.text();
    EXPECT_EQ(2, loaded.level->getCurrentMap()->getId());
    EXPECT_EQ(first.getRememberedCameraX(), loaded.level->findMap(1)->getRememberedCameraX());
    EXPECT_EQ(first.getRememberedCameraY(), loaded.level->findMap(1)->getRememberedCameraY());
    EXPECT_EQ(saved, saveGame(*loaded.level, loaded.player.get()));
}

// A state the creature's kind has no picture for comes back as the state its
// level record gave it; a falling icicle keeps its fall.
TEST_F(LevelState, CharacterStateWithoutAPictureFallsBackHome) {
    passCutScene();
    rat(map()).setState(CS::WalkLeft);
    rat(map()).faceLeft();
    icicle(map()).setState(CS::FlyLeft);
    Loaded loaded(&world, saveGame(world.level(), nullptr), false);
    ASSERT_EQ(0, loaded.result) << log.text();
    Map& restored = *loaded.level->getCurrentMap();
    EXPECT_EQ(CS::StandLeft, rat(restored).getState());
    EXPECT_TRUE(rat(restored).isFacingLeft());
    EXPECT_EQ(CS::FlyLeft, icicle(restored).getState());
    EXPECT_TRUE(log.contains("Character state without a picture in saved game: 3"));
}

// Values that play never produces are refused as damage.
TEST_F(LevelState, ValuesOutOfRangeAreRefused) {
    const struct {
        const char* name;
        void (*spoil)(Map&, Player&);
        const char* logLine;
    } cases[] = {
        {"remembered camera", [](Map& m, Player&) { MapTestAccess::setRememberedCamera(m, 5.0e6, 300); },
         "Position out of range in saved game: "},
        {"shoes timer", [](Map& m, Player&) { MapTestAccess::setShoesTimer(m, 15001); },
         "Power-up timer out of range in saved game: 15001"},
        {"armor timer", [](Map& m, Player&) { MapTestAccess::setArmorTimer(m, -20000); },
         "Power-up timer out of range in saved game: -20000"},
        {"end countdown", [](Map& m, Player&) { MapTestAccess::setEndCountdown(m, -5, 1); },
         "Map state out of range in saved game: -5"},
        {"hit points", [](Map& m, Player&) { m.getCharacters().at(0)->setHitPoints(-1); },
         "Negative hit points in saved game: -1"},
        {"platform place", [](Map& m, Player&) { m.getPlatforms().at(0)->setPosition(3.0e6, 200, -203); },
         "Position out of range in saved game: platform"},
        {"grenades in flight",
         [](Map& m, Player&) {
             for (int i = 0; i < 257; ++i) {
                 MapTestAccess::addGrenade(m, std::make_unique<Grenade>());
             }
         },
         "Thrown grenade count out of range in saved game: 257"},
        {"grenade speed",
         [](Map& m, Player&) {
             auto grenade = std::make_unique<Grenade>();
             grenade->setVelocityY(-2.0e5);
             MapTestAccess::addGrenade(m, std::move(grenade));
         },
         "Thrown grenade speed out of range in saved game"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        load(fullLevel());
        entry.spoil(map(), world.player());
        log.clear();
        Loaded loaded(&world, saveGame(world.level(), nullptr), false);
        EXPECT_EQ(-1, loaded.result);
        EXPECT_TRUE(log.contains(entry.logLine)) << log.text();
        EXPECT_EQ(nullptr, loaded.level->getCurrentMap());
        EXPECT_TRUE(loaded.level->getMaps().empty());
    }
}

TEST_F(LevelState, CameraOutOfRangeIsRefused) {
    std::ostringstream out;
    ASSERT_EQ(0, world.level().saveState(out));
    out << "400 -2e6 ";
    Loaded loaded(&world, out.str(), false);
    EXPECT_EQ(-1, loaded.result);
    EXPECT_TRUE(log.contains("Camera position out of range in saved game: ")) << log.text();
}

// Every cut, every token replaced by garbage and cuts at random bytes: the
// restore refuses each with -1 and leaves no map behind.
TEST_F(LevelState, DamagedTextIsRefused) {
    playToMidLevel();
    const std::string saved = saveWhilePaused(false);
    const std::vector<std::size_t> ends = tokenEnds(saved);
    ASSERT_GT(ends.size(), 300u);
    const auto refuses = [this](const std::string& text) {
        Loaded loaded(&world, text, false);
        return loaded.result == -1 && loaded.level->getCurrentMap() == nullptr &&
               loaded.level->getMaps().empty();
    };
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const std::size_t end = ends[i];
        EXPECT_TRUE(refuses(saved.substr(0, end))) << "cut after token " << i << ": " << saved.substr(0, end);
        const std::size_t start = i == 0 ? 0 : saved.find_first_not_of(" \n", ends[i - 1]);
        std::string spoilt = saved;
        spoilt.replace(start, end - start, "#?#");
        EXPECT_TRUE(refuses(spoilt)) << "token " << i << " spoilt: " << saved.substr(start, end - start);
    }
    std::mt19937 random(2024);
    std::uniform_int_distribution<std::size_t> anywhere(0, saved.size() - 1);
    for (int i = 0; i < 100; ++i) {
        const std::size_t cut = anywhere(random);
        EXPECT_TRUE(refuses(saved.substr(0, cut))) << "cut at byte " << cut;
    }
    // The whole text still restores.
    EXPECT_FALSE(refuses(saved));
}

TEST_F(LevelState, ChangedLevelFileIsRefusedAndToldApart) {
    passCutScene();
    const std::string saved = saveGame(world.level(), nullptr);
    // Rebuilt with one more item: the records would follow out of step.
    std::string changed = fullLevel();
    changed.insert(changed.find("</MAP>"), "<ITEM> 3 300 60 </ITEM>\n");
    world.writeLevel("test.xml", changed);
    log.clear();
    Loaded loaded(&world, saved, false);
    EXPECT_EQ(Level::kChangedFile, loaded.result);
    EXPECT_TRUE(log.contains("Saved game does not match the level file test.xml")) << log.text();
    EXPECT_TRUE(loaded.level->getMaps().empty());
    // A version the writer cannot have written is damage, not a change.
    for (const char* version : {"99587fe3462dcfa", "99587fe3462dcfa2x", "99587FE3462DCFA2", "#?"}) {
        std::string damaged = saved;
        const std::size_t at = damaged.find(' ') + 1;
        damaged.replace(at, damaged.find(' ', at) - at, version);
        EXPECT_EQ(-1, Loaded(&world, damaged, false).result) << version;
    }

    // The same bytes written again are the same version.
    world.writeLevel("test.xml", fullLevel());
    EXPECT_EQ(0, Loaded(&world, saved, false).result) << log.text();

    // The level file gone: told apart as a file that cannot be read, named.
    std::remove((world.root() + "Levels/test.xml").c_str());
    log.clear();
    DamagedData::reset();
    EXPECT_EQ(Level::kFileNotRead, Loaded(&world, saved, false).result);
    EXPECT_TRUE(log.contains("ERROR! Failed to open ")) << log.text();
    EXPECT_TRUE(log.contains("Game data cannot be read: Levels/test.xml (missing)")) << log.text();
    // A folder or a pipe in its place: the same, and nothing waits on the pipe.
    const std::string place = world.root() + "Levels/test.xml";
    for (const char* what : {"a folder", "not a regular file"}) {
        ASSERT_EQ(0, std::string(what) == "a folder" ? mkdir(place.c_str(), 0755) : mkfifo(place.c_str(), 0644));
        log.clear();
        DamagedData::reset();
        EXPECT_EQ(Level::kFileNotRead, Loaded(&world, saved, false).result) << what;
        EXPECT_TRUE(log.contains(std::string("Game data cannot be read: Levels/test.xml (") + what + ")"))
            << log.text();
        ASSERT_EQ(0, std::remove(place.c_str()));
    }
}

TEST_F(LevelState, LevelNameMustBeALevelFileName) {
    const struct {
        const char* name;
        bool accepted;
    } names[] = {
        {"level1-1.xml", true},   {"test.xml", true},      {"../Levels/test.xml", false},
        {"/tmp/test.xml", false}, {"a\\test.xml", false},  {"..xml", false},
        {".xml", false},          {"test.txt", false},     {"", false},
        {"te\tst.xml", false},    {"test.xml.bak", false},
    };
    for (const auto& entry : names) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(entry.accepted, Level::isLevelFileName(entry.name));
    }
    // A saved game that names a path is refused before anything is read.
    std::string saved = saveGame(world.level(), nullptr);
    saved.replace(0, std::string("test.xml").size(), "../Levels/test.xml");
    log.clear();
    Loaded loaded(&world, saved, false);
    EXPECT_EQ(-1, loaded.result);
    EXPECT_TRUE(log.contains("Not a level file name in saved game: ../Levels/test.xml")) << log.text();
}

TEST_F(LevelState, LevelThatCannotBeRestoredIsNotSaved) {
    std::ostringstream out;
    Player player;
    Level never(&world, &player);
    EXPECT_EQ(-1, never.saveState(out));
    EXPECT_TRUE(log.contains("No current map: level not saved: "));

    // Read from a stream, it has no file version to name.
    Level fromText(&world, &player);
    std::istringstream text(fullLevel());
    ASSERT_EQ(0, fromText.read(text, "test.xml", false, false));
    EXPECT_EQ(-1, fromText.saveState(out));
    EXPECT_TRUE(log.contains("Level not read from its file: not saved: test.xml"));
    EXPECT_TRUE(out.str().empty());

    // A level that is already read takes no saved state.
    const std::string saved = saveGame(world.level(), nullptr);
    std::istringstream in(saved);
    EXPECT_EQ(-1, world.level().restoreState(in));
    EXPECT_EQ(1, map().getId());
    EXPECT_EQ(saved, saveGame(world.level(), nullptr));
}

TEST_F(LevelState, MapIdThatTheLevelLacksIsRefused) {
    std::string saved = saveGame(world.level(), nullptr);
    // The current map id is the token before the camera position.
    const std::vector<std::size_t> ends = tokenEnds(saved);
    const std::size_t end = ends[ends.size() - 3];
    ASSERT_EQ('1', saved[end - 1]);
    saved[end - 1] = '9';
    Loaded loaded(&world, saved, false);
    EXPECT_EQ(-1, loaded.result);
    EXPECT_TRUE(log.contains("Failed to find map id: 9 on level test.xml")) << log.text();
}

// The seeds of the fuzz target are saved states of its level, made by the
// disabled test below; "damaged_" seeds are refused.
class FuzzSeeds : public FrameTest {
protected:
    static std::string corpus() { return std::string(KREL_SOURCE_ROOT) + "tests/fuzz/corpus/level_state/"; }

    void SetUp() override {
        world.writeLevel(level_state_fuzz::fileName, level_state_fuzz::levelText);
        ASSERT_EQ(0, world.load(level_state_fuzz::fileName));
    }

    void write(const std::string& name, const std::string& text) {
        std::ofstream(corpus() + name, std::ios::binary) << text;
    }

    LogCapture log;
};

TEST_F(FuzzSeeds, AreSavedStatesOfItsLevel) {
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus())) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const bool damaged = name.rfind("damaged_", 0) == 0;
        EXPECT_EQ(damaged ? -1 : 0, Loaded(&world, text, false).result) << log.text();
        ++seeds;
    }
    EXPECT_GE(seeds, 4);
}

TEST_F(FuzzSeeds, DISABLED_WriteFuzzSeeds) {
    std::filesystem::create_directories(corpus());
    write("fresh.txt", saveGame(world.level(), nullptr));
    // Past the cut-scene and the pick-ups at the start.
    world.draw();
    world.step();
    world.pressChar(' ');
    world.releaseChar(' ');
    world.steps(100);
    // The block pushed, two grenades in flight, the icicle falling.
    world.press(SK_RIGHT);
    world.steps(50);
    world.release(SK_RIGHT);
    world.steps(10);
    auto lobbed = std::make_unique<Grenade>();
    lobbed->setPosition(1000, 800, -30);
    lobbed->setVelocityX(100);
    lobbed->setVelocityY(200);
    MapTestAccess::addGrenade(*world.map(), std::move(lobbed));
    auto shell = std::make_unique<Grenade>();
    shell->setPosition(500, 700, -30);
    shell->setVelocityX(300);
    shell->setLobbed(false);
    MapTestAccess::addGrenade(*world.map(), std::move(shell));
    world.map()->getCharacters().at(2)->setState(CS::FlyLeft);
    world.steps(3);
    const std::string midLevel = saveGame(world.level(), nullptr);
    write("mid_level.txt", midLevel);
    // Cut short, and a tag damaged.
    write("damaged_cut.txt", midLevel.substr(0, midLevel.size() / 2));
    std::string badTag = midLevel;
    badTag.replace(badTag.find("</SPRITE>"), 9, "</SPRITX>");
    write("damaged_tag.txt", badTag);
    // The walk into the door to map 2, and map 2 after it.
    world.placePlayer(200, 40);
    world.press(SK_UP);
    world.step();
    world.release(SK_UP);
    world.step();
    write("door_walk.txt", saveGame(world.level(), nullptr));
    world.steps(30);
    ASSERT_EQ(2, world.map()->getId());
    write("other_map.txt", saveGame(world.level(), nullptr));
}

}  // namespace
