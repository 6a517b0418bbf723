/*
 * Pins down when two requests for a wait return the same object and when they return a new one or
 * none. Fixed durations, random whole seconds and the frame-bound waits are each asked for twice
 * and compared by pointer, and the cache size shows what was stored. The cache is shared by all
 * tests in the process, so the fixture empties it around each one.
 */
#include "foundation/routines/wait_for.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "platform/base/random.h"

namespace pev {
namespace {

class WaitForTest : public ::testing::Test {
  protected:
    void SetUp() override { WaitFor::ClearCache(); }
    void TearDown() override {
        WaitFor::ClearCache();
        Random::SetGenerator(nullptr);
    }
};

// Which durations share one wait object follows from single-precision remainders: these
// are the values the game's timings actually use.
TEST_F(WaitForTest, CommonDurationsShareOneObjectAndOthersDoNot) {
    struct Case {
        float seconds;
        bool cached;
    };
    // The decimal text does not tell which rows share: 0.2 and 0.4 do, 0.3 and 0.6 do not.
    // Changing the precision or the remainder step can flip a row.
    const Case cases[] = {
        {0.5f, true},  {0.25f, true}, {1.0f, true},    {7.0f, true},   {0.1f, true},
        {0.2f, true},  {0.4f, true},  {0.7f, true},    {0.8f, true},   {0.9f, true},
        {0.01f, true}, {0.02f, true}, {0.05f, false},  {0.15f, false}, {0.3f, false},
        {0.6f, false}, {1.2f, false}, {0.333f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // Taken for each case, as the cache grows through the loop. Two calls add one entry or
        // none; a cached duration listed twice would add nothing the second time and fail.
        const std::size_t before = WaitFor::WaitCache().size();
        auto first = WaitFor::Seconds(c.seconds);
        auto second = WaitFor::Seconds(c.seconds);
        ASSERT_TRUE(first && second);
        EXPECT_FLOAT_EQ(first->Seconds(), c.seconds);
        EXPECT_EQ(first == second, c.cached);
        EXPECT_EQ(WaitFor::WaitCache().size(), before + (c.cached ? 1 : 0));
    }
}

TEST_F(WaitForTest, NoWaitForDurationsThatCannotWait) {
    EXPECT_EQ(WaitFor::Seconds(0.0f), nullptr);
    EXPECT_EQ(WaitFor::Seconds(-1.0f), nullptr);
    // NaN fails every ordered comparison, so a plain "less than or equal to zero" test would let
    // it through.
    EXPECT_EQ(WaitFor::Seconds(std::nanf("")), nullptr);
    EXPECT_TRUE(WaitFor::WaitCache().empty());
    // The smallest positive duration is a real wait.
    EXPECT_NE(WaitFor::Seconds(std::numeric_limits<float>::denorm_min()), nullptr);
}

TEST_F(WaitForTest, ClearingTheCacheGivesNewObjects) {
    auto before = WaitFor::Seconds(0.5f);
    WaitFor::ClearCache();
    EXPECT_TRUE(WaitFor::WaitCache().empty());
    auto after = WaitFor::Seconds(0.5f);
    EXPECT_NE(before, after);
    EXPECT_EQ(after, WaitFor::Seconds(0.5f));
}

TEST_F(WaitForTest, RandomWholeSecondsExcludeTheUpperBoundAndAreCached) {
    // The fixed seed makes each run draw the same values.
    Random::InitState(1234);
    std::set<float> seen;
    for (int i = 0; i < 200; ++i) {
        // Whole-number arguments pick the random overload: 2 and 5 can give 2, 3 or 4. Asking for
        // the drawn duration by itself must then return the same object, so both overloads share
        // one cache.
        auto wait = WaitFor::Seconds(2, 5);
        ASSERT_NE(wait, nullptr);
        seen.insert(wait->Seconds());
        EXPECT_EQ(wait, WaitFor::Seconds(wait->Seconds()));
    }
    EXPECT_EQ(seen, (std::set<float>{2.0f, 3.0f, 4.0f}));
}

TEST_F(WaitForTest, OneEndOfFrameWaitForEveryone) {
    EXPECT_NE(WaitFor::EndOfFrame(), nullptr);
    EXPECT_EQ(WaitFor::EndOfFrame(), WaitFor::EndOfFrame());
    EXPECT_EQ(WaitFor::FixedUpdate(), WaitFor::FixedUpdate());
}

}  // namespace
}  // namespace pev
