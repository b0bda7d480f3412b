/*
 * Builds the small world that the tests of world objects run in and gives them helpers for
 * pictures, sounds and records. Setup makes a map with gravity and a camera at the origin on top
 * of the headless graphics, and teardown takes them apart in reverse. Sound checks count the calls
 * the recorder has kept since setup. The record helpers work on text alone and need no map.
 */
#include "tests/Code/Krel/WorldObjectsFixture.h"

#include "Base/App/Random.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphTexture.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/ShpCoord.h"
#include "Code/Common/Map.h"

void WorldObjects::SetUp() {
    HeadlessGraphicsTest::SetUp();
    map = std::make_unique<Map>(nullptr, nullptr);
    map->setGravity(1800.0);
    placeCamera(0.0, 0.0);
    // Calls made during setup must not count in a test.
    recorder.clearCalls();
}

void WorldObjects::TearDown() {
    // The map goes first, while the graphics its images belong to are still up.
    map.reset();
    Random::clearScript();
    HeadlessGraphicsTest::TearDown();
}

GphAnimatedTexture* WorldObjects::addImage(int id, int frames) {
    auto image = std::make_unique<GphAnimatedTexture>();
    for (int i = 0; i < frames; ++i) {
        image->addFrame(new GphTexture());
    }
    // Taken before the move, which leaves the unique_ptr empty; the map owns the image.
    GphAnimatedTexture* kept = image.get();
    EXPECT_TRUE(map->addImage(id, std::move(image)));
    return kept;
}

void WorldObjects::placeCamera(double x, double y) {
    GphWindow::getInstance()->getCamera()->setPosition(ShpCoord(x, y, 0.0));
}

int WorldObjects::callsOn(const std::string& op, const std::string& name) const {
    const std::string end = "Audio/" + name;
    int count = 0;
    for (const SndCall& call : recorder.calls(op)) {
        const std::string& file = call.file;
        // The size check comes first because the unsigned difference would wrap for a shorter
        // name. With "Audio/" in the ending, "bigwolf.ogg" does not count as "wolf.ogg".
        count += file.size() >= end.size() && file.compare(file.size() - end.size(), end.size(), end) == 0;
    }
    return count;
}

std::string barrierBlock(double left, double right, double top, double bottom) {
    std::ostringstream text;
    // The stream writes six significant digits, so 1234.567 becomes 1234.57.
    text << "<BARRIER> <EDGES> " << left << ' ' << right << ' ' << top << ' ' << bottom
         << " </EDGES> </BARRIER>";
    return text.str();
}

std::vector<std::string> tokensOf(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> tokens;
    std::string token;
    while (in >> token) {
        tokens.push_back(token);
    }
    return tokens;
}

void expectEveryCutFails(LogCapture& log, const std::string& record, const RecordReader& read) {
    {
        std::istringstream whole(record);
        ASSERT_EQ(0, read(whole)) << record;
    }
    const std::vector<std::string> tokens = tokensOf(record);
    std::string prefix;
    // Each cut is read before its next token is added: the first is empty and the last lacks only
    // the final token.
    for (std::size_t kept = 0; kept < tokens.size(); ++kept) {
        log.clear();
        std::istringstream cut(prefix);
        EXPECT_EQ(-1, read(cut)) << "cut after " << kept << " tokens: " << prefix;
        EXPECT_FALSE(log.lines().empty()) << "no log line for the cut after " << kept << " tokens";
        prefix += tokens[kept] + " ";
    }
}
