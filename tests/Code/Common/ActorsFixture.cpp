/*
 * Gives the bodies of the test character and of the fixture that puts it into a map. A test names
 * a type in useActorFor, which swaps that type's maker for makeActor; a level loaded afterwards
 * builds an Actor from a record of that type, and actor(index) hands it back to be set up. The
 * swap therefore has to come before the load. The text helpers write the records such a level
 * needs, and pictureOf reads back which picture is shown.
 */
#include "tests/Code/Common/ActorsFixture.h"

#include <sstream>

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphImage.h"
#include "Base/Gph/GphTexture.h"
#include "Code/Common/CharacterShape.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/Projectile.h"
#include "Code/Krel/Reaction.h"

namespace CS = CharacterState;

Actor::Actor(Map* map, Player* player, const CharacterRecord& record)
    : Character(map, player, record.type, 0.0, 0.0, SpriteAnchorBottomMiddle, false, false, 1, 210.0, 210.0,
                0.0, 0.0, false, 0, 1, record.state, record.faceLeft, false) {
    // The height goes first. With the bottom-middle anchor the box spans x - 20 to x + 20 and y to
    // y + 80.
    setSize(height, width, true);
    setPosition(record.x, record.y, characterDepth(record.type));
}

void Actor::update(int /*ms*/, double dt) {
    ++updates;
    // At 210 px/s a frame of 30 ms moves it 6.3 px.
    if (drives && (m_state == CS::RunLeft || m_state == CS::RunRight)) {
        move((m_state == CS::RunLeft ? -1.0 : 1.0) * m_walkSpeed * dt, 0.0, 0.0);
    }
}

std::unique_ptr<Reaction> Actor::createReaction() {
    // Zero still makes a reaction; a negative value means none is wanted.
    if (reactionMs < 0) {
        return nullptr;
    }
    auto reaction = std::make_unique<Reaction>(this, reactionMs, getX(), getTop() + 20.0, false);
    reactionMs = -1;
    return reaction;
}

void Actor::knockUp(bool toRight) {
    ++knockUps;
    knockedToRight = toRight;
    m_state = toRight ? CS::KnockedUpRight : CS::KnockedUpLeft;
}

void Actor::slamIntoWall() {
    ++slams;
    // Goes by the facing flag, not by the running state, which a record can set independently.
    m_state = m_facingLeft ? CS::WallSlamLeft : CS::WallSlamRight;
}

namespace {

std::unique_ptr<Character> makeActor(const CharacterRecord& record, Map* map, Player* player) {
    return std::make_unique<Actor>(map, player, record);
}

}  // namespace

void ActorsTest::useActorFor(int type) {
    overrideCharacterMaker(type, &makeActor);
    // The frame fixture gives each back to the table when the test ends.
    dummyTypes.push_back(type);
}

void ActorsTest::useActorForAll() {
    for (int type :
         {CharacterType::Wolf, CharacterType::Thug, CharacterType::Agent, CharacterType::KnifeThrower,
          CharacterType::Dozer, CharacterType::Cart, CharacterType::Turret, CharacterType::Buzzooka,
          CharacterType::Icicle, CharacterType::Gunner, CharacterType::Drop, CharacterType::Bombshelle,
          CharacterType::Thief1, CharacterType::Ego2, CharacterType::Copter, CharacterType::Thief2,
          CharacterType::Thief3}) {
        useActorFor(type);
    }
}

Actor& ActorsTest::actor(std::size_t index) const {
    // at() throws for an index past the list, and the cast throws std::bad_cast when the character
    // is not an Actor.
    return dynamic_cast<Actor&>(*map().getCharacters().at(index));
}

Projectile& ActorsTest::addShot(std::unique_ptr<Projectile> shot) {
    return *MapTestAccess::addProjectile(map(), std::move(shot));
}

void ActorsTest::setArmor(int ms) {
    MapTestAccess::setArmorTimer(map(), ms);
}

void ActorsTest::runCharacterPass(int ms) {
    MapTestAccess::runCharacterPass(map(), ms);
}

std::string actorRecord(int type, double x, double y, int state, bool faceLeft) {
    // A type without a shape gets a record of the fixed fields alone.
    const CharacterShape* shape = characterShape(type);
    std::ostringstream text;
    text << "<CHARACTER> " << type << ' ' << x << ' ' << y << ' ' << state << ' ' << (faceLeft ? 1 : 0);
    for (int i = 0; shape != nullptr && i < shape->numbers; ++i) {
        text << " 0";
    }
    for (int i = 0; shape != nullptr && i < shape->words; ++i) {
        text << " word";
    }
    if (shape != nullptr && shape->id) {
        text << " -1";
    }
    if (shape != nullptr && shape->idList) {
        text << " 0";
    }
    text << " -1 </CHARACTER>\n";
    return text.str();
}

std::string wallBlock(double left, double right, double top, double bottom) {
    return "<WALL> " + barrier(left, right, top, bottom) + " </WALL>\n";
}

std::string pictureOf(const GphAnimatedTexture* texture) {
    if (texture == nullptr || texture->getCurrentTexture() == nullptr ||
        texture->getCurrentTexture()->getImage() == nullptr) {
        return "";
    }
    const std::string& file = texture->getCurrentTexture()->getImage()->getFileName();
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name comes back.
    return file.substr(file.rfind('/') + 1);
}
