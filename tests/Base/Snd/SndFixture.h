#pragma once
// Sound tests run against the recorder: nothing plays, every mixer call is
// seen with its file name. The resource root is empty, so effect "shot.ogg"
// is the file "Audio/shot.ogg".

#include <gtest/gtest.h>

#include "Base/App/PathManager.h"
#include "Base/Snd/SndRecorder.h"
#include "tests/support/TestSupport.h"

class SndFixture : public ::testing::Test {
protected:
    SndFixture() { PathManager::instance()->setRoot(""); }
    ~SndFixture() override { PathManager::destroy(); }

    SndRecorder recorder;
    LogCapture log;
};
