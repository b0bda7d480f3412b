/*
 * Checks the number source behind static calls: the same seed repeats the same sequence, and
 * queued scripted values are handed out before the generator goes on.
 */
#include <gtest/gtest.h>

#include "Base/App/Random.h"

TEST(Random, ValuesStayInRangeAndRepeatForTheSameSeed) {
    Random::restart(1234);
    std::vector<int> first;
    for (int i = 0; i < 1000; ++i) {
        const int value = Random::next();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, Random::kMax);
        first.push_back(value);
    }
    Random::restart(1234);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(first[i], Random::next());
    }
    // The values are spread over the range, not stuck.
    int high = 0;
    for (int value : first) {
        high += value > Random::kMax / 2 ? 1 : 0;
    }
    EXPECT_GT(high, 400);
    EXPECT_LT(high, 600);
}

TEST(Random, ScriptedValuesComeFirstThenTheGenerator) {
    Random::restart(7);
    const int unscripted = Random::next();
    Random::restart(7);
    Random::script({5, 0, 40000, -1});
    EXPECT_EQ(5, Random::next());
    EXPECT_EQ(0, Random::next());
    // Out-of-range scripted values are wrapped into 0 to 32767: 40000 comes out as 7232, -1 as
    // 32767.
    EXPECT_EQ(40000 % 32768, Random::next());
    EXPECT_EQ(32767, Random::next());
    // Scripted draws do not advance the generator, so its first value for seed 7 is still due.
    EXPECT_EQ(unscripted, Random::next());
    Random::clearScript();
}
