#pragma once
// The world objects are tested in the mode without a window and against the
// sound recorder: a map built in code supplies the image table and the
// gravity, the window's camera decides what is on screen.

#include <gtest/gtest.h>

#include <functional>
#include <istream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Base/Snd/SndRecorder.h"
#include "tests/Base/Gph/GphTestPictures.h"
#include "tests/support/TestSupport.h"

class GphAnimatedTexture;
class Map;

class WorldObjects : public HeadlessGraphicsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Files an image of `frames` frames (no pictures behind them) under id.
    GphAnimatedTexture* addImage(int id, int frames);
    void placeCamera(double x, double y);
    // Recorded calls of one kind on a sound file ("Audio/" + name).
    int callsOn(const std::string& op, const std::string& name) const;
    int plays(const std::string& name) const { return callsOn("play", name); }
    int halts(const std::string& name) const { return callsOn("halt", name); }

    SndRecorder recorder;
    LogCapture log;
    std::unique_ptr<Map> map;
};

// "<BARRIER> <EDGES> left right top bottom </EDGES> </BARRIER>"
std::string barrierBlock(double left, double right, double top, double bottom);

std::vector<std::string> tokensOf(const std::string& text);

// A reader of one record from a stream, on a fresh object each call.
using RecordReader = std::function<int(std::istream&)>;

// The whole record reads with 0; every shorter prefix of its tokens ends
// with -1 and at least one log line.
void expectEveryCutFails(LogCapture& log, const std::string& record, const RecordReader& read);
