/*
 * Drives a recording SlowBehaviour through frames of chosen length and compares when its slow
 * ticks and late ticks fall. Tickers and a plain per-frame behaviour write into one shared
 * Journal, so the order of its lines is the order of the calls within and across frames. The
 * journal pointer is set in the AddComponent callback, because the hooks use it without a check.
 */
#include "foundation/behaviours/slow_behaviour.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

using engine::GameObject;

struct Journal {
    // Takes entries from each component of a test, in call order; tickTimes gets the game time of
    // slow ticks but not of late ones.
    std::vector<std::string> lines;
    std::vector<double> tickTimes;
};

class Ticker : public SlowBehaviour {
  public:
    Journal* journal = nullptr;
    int ticks = 0;
    int lateTicks = 0;

  protected:
    void SlowUpdate() override {
        ++ticks;
        journal->tickTimes.push_back(engine::Time::timeAsDouble());
        journal->lines.push_back(name() + " tick");
    }
    void SlowLateTick() override {
        ++lateTicks;
        journal->lines.push_back(name() + " late");
    }
};

class Plain : public engine::Behaviour {
  public:
    Journal* journal = nullptr;

  protected:
    void Update() override { journal->lines.push_back("plain update"); }
};

class SlowBehaviourTest : public ::testing::Test {
  protected:
    Ticker* AddTicker(const char* name, bool sync, float period = 1.0f) {
        return GameObject::Create(name)->AddComponent<Ticker>([&](Ticker& t) {
            t.journal = &journal;
            t.syncWithOthers = sync;
            t.updatePeriod = period;
        });
    }
    // Frames of 0.1 s up to (about) the given game time.
    void RunTo(double time) {
        while (engine::Time::timeAsDouble() < time - 1e-9) world.RunFrame(0.1);
    }

    test::EngineWorld world;
    Journal journal;
};

TEST_F(SlowBehaviourTest, SyncedTickFallsOnTheNextWholePeriod) {
    RunTo(12.3);
    ASSERT_NEAR(engine::Time::timeAsDouble(), 12.3, 1e-6);
    Ticker* t = AddTicker("a", true);
    // The wait at enable is what is left of the current whole period: 13.0 - 12.3 = 0.7.
    EXPECT_NEAR(t->remaining(), 0.7, 1e-6);
    RunTo(12.9);
    EXPECT_EQ(t->ticks, 0);
    RunTo(13.0);
    ASSERT_EQ(journal.tickTimes.size(), 1u);
    EXPECT_NEAR(journal.tickTimes[0], 13.0, 1e-6);
    RunTo(14.0);
    ASSERT_EQ(journal.tickTimes.size(), 2u);
    EXPECT_NEAR(journal.tickTimes[1], 14.0, 1e-6);
}

TEST_F(SlowBehaviourTest, SyncedBehavioursOfOnePeriodTickTogether) {
    RunTo(0.3);
    Ticker* a = AddTicker("a", true, 2.0f);
    RunTo(1.1);
    Ticker* b = AddTicker("b", true, 2.0f);
    RunTo(2.0);
    EXPECT_EQ(a->ticks, 1);
    EXPECT_EQ(b->ticks, 1);
    // Added at 0.3 and 1.1, they wait 1.7 s and 0.9 s and meet at 2.0. Both ticks come before
    // either late tick.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a tick", "b tick", "a late", "b late"}));
}

TEST_F(SlowBehaviourTest, ALongFrameCatchesUpOneTickPerFrame) {
    Ticker* t = AddTicker("a", true);
    world.RunFrame(0.5);
    world.RunFrame(0.5);  // first tick at 1.0
    ASSERT_EQ(t->ticks, 1);
    // After the tick at 1.0 about one period is left. This frame takes it to -1.5, and one tick
    // adds 1.0, leaving -0.5, so another tick is still owed.
    world.RunFrame(2.5);
    EXPECT_EQ(t->ticks, 2);
    EXPECT_LE(t->remaining(), 0.0);
    // The owed tick runs here: -0.51 plus 1.0 leaves 0.49, and the next short frame has nothing to
    // catch up.
    world.RunFrame(0.01);
    EXPECT_EQ(t->ticks, 3);
    EXPECT_GT(t->remaining(), 0.0);
    world.RunFrame(0.01);
    EXPECT_EQ(t->ticks, 3);
    EXPECT_EQ(t->lateTicks, 3);
}

TEST_F(SlowBehaviourTest, UnsyncedTicksOnItsFirstFrameThenEveryPeriod) {
    RunTo(5.5);
    Ticker* t = AddTicker("a", false);
    world.RunFrame(0.25);
    EXPECT_EQ(t->ticks, 1);
    // These frames reach 6.25 s. The period runs from the enable at 5.5 s, not from the first tick
    // at 5.75 s, so the second tick falls at 6.5 s.
    world.App().RunFrames(2, 0.25);
    EXPECT_EQ(t->ticks, 1);
    world.RunFrame(0.25);  // one period after the enable
    EXPECT_EQ(t->ticks, 2);
}

TEST_F(SlowBehaviourTest, LateTickComesAfterEveryUpdateOfTheFrame) {
    AddTicker("a", false);
    GameObject::Create("p")->AddComponent<Plain>([&](Plain& p) { p.journal = &journal; });
    world.RunFrame(0.1);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a tick", "plain update", "a late"}));
}

}  // namespace
}  // namespace pev
