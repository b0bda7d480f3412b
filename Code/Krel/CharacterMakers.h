#pragma once
// Builds characters from their "<CHARACTER>" records. The map reader reads a
// record by its type's token shape into a CharacterRecord and asks the maker
// of its type, which constructs the kind and does the kind's follow-up (its
// sprite id, links to switches and attached objects, the wander mode). Each
// creature kind adds its row to the table in CharacterMakers.cpp.

#include <memory>
#include <string>
#include <vector>

class Character;
class Map;
class Player;

struct CharacterRecord {
    int type = 0;
    int x = 0;
    int y = 0;
    int state = 0;
    bool faceLeft = false;
    // The number tokens after the facing flag, in record order.
    std::vector<double> numbers;
    // The word tokens (hint pictures and objective), in record order.
    std::vector<std::string> words;
    // The id, or the listed ids, in record order.
    std::vector<int> ids;
    // The record's last number; -1 for none.
    int mapTag = -1;
};

// Makes the character of a record in map, placed at the record's position
// at its kind's depth; null when nothing can be made of the record.
using CharacterMaker = std::unique_ptr<Character> (*)(const CharacterRecord& record, Map* map,
                                                      Player* player);

// The maker of a record type; null for a type without one.
CharacterMaker findCharacterMaker(int type);
