// Reading a map allocates for the objects it makes, never per token: a map
// of a thousand records that make nothing allocates as much as one of ten.
// Counted by AllocationCounter.

#include <sstream>

#include "Code/Common/Map.h"
#include "tests/Code/Common/LevelFixture.h"
#include "tests/Code/Krel/AllocationCounter.h"

namespace {

// Records with long tags and file names that make no object: an unused
// item kind, a switch without targets, an animation whose id is taken, the
// snow flags off, a repeated id.
std::string recordsMakingNothing(int count) {
    std::string text = mapHead(1) + "<IMAGE> 1 a_rather_long_picture_name.png 0 </IMAGE>\n";
    for (int i = 0; i < count; ++i) {
        text +=
            "<ITEM> 8 100 200 </ITEM> <SWITCH> 1 2 3 4 4242 1 </SWITCH> "
            "<ANIMATION> 1 100 2 another_long_picture_name.png yet_another_long_picture.png </ANIMATION> "
            "<INTERMEDIATE_SNOW> 0 </INTERMEDIATE_SNOW> <BACKGROUND_SNOW> 0 </BACKGROUND_SNOW> "
            "<MAP_ID> 1 </MAP_ID>\n";
    }
    return text + "</MAP>";
}

// Allocations of one read, the text's stream made beforehand.
long allocationsOfRead(Map& map, const std::string& text) {
    std::istringstream in(text);
    AllocationCounter::begin();
    const int result = map.read(in);
    const long allocations = AllocationCounter::end();
    EXPECT_EQ(0, result);
    return allocations;
}

}  // namespace

TEST_F(LevelReading, ReadingAllocatesNothingPerToken) {
    const std::string few = recordsMakingNothing(10);
    const std::string many = recordsMakingNothing(1000);
    Map warmUp(level.get(), player.get());
    allocationsOfRead(warmUp, many);
    // (its picture, which the test does not provide, is named there once)
    log.clear();
    Map first(level.get(), player.get());
    Map second(level.get(), player.get());
    const long forFew = allocationsOfRead(first, few);
    const long forMany = allocationsOfRead(second, many);
    EXPECT_EQ(forFew, forMany);
    EXPECT_TRUE(log.lines().empty()) << log.text();
}
