#pragma once
// Builds characters from their "<CHARACTER>" records. The map reader reads a
// record by its type's token shape (characterShape) into a CharacterRecord
// and asks the maker of its type, which constructs the kind at the record's
// position at its kind's depth. The reader then makes the links the shape
// names (sprite id, switch, attached objects, wander mode, map tag) through
// the Character base. Each creature kind adds its row to the table in
// CharacterMakers.cpp, where a maker template fits each constructor shape.

#include <cstddef>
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

    // Number i, 0 when the record has fewer.
    double number(std::size_t i) const { return i < numbers.size() ? numbers[i] : 0.0; }
    // Number i as an int (idle-turn flags, timers, variants), held to int's range.
    int integer(std::size_t i) const;
    // Word i, empty when the record has fewer.
    const std::string& word(std::size_t i) const;
};

// Makes the character of a record in map, placed at the record's position
// at its kind's depth; null when nothing can be made of the record.
using CharacterMaker = std::unique_ptr<Character> (*)(const CharacterRecord& record, Map* map,
                                                      Player* player);

// The maker of a record type; null for a type without one.
CharacterMaker findCharacterMaker(int type);

// The depth a kind is placed at: -204 for Agent and Turret, -41 for the rest.
double characterDepth(int type);

// For tests: makes `maker` the maker of `type` in place of the table's; a
// null maker removes the replacement.
void overrideCharacterMaker(int type, CharacterMaker maker);
