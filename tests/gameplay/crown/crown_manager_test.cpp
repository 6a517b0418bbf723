// The crown streak's stage rules over a real crown model and the signal bus: wins from the
// opening level, losses, quits, the cache branch and the saved change.
#include "gameplay/crown/crown_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "./crown_fixture.h"

namespace pev {
namespace {

// The base constructor has bound and built the container before this class's own members exist, so
// a test needing extra bindings cannot add them here.
class CrownManagerTest : public crowntest::CrownFixture {
  protected:
    CrownManagerTest() : CrownFixture({"g1", "g2", "g3", "g4"}) {
        bus = container->Resolve<di::SignalBus>();
        manager = container->Resolve<CrownManager>();
        // Both listeners are attached before a test acts, so `raised` and `writes` start from
        // nothing.
        changed = manager->OnStageChanged().Subscribe([this](int s) { raised.push_back(s); });
        saves = crown->OnChanged([this](CrownDataModel&, const CrownDataModel&) { ++writes; });
    }
    // Writes the model directly, past the manager's level check and clamping. OnStageChanged stays
    // quiet, so `raised` holds only what the manager itself did.
    void SetStage(int stage) { crown->UpdateModel(stage, 0); }

    std::shared_ptr<di::SignalBus> bus;
    std::shared_ptr<CrownManager> manager;
    Subscription changed;
    Subscription saves;
    std::vector<int> raised;
    int writes = 0;
};

TEST_F(CrownManagerTest, WinsFromTheOpeningLevelClimbToThreeAndStayThere) {
    std::vector<int> stages;
    // Level 15 is the first that counts. The wins give 1, 2 and 3; the fourth asks for 3 again,
    // which raises no event and leaves only the log line.
    for (int level : {15, 16, 17, 18}) {
        core->SetCurrentLevel(level);
        manager->TryIncreaseCrownStage();
        stages.push_back(crown->GetStage());
    }
    EXPECT_EQ(stages, (std::vector<int>{1, 2, 3, 3}));
    EXPECT_EQ(raised, (std::vector<int>{1, 2, 3})) << "the last win changed nothing";
    EXPECT_EQ(crown->GetChange(), 0);
    EXPECT_TRUE(log.ContainsExact(
        "Crown Manager | Trying to set crown stage to '3' but crown stage is already '3'!"));
    EXPECT_TRUE(log.ContainsExact("Crown Manager | Crown Stage is set to 2"));
}

TEST_F(CrownManagerTest, AWinBelowTheOpeningLevelLeavesTheStageAndTheFile) {
    // One level below the boundary. Zero writes means the win does not even store the same stage
    // again, unlike a reset at stage 0.
    core->SetCurrentLevel(14);
    manager->TryIncreaseCrownStage();
    EXPECT_EQ(crown->GetStage(), 0);
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(raised.empty());
}

TEST_F(CrownManagerTest, ALossResetsWithTheNegativeChangeOnAnyLevel) {
    // Level 3 is far below the opening level, yet the reset still applies: losses skip the level
    // check that wins go through.
    core->SetCurrentLevel(3);
    SetStage(2);
    manager->ResetCrownStage();
    EXPECT_EQ(crown->GetStage(), 0);
    // The change is the new stage minus the old one: 0 - 2 = -2.
    EXPECT_EQ(crown->GetChange(), -2);
    EXPECT_EQ(raised, (std::vector<int>{0}));
    // Again at 0: rewritten with no change, nothing raised.
    const int before = writes;
    manager->ResetCrownStage();
    // Compared with a snapshot, because earlier model updates in this test are counted in `writes`
    // too.
    EXPECT_EQ(writes, before + 1);
    EXPECT_EQ(raised.size(), 1u);
}

TEST_F(CrownManagerTest, QuitSignalsResetOnlyUnwonLevels) {
    struct Case {
        std::string what;
        bool level;  // SignalLevelQuit, else SignalGameQuit
        bool firstInput;
        bool won;
        int expected;
    };
    // A won level keeps its stage on either signal. An unwon one is reset by a level quit even
    // before the first input, but by a game quit only after it.
    for (const Case& c : {Case{"level quit before a move", true, false, false, 0},
                          Case{"level quit after a win", true, true, true, 2},
                          Case{"game quit after a move", false, true, false, 0},
                          Case{"game quit before a move", false, false, false, 2},
                          Case{"game quit after a win", false, true, true, 2}}) {
        // Set anew for each case, since a case that resets would leave 0 behind for the next.
        SetStage(2);
        if (c.level) {
            bus->Fire(SignalLevelQuit{c.firstInput, c.won});
        } else {
            bus->Fire(SignalGameQuit{c.firstInput, c.won, false});
        }
        EXPECT_EQ(crown->GetStage(), c.expected) << c.what;
    }
    // Disposed, the manager no longer hears them.
    manager->Dispose();
    SetStage(2);
    // The same signal as the first case, which took the stage from 2 to 0.
    bus->Fire(SignalLevelQuit{false, false});
    EXPECT_EQ(crown->GetStage(), 2);
}

TEST_F(CrownManagerTest, StagesAreClampedAndTheTestPanelSetWaitsForTheOpeningLevel) {
    core->SetCurrentLevel(15);
    // SetCrownStage clamps to 0..3: 7 becomes 3 and -4 becomes 0.
    manager->SetCrownStage(7);
    EXPECT_EQ(crown->GetStage(), 3);
    manager->SetCrownStage(-4);
    EXPECT_EQ(crown->GetStage(), 0);
    core->SetCurrentLevel(10);
    // The stage is still 0 from the clamped -4, so 0 here means that level 10 blocked the set.
    manager->TrySetCrownStage(2);
    EXPECT_EQ(crown->GetStage(), 0);
    core->SetCurrentLevel(20);
    manager->TrySetCrownStage(2);
    EXPECT_EQ(crown->GetStage(), 2);
}

TEST_F(CrownManagerTest, TheCacheCarriesTheStageThroughALevelAndGiftsFollowTheStage) {
    core->SetCurrentLevel(20);
    SetStage(1);
    // Stage 1 yields the first two of the four goal items.
    EXPECT_EQ(manager->GetBallsToBeSpawned(), (std::vector<std::string>{"g1", "g2"}));
    // Moves the stage into the cache and leaves 0 in the model while the level is played.
    manager->OnCrownSpawnFinished();
    EXPECT_EQ(manager->CachedCrownStage(), 1);
    EXPECT_EQ(crown->GetStage(), 0);
    EXPECT_TRUE(log.ContainsExact("Crown cached 1"));
    // The win counts from the cached 1, giving 2; counting from the model's 0 would give 1. The
    // cache is then emptied.
    manager->TryIncreaseCrownStage();
    EXPECT_EQ(crown->GetStage(), 2);
    EXPECT_EQ(manager->CachedCrownStage(), 0);
    EXPECT_TRUE(log.ContainsExact("Crown set from cache"));
    SetStage(3);
    // A list shorter than stage 3 could use is handed out whole, without reading past its end.
    manager->SetCrownRewards({"only"});
    EXPECT_EQ(manager->GetBallsToBeSpawned(), (std::vector<std::string>{"only"}));
}

}  // namespace
}  // namespace pev
