/*
 * Runs five object readers over a table of short records that name image 8, while the test
 * registers only image 5. Each table entry pairs record text with a lambda that builds a temporary
 * object on the fixture's map and returns its readLevel result. The loop then checks that result
 * and the fixture's log, which all entries share.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>

#include "Code/Common/Map.h"
#include "Code/Krel/Door.h"
#include "Code/Krel/Hammer.h"
#include "Code/Krel/Hazard.h"
#include "Code/Krel/Obstacle.h"
#include "Code/Krel/Platform.h"
#include "tests/Code/Krel/WorldObjectsFixture.h"

using MissingImageTest = WorldObjects;

// Every reader that names an image the map does not have logs the one line
// "Failed to retrieve animation", word for word, and fails.
TEST_F(MissingImageTest, EveryReaderLogsTheSameLineAndFails) {
    addImage(5, 2);
    const struct {
        const char* kind;
        const char* record;
        std::function<int(std::istream&)> read;
    } cases[] = {
        {"door", "0 0 80 120 1 0 0 <ANIMATION> 8 </ANIMATION> </DOOR>",
         [&](std::istream& in) { return Door(map.get()).readLevel(in); }},
        {"platform", "<ANIMATION> 8 </ANIMATION> </PLATFORM>",
         [&](std::istream& in) { return Platform(map.get()).readLevel(in); }},
        {"obstacle", "<ANIMATION> 8 </ANIMATION> </OBSTACLE>",
         [&](std::istream& in) { return Obstacle(map.get()).readLevel(in); }},
        {"hammer", "<ANIMATION> 8 </ANIMATION> </HAMMER>",
         [&](std::istream& in) { return Hammer(map.get()).readLevel(in); }},
        {"hazard", "<ANIMATION> 8 </ANIMATION> </HAZARD>",
         [&](std::istream& in) { return Hazard(map.get()).readLevel(in); }},
    };
    for (const auto& entry : cases) {
        // The log is shared, so without this a line left by the door entry would satisfy the check
        // for the platform.
        log.clear();
        std::istringstream in(entry.record);
        EXPECT_EQ(-1, entry.read(in)) << entry.kind;
        const auto messages = log.messages();
        // Compares whole messages, so a reader that adds a prefix or its own name to the text
        // fails here.
        EXPECT_NE(messages.end(), std::find(messages.begin(), messages.end(), "Failed to retrieve animation"))
            << entry.kind << "\n"
            << log.text();
    }
}
