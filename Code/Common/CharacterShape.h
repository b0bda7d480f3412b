#pragma once
// The token shape of each "<CHARACTER>" record type after its common
// fields (type, x, y, state, facing): how many number tokens follow, then
// how many word tokens, then either one id or a count followed by that many
// ids. The map reader reads a record by its shape into a CharacterRecord,
// has the type's maker build the character, and then makes the links the
// shape names through the Character base.

// What the map reader links to a character once it is made.
enum class CharacterLink {
    None,
    // Each switch of the map whose id is the record's id (not -1), in list
    // order (Character::setSwitch; the last one stays).
    SwitchById,
    // The objects of this map with each listed id, in the order of the ids
    // (Character::setAttachedSprites, also with an empty list).
    ObjectsByIds,
    // The objects of this map whose id is the first number, handed over
    // only when there are some (Character::setAttachedSprites).
    ObjectsByFirstNumber,
};

struct CharacterShape {
    // Number tokens into CharacterRecord::numbers (as doubles): integers,
    // but for those marked in realNumbers.
    int numbers = 0;
    // Word tokens (one token each) into CharacterRecord::words.
    int words = 0;
    // One id token into CharacterRecord::ids; the character takes it as its
    // sprite id (Sprite::setId).
    bool id = false;
    // A count, then that many ids into CharacterRecord::ids.
    bool idList = false;
    CharacterLink link = CharacterLink::None;
    // The character never wanders off (Character::setWanderMode(0)).
    bool staysPut = false;
    // Bit i set: number i is a floating-point number.
    unsigned realNumbers = 0;
};

// The shape of a record type; null for a type that makes no character.
const CharacterShape* characterShape(int type);
