/*
 * Checks what the undo and magnet jobs move, and when they report completion. The undo tests tap
 * items into the bar and use the run time to decide which have settled before the booster is
 * selected. The magnet tests mostly use a board of fake items with a seeded generator, where the
 * test itself fires the arrivals.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "boosters/bottom/magnet_job.h"
#include "bottom_booster_fixture.h"
#include "gameplay/board/item_holder.h"

namespace pev::bottomtest {
namespace {

TEST(UndoJobTest, TheRightMostSettledItemGoesBackNotTheOneInFlight) {
    BottomBoosterFixture f({{"GPBooster1", 2}});
    f.Tap('A');
    f.Tap('B');
    f.Run(0.6);
    // No run follows this tap, so C is still flying and shows as a lower-case letter, while A and
    // B had 0.6 s to settle.
    f.Tap('C');
    ASSERT_EQ(f.Bar(), "ABc----");
    f.undo->Select();
    EXPECT_EQ(f.uncollected, (std::vector<int>{1})) << "B, the right-most Full slot";
    f.Run(0.6);
    // B's slot does not stay empty: C closes up from the third slot to the second.
    EXPECT_EQ(f.Bar(), "AC-----");
    EXPECT_EQ(f.Sounds("UndoJobAnimationSound"), 1);
}

TEST(UndoJobTest, ABarWhoseOnlyItemFliesGivesNothing) {
    BottomBoosterFixture f({{"GPBooster1", 1}});
    f.Tap('A');
    f.undo->Select();
    EXPECT_TRUE(f.uncollected.empty());
    f.Run(0.6);
    EXPECT_EQ(f.Bar(), "A------");
    EXPECT_EQ(f.completed, 1) << "the job still completes";
}

TEST(UndoJobTest, AReturnedGoalItemCountsAgainAndIsRegisteredLast) {
    BottomBoosterFixture f({{"GPBooster1", 1}});
    StandardItem* first = f.Item('A', {0.0f, 1.0f, 0.0f});
    StandardItem* second = f.Item('A', {1.0f, 1.0f, 0.0f});
    StandardItem* tapped = f.Tap('A');
    f.Run(0.6);
    f.undo->Select();
    EXPECT_EQ(f.uncollected, (std::vector<int>{0}));
    f.Run(1.2);
    ASSERT_EQ(f.holder->GoalItems().size(), 1u);
    EXPECT_EQ(f.holder->GoalItems()[0].second,
              (std::vector<IGameplayItem*>{first, second, tapped}));
}

// A magnet job over fake items with a generator seeded per run.
struct MagnetBoard {
    // The factory builds its generator from the captured seed, so a given seed repeats the same
    // choice.
    explicit MagnetBoard(unsigned seed)
        : holder(std::make_shared<ItemHolder>(
              [seed] { return std::make_unique<RandomGenerator>(seed); })) {}
    // The holder gets raw pointers, while items keeps ownership.
    void Add(std::int32_t id, int count) {
        for (int i = 0; i < count; ++i) {
            items.push_back(std::make_unique<FakeItem>(id));
            holder->AddGoalItem(items.back().get());
        }
    }
    std::shared_ptr<ItemHolder> holder;
    std::vector<std::unique_ptr<FakeItem>> items;
};

TEST(MagnetJobTest, OnlyTheKindWithThreeFreeItemsIsTakenFirstThreeFirst) {
    BottomBoosterFixture f;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        MagnetBoard board(seed);
        // Kind 9 has only two items, so each seed must lead to kind 7, and of its five only
        // indexes 0 to 2 may move.
        board.Add(7, 5);
        board.Add(9, 2);
        auto job = f.loop.container->Instantiate<MagnetJob>(board.holder);
        int done = 0;
        job->DoJob([&] { ++done; });
        for (std::size_t i = 0; i < board.items.size(); ++i) {
            EXPECT_EQ(board.items[i]->movedTo.size(), i < 3 ? 1u : 0u) << "seed " << seed;
        }
        EXPECT_EQ(done, 0) << "completion comes with the arrivals";
        // The callback runs once per arriving item, not once per job, so three arrivals make 3.
        for (int i = 0; i < 3; ++i) board.items[i]->arrival();
        EXPECT_EQ(done, 3);
    }
}

TEST(MagnetJobTest, TwoEligibleKindsAreChosenAboutEvenly) {
    BottomBoosterFixture f;
    int first = 0;
    constexpr int kRuns = 200;
    for (unsigned seed = 1; seed <= kRuns; ++seed) {
        MagnetBoard board(seed);
        board.Add(7, 3);
        board.Add(9, 4);
        f.loop.container->Instantiate<MagnetJob>(board.holder)->DoJob([] {});
        // Item 0 belongs to kind 7, so its move shows that kind 7 was chosen over kind 9.
        first += !board.items[0]->movedTo.empty();
    }
    // The bounds are 70 and 130 of 200 runs, around an even split of 100.
    EXPECT_GT(first, kRuns * 35 / 100);
    EXPECT_LT(first, kRuns * 65 / 100);
}

TEST(MagnetJobTest, OnlyPairsCompleteAtOnceAndTheUnitStaysSpent) {
    BottomBoosterFixture f({{"GPBooster2", 1}});
    for (char kind : {'A', 'A', 'B', 'B'}) f.Item(kind);
    f.Run(0.1);
    f.magnet->Select();
    // Nothing flies, so completion must come inside Select; no run follows it.
    EXPECT_EQ(f.completed, 1);
    EXPECT_FALSE(f.magnet->IsRunning());
    EXPECT_EQ(f.Saved("GPBooster2"), 0);
    EXPECT_TRUE(f.collected.empty());
    EXPECT_EQ(f.holder->AllItems().size(), 4u);
    EXPECT_EQ(f.Sounds("MagnetJobAnimationSound"), 1);
}

}  // namespace
}  // namespace pev::bottomtest
