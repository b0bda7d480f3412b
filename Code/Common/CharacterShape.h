#pragma once
// The token shape of each "<CHARACTER>" record type after its common
// fields (type, x, y, state, facing): how many number tokens follow, then
// how many word tokens, then either one id or a count followed by that many
// ids. The map reader reads a record by its shape into a CharacterRecord.

struct CharacterShape {
    // Number tokens, read as doubles into CharacterRecord::numbers.
    int numbers = 0;
    // Word tokens (one token each) into CharacterRecord::words.
    int words = 0;
    // One id token into CharacterRecord::ids.
    bool id = false;
    // A count, then that many ids into CharacterRecord::ids.
    bool idList = false;
};

// The shape of a record type; null for a type that makes no character.
const CharacterShape* characterShape(int type);
