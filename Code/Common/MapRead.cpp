// The "<MAP>" block of a level file: the map's own elements, its image table,
// decor, switches, items and characters, and the records of the world
// objects, which read themselves.
#include "Code/Common/Map.h"

#include <cstdint>
#include <istream>
#include <limits>
#include <string>

#include "Base/App/Log.h"
#include "Base/App/PathManager.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphTexture.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Shp/TagText.h"
#include "Code/Common/Barrier.h"
#include "Code/Common/CharacterShape.h"
#include "Code/Common/CutScene.h"
#include "Code/Common/DrawDepth.h"
#include "Code/Common/Exit.h"
#include "Code/Common/Layer.h"
#include "Code/Common/Level.h"
#include "Code/Common/PictureCells.h"
#include "Code/Krel/Armor.h"
#include "Code/Krel/Character.h"
#include "Code/Krel/CharacterMakers.h"
#include "Code/Krel/Diamond.h"
#include "Code/Krel/Door.h"
#include "Code/Krel/ExtraLife.h"
#include "Code/Krel/Grenade.h"
#include "Code/Krel/GrenadeLauncher.h"
#include "Code/Krel/Hammer.h"
#include "Code/Krel/Hazard.h"
#include "Code/Krel/Health.h"
#include "Code/Krel/Hint.h"
#include "Code/Krel/ItemKind.h"
#include "Code/Krel/Obstacle.h"
#include "Code/Krel/Phone.h"
#include "Code/Krel/Platform.h"
#include "Code/Krel/Shoes.h"
#include "Code/Krel/Snow.h"
#include "Code/Krel/Switch.h"
#include "Code/Krel/Treasure.h"
#include "Code/Krel/XRayGlasses.h"

namespace {

// Bounds on counts and sizes read from a level file.
constexpr int maxAnimationFrames = 256;
// Checked in readCharacter before any listed id is read: a count of 256 passes, while 257 or a
// negative one fails the record.
constexpr int maxAttachedIds = 256;

// The view a map is made for.
constexpr int viewWidth = 800;
// Both view sizes serve only the warning at the end of Map::read; a smaller map still loads.
constexpr int viewHeight = 600;

const char* const itemsPicture = "items.png";

// A failed nested record: its message, and the map read fails.
void failWith(TagRecord& record, const char* message) {
    // Nothing is thrown or returned here. The branch that called it runs on to its end, and
    // Map::read turns the mark into -1 after its loop.
    KM_LOG(message);
    record.fail();
}

// The treasure kinds 0 to 5: pick-up sound, icon and popup cells, points.
// The gem's icon depends on its colour (picture_cells::gemIcon).
struct TreasureRow {
    const char* sound;
    picture_cells::Cell icon;
    picture_cells::Cell popup;
    int points;
};

// makeItem indexes this table with the kind itself, so the row order is part of the file format:
// kind 3 is the fourth row, the ring, worth 1000 points. A new treasure kind needs its row at its
// own number.
const TreasureRow treasureRows[] = {
    {"coin.ogg", picture_cells::kItemCoin, picture_cells::kPopupCoin, 100},
    {"money.ogg", picture_cells::kItemMoney, picture_cells::kPopupMoney, 200},
    {"moneybag.ogg", picture_cells::kItemMoneyBag, picture_cells::kPopupMoneyBag, 500},
    {"ring.ogg", picture_cells::kItemRing, picture_cells::kPopupRing, 1000},
    {"gem.ogg", picture_cells::kItemGemOther, picture_cells::kPopupGem, 2000},
    {"cash_register.ogg", picture_cells::kItemCashRegister, picture_cells::kPopupCashRegister, 5000},
};

// The pick-up of an item record; null for kind 8 and unknown kinds.
std::unique_ptr<Item> makeItem(int kind, int colour, const std::string& picture, const std::string& text) {
    // This test also guards the table index below, so it must accept no kind that has no row.
    if (ItemKind::isTreasure(kind)) {
        const TreasureRow& row = treasureRows[kind];
        // Only the icon of a gem varies; its sound, popup and points still come from the row.
        const picture_cells::Cell icon = kind == ItemKind::Gem ? picture_cells::gemIcon(colour) : row.icon;
        // Height goes before width for both the icon and the popup, while x goes before y.
        return std::make_unique<Treasure>(kind, itemsPicture, itemsPicture, row.sound, icon.x, icon.y,
                                          icon.height, icon.width, row.popup.x, row.popup.y, row.popup.height,
                                          row.popup.width, row.points);
    }
    switch (kind) {
        case ItemKind::Hint:
            return std::make_unique<Hint>(picture, text);
        case ItemKind::Grenade:
            return std::make_unique<Grenade>();
        case ItemKind::ExtraLife:
            return std::make_unique<ExtraLife>();
        case ItemKind::Health:
            return std::make_unique<Health>();
        case ItemKind::XRayGlasses:
            return std::make_unique<XRayGlasses>();
        case ItemKind::Armor:
            return std::make_unique<Armor>();
        case ItemKind::Diamond:
            return std::make_unique<Diamond>();
        case ItemKind::Shoes:
            return std::make_unique<Shoes>();
        case ItemKind::Phone:
            return std::make_unique<Phone>();
        case ItemKind::GrenadeLauncher:
            return std::make_unique<GrenadeLauncher>();
        // The unused kind ends here together with numbers that mean nothing; readItem tells the
        // two apart when it logs.
        default:
            return nullptr;
    }
}

}  // namespace

// Takes one tag per turn and passes it down the chain until a branch claims it. Ids are resolved
// as each record is read, so within this map order matters: an image must come before the decor
// that shows it, the targets before their switch, and switches and objects before the characters
// linked to them. Returns 0, or -1 if a record failed.
int Map::read(std::istream& in) {
    m_gravityGiven = false;
    TagRecord record(in, "</MAP>");
    while (record.next()) {
        bool flag = false;
        // The body is empty because the condition has already read the value; claiming the tag is
        // what keeps the chain from reaching the unknown branch.
        if (record.field("<MAP_ID>", m_id)) {
        } else if (record.field("<MAP_WIDTH>", m_width)) {
            // field() claims its tag even when the value could not be read, so the range is
            // checked only after a good read. Zero is allowed here and draws just the size warning
            // below.
            if (!record.failed() && m_width < 0) {
                KM_LOG("Bad map width: ", m_width);
                record.fail();
            }
        } else if (record.field("<MAP_HEIGHT>", m_height)) {
            if (!record.failed() && m_height < 0) {
                KM_LOG("Bad map height: ", m_height);
                record.fail();
            }
        } else if (record.field("<GRAVITY>", m_gravity)) {
            // Written as a negated comparison so that NaN is refused too, along with zero and
            // negative values; a plain "<= 0.0" would let NaN through.
            if (!record.failed() && !(m_gravity > 0.0)) {
                KM_LOG("Bad gravity: ", m_gravity);
                record.fail();
            }
            // Also set after a bad value, which does no harm: the failed record returns -1 before
            // the gravity warning is reached.
            m_gravityGiven = true;
        } else if (record.field("<SNOW>", flag)) {
            // A false flag creates nothing, and it does not remove snow made by an earlier tag.
            if (!record.failed() && flag) {
                m_foregroundSnow = std::make_unique<Snow>(this, DrawDepth::foregroundSnow);
            }
        } else if (record.field("<INTERMEDIATE_SNOW>", flag)) {
            if (!record.failed() && flag) {
                m_intermediateSnow = std::make_unique<Snow>(this, DrawDepth::intermediateSnow);
            }
        } else if (record.field("<BACKGROUND_SNOW>", flag)) {
            if (!record.failed() && flag) {
                m_backgroundSnow = std::make_unique<Snow>(this, DrawDepth::backgroundSnow);
            }
        } else if (record.is("<BACKGROUND_TILES>")) {
            // The second argument is the layer kind: 0 for background, 1 for edge and 2 for
            // foreground. It must match the slot passed with it.
            if (readTiles(in, 0, m_backgroundTiles) != 0) {
                failWith(record, "Failed to read background tiles");
            }
        } else if (record.is("<EDGE_TILES>")) {
            if (readTiles(in, 1, m_edgeTiles) != 0) {
                failWith(record, "Failed to read edge tiles");
            }
        } else if (record.is("<FOREGROUND_TILES>")) {
            if (readTiles(in, 2, m_foregroundTiles) != 0) {
                failWith(record, "Failed to read foreground tiles");
            }
        } else if (record.record("<IMAGE>", [this](std::istream& s) { return readImage(s); }) ||
                   record.record("<SUBIMAGE>", [this](std::istream& s) { return readSubImage(s); }) ||
                   record.record("<ANIMATION>", [this](std::istream& s) { return readAnimation(s); })) {
        } else if (record.is("<WALL>") || record.is("<FLOOR>") || record.is("<CEILING>")) {
            // The three tags share one record format and differ only in the list that receives the
            // barrier. It has to be a reference, or the barrier would go into a copy.
            auto& list = record.is("<WALL>") ? m_walls : record.is("<FLOOR>") ? m_floors : m_ceilings;
            if (readBarrier(in, list) != 0) {
                failWith(record, "Failed to read barrier");
            }
        } else if (record.is("<CUTSCENE>")) {
            auto cutScene = std::make_unique<CutScene>();
            if (cutScene->read(in) != 0) {
                failWith(record, "Failed to read cutscene");
            } else {
                // Stored only after a complete read, so a failed record leaves the previous
                // cutscene in place, and a second good one replaces the first.
                m_cutScene = std::move(cutScene);
            }
        } else if (record.is("<EXIT>")) {
            auto exit = std::make_unique<Exit>();
            if (exit->read(in) != 0) {
                failWith(record, "Failed to read exit");
            } else {
                m_exits.push_back(std::move(exit));
            }
        } else if (record.is("<PLATFORM>")) {
            auto platform = std::make_unique<Platform>(this);
            if (platform->readLevel(in) != 0) {
                failWith(record, "Failed to read platform");
            } else {
                // The platform builds its own barriers while reading, and the map then takes them
                // into its general lists, as it does with those from floor and ceiling tags.
                // Either may be null. This has to happen before the platform is moved away, since
                // the local pointer is empty afterwards.
                if (auto floor = platform->takeFloorBarrier()) {
                    m_floors.push_back(std::move(floor));
                }
                if (auto ceiling = platform->takeCeilingBarrier()) {
                    m_ceilings.push_back(std::move(ceiling));
                }
                m_platforms.push_back(std::move(platform));
            }
        } else if (record.record("<SWITCH>", [this](std::istream& s) { return readSwitch(s, false); }) ||
                   record.record("<SWITCH2>", [this](std::istream& s) { return readSwitch(s, true); })) {
        } else if (record.is("<OBSTACLE>")) {
            auto obstacle = std::make_unique<Obstacle>(this);
            if (obstacle->readLevel(in) != 0) {
                failWith(record, "Failed to read obstacle");
            } else {
                // An obstacle can give up a floor but, unlike a platform, is not asked for a
                // ceiling.
                if (auto floor = obstacle->takeFloorBarrier()) {
                    m_floors.push_back(std::move(floor));
                }
                m_obstacles.push_back(std::move(obstacle));
            }
        } else if (record.is("<HAMMER>")) {
            auto hammer = std::make_unique<Hammer>(this);
            if (hammer->readLevel(in) != 0) {
                failWith(record, "Failed to read hammer");
            } else {
                // The hammer's hazard joins those read from hazard tags, so m_hazards holds both
                // sorts.
                if (auto hazard = hammer->takeHazard()) {
                    m_hazards.push_back(std::move(hazard));
                }
                m_hammers.push_back(std::move(hammer));
            }
        } else if (record.is("<HAZARD>")) {
            auto hazard = std::make_unique<Hazard>(this);
            if (hazard->readLevel(in) != 0) {
                failWith(record, "Failed to read hazard");
            } else {
                m_hazards.push_back(std::move(hazard));
            }
        } else if (record.record("<BACKGROUND_OBJECT>", [this](std::istream& s) {
                       return readDecor(s, &m_backgroundObjects, DrawDepth::backgroundObjects, true);
                   })) {
        } else if (record.is("<DOOR>")) {
            auto door = std::make_unique<Door>(this);
            if (door->readLevel(in) != 0) {
                failWith(record, "Failed to read door");
            } else {
                m_doors.push_back(std::move(door));
            }
        } else if (record.record("<FOREGROUND_OBJECT>",
                                 [this](std::istream& s) {
                                     return readDecor(s, &m_foregroundObjects, DrawDepth::foregroundObjects,
                                                      false);
                                 }) ||
                   record.record("<BACKDROP>", [this](std::istream& s) {
                       // The null list sends the object to the single m_backdrop slot instead of a
                       // list.
                       return readDecor(s, nullptr, DrawDepth::backdrop, true);
                   })) {
        } else if (readDecorLayer(record)) {
        } else if (record.record("<ITEM>", [this](std::istream& s) { return readItem(s); }) ||
                   record.record("<CHARACTER>", [this](std::istream& s) { return readCharacter(s); })) {
        } else {
            record.unknown();
        }
    }
    // Objects read before the failure stay in the map's members, so after -1 the map is only
    // partly filled.
    if (record.failed()) {
        return -1;
    }
    if (!m_gravityGiven) {
        KM_LOG("Warning: no gravity given; it stays 1.0 in map ", m_id);
    }
    // One short side is enough: a map of 800 x 500 gives the warning, one of exactly 800 x 600
    // does not.
    if (m_width < viewWidth || m_height < viewHeight) {
        KM_LOG("Warning: map smaller than the 800 x 600 view: ", m_id);
    }
    return 0;
}

// Returns true as soon as one of the nine tags claims the record, which ends the chain in read();
// false lets the chain go on to items and characters.
bool Map::readDecorLayer(TagRecord& record) {
    // "<LAYER1_OBJECT>" .. "<LAYER9_OBJECT>": the tag's digit is the layer.
    static const char* const tags[decorLayerCount] = {
        "<LAYER1_OBJECT>", "<LAYER2_OBJECT>", "<LAYER3_OBJECT>", "<LAYER4_OBJECT>", "<LAYER5_OBJECT>",
        "<LAYER6_OBJECT>", "<LAYER7_OBJECT>", "<LAYER8_OBJECT>", "<LAYER9_OBJECT>",
    };
    // Layers count from 1, but the tags and m_decorLayers count from 0. For layer 3 the tag is
    // tags[2], the list is m_decorLayers[2], and its objects are drawn at once; for layer 8 the
    // index is 7 and drawing is left for later.
    for (int layer = 1; layer <= decorLayerCount; ++layer) {
        // Layers 1 to 7 lie behind the action and are drawn once as they are made.
        const bool behind = layer <= 7;
        if (record.record(tags[layer - 1], [&](std::istream& s) {
                return readDecor(s, &m_decorLayers[layer - 1], DrawDepth::decorLayer(layer), behind);
            })) {
            return true;
        }
    }
    return false;
}

int Map::readTiles(std::istream& in, int kind, std::unique_ptr<Layer>& slot) {
    auto layer = std::make_unique<Layer>(this, kind);
    // The tests run left to right and stop at the first failure, so one token is passed over, the
    // layer reads its own data, and one more token is passed over. Changing the order would put
    // the stream out of step.
    if (!TagText::skipToken(in) || layer->read(in) != 0 || !TagText::skipToken(in)) {
        return -1;
    }
    // The slot changes only now, so a failed read keeps the layer it held; a repeated tag replaces
    // it.
    slot = std::move(layer);
    return 0;
}

int Map::readBarrier(std::istream& in, std::vector<std::unique_ptr<Barrier>>& list) {
    auto barrier = std::make_unique<Barrier>();
    // Same framing as in readTiles: one token before the barrier's data and one after it.
    if (!TagText::skipToken(in) || barrier->read(in) != 0 || !TagText::skipToken(in)) {
        return -1;
    }
    list.push_back(std::move(barrier));
    return 0;
}

int Map::readImage(std::istream& in) {
    int id = 0;
    // The name is read into a member string shared with readSubImage and readAnimation, so it
    // lasts only until the next of them runs.
    std::string& file = m_fileToken;
    bool transparency = false;
    if (!TagText::readValues(in, id, file, transparency) || !TagText::skipToken(in) ||
        !PathManager::acceptResourceName(file)) {
        return -1;
    }
    // The first image to use an id keeps it. A repeated id is no error; its record is read and
    // dropped.
    if (findImage(id) == nullptr) {
        addImage(id, std::make_unique<GphAnimatedTexture>(file, transparency, false));
    }
    return 0;
}

int Map::readSubImage(std::istream& in) {
    int id = 0;
    std::string& file = m_fileToken;
    bool transparency = false;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    if (!TagText::readValues(in, id, file, transparency, x, y, width, height) || !TagText::skipToken(in) ||
        !PathManager::acceptResourceName(file)) {
        return -1;
    }
    // Tested before the id, so an implausible region fails the record even when the id is taken
    // and nothing would be cut.
    if (!Layer::isPlausibleRegion(file, x, y, width, height)) {
        return -1;
    }
    if (findImage(id) != nullptr) {
        return 0;
    }
    auto image = Layer::cutSubImage(file, transparency, x, y, width, height);
    if (!image) {
        return -1;
    }
    addImage(id, std::move(image));
    return 0;
}

// The record holds the id, the frame time and a count, then that many file names and a closing
// token.
int Map::readAnimation(std::istream& in) {
    int id = 0;
    int msPerFrame = 0;
    int count = 0;
    if (!TagText::readValues(in, id, msPerFrame, count)) {
        return -1;
    }
    // A negative frame time is a still picture: its first frame for good.
    const std::uint32_t frameTime =
        msPerFrame < 0 ? std::numeric_limits<std::uint32_t>::max() : static_cast<std::uint32_t>(msPerFrame);
    // The frame time has already become the largest 32-bit value, 4294967295 ms or about 49 days,
    // so the second frame is not reached in practice.
    if (msPerFrame < 0) {
        KM_LOG("Negative frame time, a still picture: ", msPerFrame);
    }
    if (count < 0 || count > maxAnimationFrames) {
        KM_LOG("Bad frame count: ", count);
        return -1;
    }
    // An id already taken keeps its image: the files are read and not loaded.
    std::unique_ptr<GphAnimatedTexture> image;
    // Settled once, before the names are read. When it is true, image stays null, so each later
    // use of image must stay behind the !taken test.
    const bool taken = findImage(id) != nullptr;
    if (!taken) {
        image = std::make_unique<GphAnimatedTexture>();
        image->setMillisecondsPerFrame(frameTime);
    }
    for (int i = 0; i < count; ++i) {
        // Names are read and checked for a taken id as well: the stream must move past them, and a
        // refused name fails the record either way.
        if (!TagText::readValue(in, m_fileToken) || !PathManager::acceptResourceName(m_fileToken)) {
            return -1;
        }
        if (!taken) {
            image->addFrame(new GphTexture(m_fileToken, true, false));
        }
    }
    // The closing token is taken before the image is filed, so a record cut short adds no image.
    if (!TagText::skipToken(in)) {
        return -1;
    }
    if (!taken) {
        addImage(id, std::move(image));
    }
    return 0;
}

// Shared by the backdrop, the background and foreground objects and the nine decor layers; the
// callers differ only in list, depth and drawNow.
int Map::readDecor(std::istream& in, std::vector<std::unique_ptr<GphRect>>* list, double depth,
                   bool drawNow) {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int imageId = 0;
    if (!TagText::readValues(in, x, y, width, height, imageId) || !TagText::skipToken(in)) {
        return -1;
    }
    // The whole record has been read by now, so skipping an object without an image leaves the
    // stream at the next tag, and the map still loads.
    GphAnimatedTexture* image = findImage(imageId);
    if (image == nullptr) {
        KM_LOG("Warning: no image for a decor object: ", imageId);
        return 0;
    }
    const ShpCoord position(x, y, depth);
    auto rect = std::make_unique<GphRect>(width, height, &position, image, false, GphTypeRect);
    if (drawNow) {
        rect->draw();
    }
    if (list != nullptr) {
        list->push_back(std::move(rect));
    } else {
        // There is room for one backdrop, so a later one replaces it.
        m_backdrop = std::move(rect);
    }
    return 0;
}

int Map::readSwitch(std::istream& in, bool noGraphic) {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int targetId = 0;
    bool on = false;
    if (!TagText::readValues(in, x, y, width, height, targetId, on) || !TagText::skipToken(in)) {
        return -1;
    }
    // This map first; then the maps filed before it, which stop at the first
    // that adds something (only the lowest when this map found targets).
    std::vector<Sprite*> targets;
    // Objects are only found if their records came earlier in this map. The map's own are
    // collected first because the level search depends on whether the list is still empty.
    collectById(targetId, targets);
    if (m_level != nullptr) {
        m_level->findObjects(targetId, targets);
    }
    // A switch with nothing to control is not created, and this is not an error.
    if (targets.empty()) {
        return 0;
    }
    // Targets start in the state the switch starts in: shown when it is on, hidden when it is off.
    for (Sprite* target : targets) {
        target->setVisible(on);
    }
    auto lever = std::make_unique<Switch>(targets, on, noGraphic);
    lever->setPosition(x, y, DrawDepth::switches);
    // The record gives width first but setSize takes height first: a switch read as 40 wide and 60
    // high is set with (60, 40, true).
    lever->setSize(height, width, true);
    // The switch carries the id of its targets, and linkCharacter uses that id to find it.
    lever->setId(targetId);
    m_switches.push_back(std::move(lever));
    return 0;
}

int Map::readItem(std::istream& in) {
    int kind = 0;
    int x = 0;
    int y = 0;
    int colour = 0;
    std::string picture;
    std::string text;
    if (!TagText::readValues(in, kind, x, y)) {
        return -1;
    }
    // The length of the record depends on the kind: a gem adds a colour, a hint adds two strings,
    // and others go straight to the closing token. The extras must be read before that token is
    // skipped.
    if ((kind == ItemKind::Gem && !TagText::readValue(in, colour)) ||
        (kind == ItemKind::Hint && !TagText::readValues(in, picture, text)) || !TagText::skipToken(in)) {
        return -1;
    }
    // A hint's text names the objective picture it sets.
    if (kind == ItemKind::Hint &&
        (!PathManager::acceptResourceName(picture) || !PathManager::acceptResourceName(text))) {
        return -1;
    }
    std::unique_ptr<Item> item = makeItem(kind, colour, picture, text);
    if (!item) {
        // The unused kind is dropped silently and other unknown kinds are logged; in both cases
        // reading goes on.
        if (kind != ItemKind::Unused) {
            KM_LOG("Unknown item kind: ", kind);
        }
        return 0;
    }
    item->setPosition(x, y, DrawDepth::items);
    // m_allItems gets a plain pointer and m_items the ownership. The pointer must be taken first,
    // because item is null after the move.
    m_allItems.push_back(item.get());
    m_items.push_back(std::move(item));
    return 0;
}

int Map::readCharacter(std::istream& in) {
    // One record reused: its lists keep their room from record to record.
    static thread_local CharacterRecord record;
    // The record outlives the call, so its lists must be emptied, or the values of the previous
    // character would come before the new ones. The other fields are overwritten by the read
    // below.
    record.numbers.clear();
    record.words.clear();
    record.ids.clear();
    record.mapTag = -1;
    if (!TagText::readValues(in, record.type, record.x, record.y, record.state, record.faceLeft)) {
        return -1;
    }
    // The shape tells how many numbers, words and ids follow for this type, so it must agree with
    // the file format or later values are misread.
    const CharacterShape* shape = characterShape(record.type);
    if (shape == nullptr) {
        // Nothing follows but the map tag and the closing token.
        if (!TagText::readValue(in, record.mapTag) || !TagText::skipToken(in)) {
            return -1;
        }
        KM_LOG("Unknown character type: ", record.type);
        return 0;
    }
    for (int i = 0; i < shape->numbers; ++i) {
        double number = 0.0;
        int integer = 0;
        // Bit i of realNumbers marks number i as real. With the value 5, binary 101, numbers 0 and
        // 2 are read as doubles and number 1 as an integer.
        const bool real = (shape->realNumbers >> i & 1u) != 0;
        if (real ? !TagText::readValue(in, number) : !TagText::readValue(in, integer)) {
            return -1;
        }
        // Integers are stored as doubles too, so a number's place in the list is its place in the
        // record.
        record.numbers.push_back(real ? number : integer);
    }
    for (int i = 0; i < shape->words; ++i) {
        record.words.emplace_back();
        if (!TagText::readValue(in, record.words.back())) {
            return -1;
        }
    }
    // A single id comes without a count. For an id list, the count read from the file replaces
    // this start value.
    int idCount = shape->id ? 1 : 0;
    if (shape->idList) {
        if (!TagText::readValue(in, idCount)) {
            return -1;
        }
        if (idCount < 0 || idCount > maxAttachedIds) {
            KM_LOG("Bad id count: ", idCount);
            return -1;
        }
    }
    for (int i = 0; i < idCount; ++i) {
        int id = 0;
        if (!TagText::readValue(in, id)) {
            return -1;
        }
        record.ids.push_back(id);
    }
    if (!TagText::readValue(in, record.mapTag) || !TagText::skipToken(in)) {
        return -1;
    }

    // A missing maker and a maker that returns null are treated alike: the record is already
    // consumed, so the character is logged and skipped.
    const CharacterMaker make = findCharacterMaker(record.type);
    std::unique_ptr<Character> character = make != nullptr ? make(record, this, m_player) : nullptr;
    if (!character) {
        KM_LOG("No maker for character type: ", record.type);
        return 0;
    }
    // Linked before the move, while the local pointer still holds the character.
    linkCharacter(*character, *shape, record);
    m_characters.push_back(std::move(character));
    return 0;
}

void Map::linkCharacter(Character& character, const CharacterShape& shape, const CharacterRecord& record) {
    if (shape.id && !record.ids.empty()) {
        character.setId(record.ids.front());
    }
    switch (shape.link) {
        case CharacterLink::None:
            break;
        case CharacterLink::SwitchById:
            // An id of -1 means that the character has no switch.
            if (!record.ids.empty() && record.ids.front() != -1) {
                // The loop does not stop at a match, so setSwitch is called for each lever with
                // this id, in the order they were read.
                for (const auto& lever : m_switches) {
                    if (lever->getId() == record.ids.front()) {
                        character.setSwitch(lever.get());
                    }
                }
            }
            break;
        case CharacterLink::ObjectsByIds: {
            std::vector<Sprite*> attached;
            for (int id : record.ids) {
                collectById(id, attached);
            }
            // Set even when nothing was found, unlike the case below, which leaves the character
            // untouched if its list is empty.
            character.setAttachedSprites(std::move(attached));
            break;
        }
        case CharacterLink::ObjectsByFirstNumber: {
            // Id 0 links nothing: it is the id of every object without one.
            const int id = record.integer(0);
            if (id == 0) {
                break;
            }
            std::vector<Sprite*> attached;
            collectById(id, attached);
            if (!attached.empty()) {
                character.setAttachedSprites(std::move(attached));
            }
            break;
        }
    }
    if (shape.staysPut) {
        character.setWanderMode(0);
    }
    // Tag 0 is a real tag. A negative one, such as the -1 set before reading, leaves the
    // character's tag as its maker made it.
    if (record.mapTag >= 0) {
        character.setMapTag(record.mapTag);
    }
}
