// The map reader's faults in one table: records cut short, values that do
// not parse or make no sense, unknown tags, missing barriers and images,
// counts and regions beyond their bounds, and every character type code.
// Each case ends the read with -1, or skips its record and reads the next
// one in step, with a log line; a character of a type that has a maker is
// made instead, and the next record is still read in step. Nothing a failed
// or skipped record made outlives the map (the leak checker watches the
// whole run).

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphImage.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphTexture.h"
#include "Code/Common/CutScene.h"
#include "Code/Common/Layer.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Item.h"
#include "Code/Krel/Snow.h"
#include "tests/Code/Common/LevelFixture.h"

namespace {

// A record that the reader skips is followed by this one, which must be
// read in step.
const char* const nextRecord = " <ITEM> 0 5 5 </ITEM> </MAP>";

// One row of the error table. The character type comes last and has a default, so rows without a
// known type leave it out. The rows for types 25 and -1 do so too, which makes the test look for
// their own message instead of the one for a missing maker.
struct ErrorCase {
    // Printed when a check fails, as all rows run through the same lines.
    const char* what;
    // The text after "<MAP>"; skip cases get nextRecord appended.
    std::string body;
    // -1: the read fails; 0: the record is skipped.
    int result;
    // A fragment of the log; null when nothing is logged.
    const char* message;
    // For a character record of a known type: its type. Such a record is
    // made when the type has a maker, else read, logged and skipped.
    int characterType = -1;
};

std::string head() {
    // Rows about the map's own values, such as a bad id or a negative width, write their text
    // without this head, so the faulty value is the first thing read.
    return mapHead(1);
}

// A character record of type with the given tokens after its facing flag.
std::string character(int type, const std::string& extra) {
    // The -1 after extra is the map tag that ends each character record. For type 5 with "10 20 4"
    // the text is "<CHARACTER> 5 100 40 1 0 10 20 4 -1 </CHARACTER>", where the 0 is the facing
    // flag. A wrong number of tokens in extra would shift the tag and make the record fail instead
    // of being skipped.
    return head() + "<CHARACTER> " + std::to_string(type) + " 100 40 1 0 " + extra + " -1 </CHARACTER>";
}

std::string noMaker(int type) {
    // Has to match the reader's log line word for word, since the test looks for it as a fragment
    // of the log.
    return "No maker for character type: " + std::to_string(type);
}

}  // namespace

// Runs each row through four checks: the result of the read, the log, what the map then holds, and
// the number of live textures. Rows share one fixture, so log and map are cleared between them and
// the order of the rows does not matter.
TEST_F(LevelReading, MapReaderErrorTable) {
    // Complete elements for the obstacle rows. One of the two is given and the other left out, so
    // the missing one is the only fault and the message names the right barrier.
    const std::string floorElement = "<FLOOR> " + barrier(0, 10, 40, 0) + " </FLOOR>";
    const std::string wallElement = "<WALL> " + barrier(0, 10, 40, 0) + " </WALL>";
    const ErrorCase cases[] = {
        // Cut short.
        {"nothing after the opening tag", "", -1, "Unexpected end of data before </MAP>"},
        {"a tag without its value", "<MAP_ID>", -1, "Unexpected end of data"},
        {"a value without its closing tag", "<MAP_ID> 1", -1, "Unexpected end of data"},
        {"no closing tag of the map", head(), -1, "Unexpected end of data before </MAP>"},
        {"image", head() + "<IMAGE> 1 sheet.png", -1, "Unexpected end of data"},
        {"sub-image", head() + "<SUBIMAGE> 2 tile.bmp 0 1 1 8", -1, "Unexpected end of data"},
        {"animation file list", head() + "<ANIMATION> 3 100 2 sheet.png", -1, "Unexpected end of data"},
        {"switch", head() + "<SWITCH> 1 2 3 4 5", -1, "Unexpected end of data"},
        {"decor", head() + "<LAYER4_OBJECT> 1 2 3 4 1", -1, "Unexpected end of data"},
        {"hint item", head() + "<ITEM> 6 1 1 hint.pcx", -1, "Unexpected end of data"},
        {"character numbers", head() + "<CHARACTER> 0 1 2 3 0 10", -1, "Unexpected end of data"},
        {"character id list", head() + "<CHARACTER> 20 1 2 3 0 a b c 2 7", -1, "Unexpected end of data"},
        {"unknown character", head() + "<CHARACTER> 25 1 2 3 0", -1, "Unexpected end of data"},
        {"barrier", head() + "<WALL> <BARRIER> <EDGES> 1 2 3 4 </EDGES>", -1, "Failed to read barrier"},
        {"platform", head() + "<PLATFORM> <LOCATION> 0 0 10 10 </LOCATION>", -1, "Failed to read platform"},
        {"exit", head() + "<EXIT> 1 0 10", -1, "Failed to read exit"},
        {"cut-scene", head() + "<CUTSCENE> <DIALOGUE> a.pcx 1 2 </DIALOGUE>", -1, "Failed to read cutscene"},
        {"tiles", head() + "<EDGE_TILES> <TILE_LAYER> <ROWS> 1 </ROWS>", -1, "Failed to read edge tiles"},

        // Values that do not parse or make no sense.
        {"map id", "<MAP_ID> one </MAP_ID> </MAP>", -1, "Bad value: one"},
        {"gravity 0", head() + "<GRAVITY> 0 </GRAVITY> </MAP>", -1, "Bad gravity: 0"},
        {"negative gravity", head() + "<GRAVITY> -1800 </GRAVITY> </MAP>", -1, "Bad gravity: -1800"},
        {"infinite gravity", head() + "<GRAVITY> inf </GRAVITY> </MAP>", -1, "Bad value: inf"},
        {"negative width", "<MAP_WIDTH> -800 </MAP_WIDTH> </MAP>", -1, "Bad map width: -800"},
        {"negative height", "<MAP_HEIGHT> -1 </MAP_HEIGHT> </MAP>", -1, "Bad map height: -1"},
        {"snow flag", head() + "<SNOW> 2 </SNOW> </MAP>", -1, "Bad value: 2"},
        {"image id", head() + "<IMAGE> x sheet.png 0 </IMAGE> </MAP>", -1, "Bad value: x"},
        {"gem colour", head() + "<ITEM> 4 0 0 red </ITEM> </MAP>", -1, "Bad value: red"},
        {"item place", head() + "<ITEM> 0 1.5 0 </ITEM> </MAP>", -1, "Bad value: 1.5"},
        {"switch state", head() + "<SWITCH> 1 2 3 4 5 yes </SWITCH> </MAP>", -1, "Bad value: yes"},
        {"decor image", head() + "<BACKDROP> 1 2 3 4 z </BACKDROP> </MAP>", -1, "Bad value: z"},
        {"character facing", head() + "<CHARACTER> 0 1 2 3 2 10 20 -1 </CHARACTER> </MAP>", -1,
         "Bad value: 2"},
        {"character map tag", head() + "<CHARACTER> 0 1 2 3 0 10 20 x </CHARACTER> </MAP>", -1,
         "Bad value: x"},
        {"character limit", head() + "<CHARACTER> 0 1 2 3 0 10.5 20 -1 </CHARACTER> </MAP>", -1,
         "Bad value: 10.5"},
        {"character too short", head() + "<CHARACTER> 0 1 2 3 0 10 -1 </CHARACTER> </MAP>", -1,
         "Bad value: </CHARACTER>"},
        {"platform value", head() + "<PLATFORM> <LOCATION> 0 0 wide 10 </LOCATION> </PLATFORM> </MAP>", -1,
         "Failed to read platform"},
        {"exit value", head() + "<EXIT> 1 0 10 top 0 </EXIT> </MAP>", -1, "Failed to read exit"},

        // Unknown tags, in the map and in nested records.
        {"misspelt tag", head() + "<MAPID> 1 </MAPID> </MAP>", -1, "Unknown tag: <MAPID>"},
        {"decor layer 0", head() + "<LAYER0_OBJECT> 1 1 1 1 1 </LAYER0_OBJECT> </MAP>", -1,
         "Unknown tag: <LAYER0_OBJECT>"},
        {"stray closing tag", head() + "</ITEM> </MAP>", -1, "Unknown tag: </ITEM>"},
        {"tile layer element",
         head() +
             "<BACKGROUND_TILES> <TILE_LAYER> <DEPTH> 1 </DEPTH> </TILE_LAYER> </BACKGROUND_TILES> </MAP>",
         -1, "Failed to read background tiles"},
        {"foreground tiles",
         head() +
             "<FOREGROUND_TILES> <TILE_LAYER> <DEPTH> 1 </DEPTH> </TILE_LAYER> </FOREGROUND_TILES> </MAP>",
         -1, "Failed to read foreground tiles"},
        {"cut-scene element", head() + "<CUTSCENE> <TALK> a.pcx 1 2 </TALK> </CUTSCENE> </MAP>", -1,
         "Failed to read cutscene"},
        {"barrier element", head() + "<FLOOR> <BARRIER> <EDGE> 1 </EDGE> </BARRIER> </FLOOR> </MAP>", -1,
         "Failed to read barrier"},

        // Missing barriers and images.
        {"obstacle without wall",
         head() + "<OBSTACLE> <LOCATION> 0 0 10 10 </LOCATION> " + floorElement + " </OBSTACLE> </MAP>", -1,
         "Missing wall barrier in obstacle"},
        {"obstacle without floor",
         head() + "<OBSTACLE> <LOCATION> 0 0 10 10 </LOCATION> " + wallElement + " </OBSTACLE> </MAP>", -1,
         "Missing floor barrier in obstacle"},
        {"empty floor element", head() + "<FLOOR> </FLOOR> </MAP>", -1, "Failed to read barrier"},
        {"barrier with three edges",
         head() + "<CEILING> " + "<BARRIER> <EDGES> 1 2 3 </EDGES> </BARRIER>" + " </CEILING> </MAP>", -1,
         "Failed to read barrier"},
        {"door image", head() + "<DOOR> 0 0 80 120 1 0 0 <ANIMATION> 9 </ANIMATION> </DOOR> </MAP>", -1,
         "Failed to read door"},
        {"hazard image", head() + "<HAZARD> <ANIMATION> 9 </ANIMATION> </HAZARD> </MAP>", -1,
         "Failed to read hazard"},
        {"hammer's hazard", head() + "<HAMMER> <HAZARD> <SPIN> 1 </SPIN> </HAZARD> </HAMMER> </MAP>", -1,
         "Failed to read hammer"},
        {"platform image", head() + "<PLATFORM> <ANIMATION> 9 </ANIMATION> </PLATFORM> </MAP>", -1,
         "Failed to retrieve animation"},
        {"obstacle image", head() + "<OBSTACLE> <ANIMATION> 9 </ANIMATION> </OBSTACLE> </MAP>", -1,
         "Failed to read obstacle"},

        // Counts and regions beyond their bounds.
        {"huge frame count", head() + "<ANIMATION> 3 100 100000000 a.png </ANIMATION> </MAP>", -1,
         "Bad frame count: 100000000"},
        {"negative frame count", head() + "<ANIMATION> 3 100 -1 </ANIMATION> </MAP>", -1,
         "Bad frame count: -1"},
        {"negative frame time", head() + "<ANIMATION> 3 -100 1 a.png </ANIMATION>", 0,
         "Negative frame time, a still picture: -100"},
        {"huge id list", head() + "<CHARACTER> 20 1 2 3 0 a b c 1000000 7 -1 </CHARACTER> </MAP>", -1,
         "Bad id count: 1000000"},
        {"negative id list", head() + "<CHARACTER> 20 1 2 3 0 a b c -1 -1 </CHARACTER> </MAP>", -1,
         "Bad id count: -1"},
        {"huge waypoint count", head() + "<PLATFORM> <WAYPOINTS> 100000000 </WAYPOINTS> </PLATFORM> </MAP>",
         -1, "Bad waypoint count: 100000000"},
        {"region past the right edge", head() + "<SUBIMAGE> 2 tile.bmp 0 60 0 8 8 </SUBIMAGE> </MAP>", -1,
         "Sub-image outside its picture: tile.bmp"},
        {"region past the top", head() + "<SUBIMAGE> 2 sheet.png 1 0 40 8 32 </SUBIMAGE> </MAP>", -1,
         "Sub-image outside its picture: sheet.png"},
        {"region at the end of int", head() + "<SUBIMAGE> 2 tile.bmp 0 2147483647 0 1 1 </SUBIMAGE> </MAP>",
         -1, "Sub-image outside its picture: tile.bmp"},
        {"region left of the picture", head() + "<SUBIMAGE> 2 tile.bmp 0 -1 0 8 8 </SUBIMAGE> </MAP>", -1,
         "Sub-image outside its picture: tile.bmp"},
        {"empty region", head() + "<SUBIMAGE> 2 tile.bmp 0 0 0 0 8 </SUBIMAGE> </MAP>", -1,
         "Sub-image outside its picture: tile.bmp"},

        // Records skipped, the next one read in step.
        {"item kind 17", head() + "<ITEM> 17 1 1 </ITEM>", 0, "Unknown item kind: 17"},
        {"item kind -1", head() + "<ITEM> -1 1 1 </ITEM>", 0, "Unknown item kind: -1"},
        {"item kind 8", head() + "<ITEM> 8 1 1 </ITEM>", 0, nullptr},
        {"decor without its image", head() + "<LAYER2_OBJECT> 1 2 3 4 99 </LAYER2_OBJECT>", 0,
         "Warning: no image for a decor object: 99"},
        {"switch without targets", head() + "<SWITCH> 1 2 3 4 99 1 </SWITCH>", 0, nullptr},
        {"Wolf", character(0, "10 20"), 0, nullptr, 0},
        {"Thug", character(1, "10 20"), 0, nullptr, 1},
        {"Rat", character(2, "10 20"), 0, nullptr, 2},
        {"Agent", character(3, "a.pcx b.pcx goal.pcx"), 0, nullptr, 3},
        {"KnifeThrower", character(4, "1"), 0, nullptr, 4},
        {"Robot", character(5, "10 20 4"), 0, nullptr, 5},
        {"Dozer", character(6, "10 20 4"), 0, nullptr, 6},
        {"Giant", character(7, "10 20"), 0, nullptr, 7},
        {"Goat", character(8, "10 20"), 0, nullptr, 8},
        {"Bird", character(9, ""), 0, nullptr, 9},
        {"Cart", character(10, "10 20 4"), 0, nullptr, 10},
        {"Turret", character(11, "500 4"), 0, nullptr, 11},
        {"Buzzooka", character(12, "10 20 4"), 0, nullptr, 12},
        {"Icicle", character(13, ""), 0, nullptr, 13},
        {"Gunner", character(14, "10 20"), 0, nullptr, 14},
        {"Drop", character(15, "100 200 1500"), 0, nullptr, 15},
        {"Bombshelle", character(16, "1 350.5"), 0, nullptr, 16},
        {"Knight", character(17, "10 20"), 0, nullptr, 17},
        {"Thief1", character(18, "10 20 4"), 0, nullptr, 18},
        {"Ego1", character(19, "10 20"), 0, nullptr, 19},
        {"Ego2", character(20, "a.pcx b.pcx goal.pcx 2 4 5"), 0, nullptr, 20},
        {"Copter", character(21, "4 1"), 0, nullptr, 21},
        {"Thief2", character(22, "10 20 4"), 0, nullptr, 22},
        {"Thief3", character(23, "10 20 4"), 0, nullptr, 23},
        {"Thug staying put", character(24, "10 20"), 0, nullptr, 24},
        {"type 25", character(25, ""), 0, "Unknown character type: 25"},
        {"type -1", character(-1, ""), 0, "Unknown character type: -1"},
    };

    // The baseline for the whole table. Comparing with it, not with 0, keeps textures that were
    // alive before the test out of the result.
    const std::size_t texturesBefore = GphTexture::getLiveTextureCount();
    for (const ErrorCase& entry : cases) {
        // Without this a message from an earlier row could satisfy contains, or spoil a row that
        // expects an empty log.
        log.clear();
        // The added text also closes the map, so a row with result 0 must not bring its own
        // "</MAP>". Rows that fail are read as they stand, because some of them test exactly where
        // the text stops.
        const std::string body = entry.result == 0 ? entry.body + nextRecord : entry.body;
        // A skipped record still gives 0: the read goes on to the closing tag and counts as a
        // success.
        EXPECT_EQ(entry.result, readMap(body)) << entry.what << ": " << body;
        const bool isCharacter = entry.characterType >= 0;
        // The makers are looked up when the test runs, so the table holds whether or not a type
        // has one. A character row is then expected to be either made or skipped, and the checks
        // below follow this value.
        const bool made = isCharacter && findCharacterMaker(entry.characterType) != nullptr;
        // Three outcomes. A known type without a maker expects the missing-maker line, so Wolf
        // gives "No maker for character type: 0". Otherwise the row's own message is used, as for
        // type 25. A null message becomes an empty string, since building a std::string from a
        // null pointer is not allowed.
        const std::string message = isCharacter && !made       ? noMaker(entry.characterType)
                                    : entry.message != nullptr ? entry.message
                                                               : "";
        if (!message.empty()) {
            EXPECT_TRUE(log.contains(message)) << entry.what << ": " << log.text();
        } else if (!made) {
            // Some records are skipped without a word, such as item kind 8 or a switch whose
            // target does not exist, and there the log must stay empty. A made character is left
            // out of this check, so its maker may log.
            EXPECT_TRUE(log.lines().empty()) << entry.what << ": " << log.text();
        }
        if (entry.result == 0) {
            // The table has at most one character per row, so the count tells whether it was made
            // or skipped.
            EXPECT_EQ(made ? 1u : 0u, map->getCharacters().size()) << entry.what;
            // Only the item of nextRecord may be there, so a skipped item such as kind 17 must not
            // leave one of its own. This stops the test on failure because the next line takes the
            // first element.
            ASSERT_EQ(1u, map->getItems().size()) << entry.what;
            // The value 5 belongs to nextRecord, while the skipped items stand at 1. If the reader
            // had taken one token too many or too few from the record before, this number would
            // not come out right.
            EXPECT_DOUBLE_EQ(5.0, map->getItems()[0]->getX()) << entry.what;
        }
        // The map owns what the row loaded, so it has to go before the textures are counted.
        // Whatever is still alive after that was lost by the reader.
        map.reset();
        EXPECT_EQ(texturesBefore, GphTexture::getLiveTextureCount()) << entry.what;
    }
}

// A negative frame time reads as a still picture: the animation keeps its
// first frame however long it is advanced.
TEST_F(LevelReading, ANegativeFrameTimeIsAStillPicture) {
    // Two pictures are given on purpose. With one, the frame could not change anyway and the test
    // would prove nothing about the frame time.
    ASSERT_EQ(0, readMap(head() + "<ANIMATION> 3 -1 2 sheet.png tile.bmp </ANIMATION> </MAP>")) << log.text();
    EXPECT_TRUE(log.contains("Negative frame time, a still picture: -1"));
    GphAnimatedTexture* image = map->findImage(3);
    ASSERT_NE(nullptr, image);
    // Only the frame time is overruled; both pictures stay in the animation.
    ASSERT_EQ(2u, image->getFrameCount());
    // Adds up to 100000 * 30 = 3000000 of time, in small steps as in play, so a frame change that
    // builds up slowly would show as well.
    for (int i = 0; i < 100000; ++i) {
        image->advance(30);
    }
    EXPECT_EQ(0u, image->getCurrentFrame());
    // Standing still must not mean showing nothing: the first frame still has its texture.
    EXPECT_NE(nullptr, image->getCurrentTexture());
}

// A record that replaces an earlier one releases it; an image id already
// taken keeps its first picture and loads nothing for the second.
TEST_F(LevelReading, ReplacedRecordsAreReleased) {
    // Taken before the read, so that the counts at the end show exactly what this map keeps and
    // what it gives back.
    const std::size_t texturesBefore = GphTexture::getLiveTextureCount();
    // The first set of tiles has an image of its own, so replacing the set has a texture to
    // release. The second has no image and 3 rows instead of 1, which tells the two apart.
    const std::string tiles =
        "<BACKGROUND_TILES> <TILE_LAYER> <ROWS> 1 </ROWS> <COLS> 1 </COLS> "
        "<IMAGE> 1 tile.bmp 0 </IMAGE> <TILES> 1 </TILES> </TILE_LAYER> </BACKGROUND_TILES> ";
    // Most kinds of record appear here at least twice. For tiles, cut-scene and backdrop the later
    // one wins; for image id 1 the first one does, and the later image, sub-image and animation
    // with that id must change nothing.
    const std::string body =
        head() + tiles +
        "<BACKGROUND_TILES> <TILE_LAYER> <ROWS> 3 </ROWS> <COLS> 1 </COLS> "
        "</TILE_LAYER> </BACKGROUND_TILES> "
        "<SNOW> 1 </SNOW> <SNOW> 1 </SNOW> <SNOW> 0 </SNOW> "
        "<CUTSCENE> <DIALOGUE> a.pcx 1 2 </DIALOGUE> </CUTSCENE> <CUTSCENE> </CUTSCENE> "
        "<IMAGE> 1 sheet.png 1 </IMAGE> <IMAGE> 1 tile.bmp 0 </IMAGE> "
        "<SUBIMAGE> 1 tile.bmp 0 0 0 8 8 </SUBIMAGE> <ANIMATION> 1 10 2 a.pcx b.pcx </ANIMATION> "
        "<BACKDROP> 1 0 800 600 1 </BACKDROP> <BACKDROP> 2 0 800 600 1 </BACKDROP> </MAP>";
    ASSERT_EQ(0, readMap(body)) << log.text();
    ASSERT_NE(nullptr, map->getBackgroundTiles());
    // 3 rows come from the second record; the first would give 1.
    EXPECT_EQ(3, map->getBackgroundTiles()->getRows());
    // The last snow record has the value 0, and it does not take away the foreground snow set by
    // the records with 1.
    EXPECT_NE(nullptr, map->getForegroundSnow());
    ASSERT_NE(nullptr, map->getCutScene());
    // The second cut-scene is empty. A count of 1 would mean that the first one's picture was kept
    // or the two were merged.
    EXPECT_EQ(0u, map->getCutScene()->pictureCount());
    ASSERT_NE(nullptr, map->findImage(1));
    // The later animation under this id has two pictures, so a count of 1 shows that it did not
    // take over.
    EXPECT_EQ(1u, map->findImage(1)->getFrameCount());
    // Compares the image objects by address. The cached picture must be the very one that the
    // entry uses, which a copy or the later tile.bmp would not pass.
    EXPECT_EQ(GphImage::findCached(GphImage::resolvePath(sheetPicture)),
              map->findImage(1)->getCurrentTexture()->getImage());
    ASSERT_NE(nullptr, map->getBackdrop());
    // The first number of each backdrop sets them apart: 1 for the first, 2 for the one that
    // replaced it.
    EXPECT_DOUBLE_EQ(2.0, map->getBackdrop()->getPosition()->x());
    // Only the image table's one texture is left of all those pictures.
    EXPECT_EQ(texturesBefore + 1, GphTexture::getLiveTextureCount());
    // With the map gone the image table goes too, and the one texture left must go with it.
    map.reset();
    EXPECT_EQ(texturesBefore, GphTexture::getLiveTextureCount());
}

// Reading the same map again and again, and failing at every token of it,
// ends with nothing left over.
TEST_F(LevelReading, EveryCutOfAMapFailsAndLeavesNothing) {
    // A whole map with many kinds of record, nested ones among them, so the cuts below fall at
    // many different depths. Its parts refer to each other: the platform has id 5, which the
    // switch names as its target and the character lists after its count of 1.
    const std::string body =
        head() +
        "<IMAGE> 1 sheet.png 1 </IMAGE> <ANIMATION> 3 50 2 sheet.png tile.bmp </ANIMATION> "
        "<SNOW> 1 </SNOW> <FLOOR> " +
        barrier(0, 100, 40, 0) +
        " </FLOOR> <PLATFORM> <ANIMATION> 3 </ANIMATION> <LOCATION> 500 100 100 20 </LOCATION> <FLOOR> " +
        barrier(450, 550, 110, 84) +
        " </FLOOR> <ID> 5 </ID> </PLATFORM> <SWITCH> 1 1 10 10 5 1 </SWITCH> "
        "<HAMMER> <LOCATION> 0 300 40 60 300 100 </LOCATION> <HAZARD> <LOCATION> 0 270 40 20 </LOCATION> "
        "</HAZARD> </HAMMER> <BACKGROUND_OBJECT> 1 2 3 4 1 </BACKGROUND_OBJECT> <ITEM> 6 1 1 h.pcx t.pcx "
        "</ITEM> <CHARACTER> 20 1 1 0 0 a b c 1 5 -1 </CHARACTER> </MAP>";
    probeType(20);
    const std::size_t texturesBefore = GphTexture::getLiveTextureCount();
    // The uncut text has to read without a fault first. Otherwise the failures below could come
    // from the text itself and not from the cut.
    ASSERT_EQ(0, readMap(body)) << log.text();
    std::istringstream whole(body);
    std::vector<std::string> tokens;
    // Splits at white space, so each cut falls between two tokens and not inside one. The loop
    // ends when no token is left to read.
    for (std::string token; whole >> token;) {
        tokens.push_back(token);
    }
    std::string prefix;
    // At each turn prefix holds the first kept tokens, starting with none. The last turn lacks
    // only the closing "</MAP>"; the full text is not tried again, as it would give 0 and not -1.
    for (std::size_t kept = 0; kept < tokens.size(); ++kept) {
        log.clear();
        EXPECT_EQ(-1, readMap(prefix)) << prefix;
        // A failed read must also say why, wherever the cut falls.
        EXPECT_FALSE(log.lines().empty()) << prefix;
        // Added after the checks, so the token counts for the next turn only. The space keeps it
        // apart from the one that follows.
        prefix += tokens[kept] + " ";
    }
    // The textures are counted once, after all the cuts. A leak at a single cut still shows here,
    // because nothing would bring the count down again.
    map.reset();
    EXPECT_EQ(texturesBefore, GphTexture::getLiveTextureCount());
}
