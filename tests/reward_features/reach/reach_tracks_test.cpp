// The star and level tracks: their tables as loaded (cache, default, remote), their steps
// and chests, and the win steps that pay them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/async/sync_context_util.h"
#include "foundation/player_data/consumable_names.h"
#include "platform/base/file_system.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/di/signal_bus_installer.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "reward_features/level_reach/level_reach_controller.h"
#include "reward_features/level_reach/tick_level_reach_reward.h"
#include "reward_features/star_reach/star_reach_controller.h"
#include "reward_features/star_reach/tick_star_reach_reward.h"
#include "startup/remote_data/fake_remote_config.h"
#include "startup/signals/analytics_signals.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using Json = nlohmann::json;

// One reward in the shape the tables store: an object whose item list is an array holding a single
// item.
Json Items(const std::string& name, int amount) {
    return {{"ConsumableItems", {{{"_name", name}, {"_amount", amount}, {"_maxCount", -1}}}}};
}

// A table of `listKey`/`stepsKey`: (threshold, range, coins of its one reward) per step.
Json Table(const char* listKey, const char* stepsKey, int version,
           const std::vector<std::vector<int>>& steps) {
    // Starts as an empty array, so a table without steps is written as [] and not as null.
    // Thresholds and steps are separate lists paired by index, which the loop keeps in line; each
    // entry of `steps` must hold three numbers, as the indexing is unchecked.
    Json thresholds = Json::array();
    Json list = Json::array();
    for (const auto& s : steps) {
        thresholds.push_back(s[0]);
        list.push_back({{"Range", s[1]}, {"Rewards", {Items("VirtualCurrency", s[2])}}});
    }
    return {{"_version", version}, {listKey, thresholds}, {stepsKey, list}};
}
// The star and level tables have one shape and differ only in these two keys.
Json StarTable(int version, const std::vector<std::vector<int>>& steps) {
    return Table("Stars", "StarReachSteps", version, steps);
}
Json LevelTable(int version, const std::vector<std::vector<int>>& steps) {
    return Table("Levels", "LevelReachSteps", version, steps);
}

// The tracks over a data folder, a default folder and a remote configuration of the test's.
class ReachTracksTest : public ::testing::Test {
  protected:
    // The assets directory is global to the process, so the old one is saved before the body
    // replaces it and is put back by the destructor; otherwise later tests would read from a
    // deleted folder.
    ReachTracksTest() : previousAssets_(engine::Resources::AssetsDirectory()) {
        SyncContextUtil::Initialize();
        engine::Resources::SetAssetsDirectory(assets.Path());
        container->Bind<IRemoteConfig>().FromInstance(remote);
        // The fetch counts as finished from the beginning. Start drops the task it gets without
        // waiting, and the tests read the table straight after.
        remote->fetchComplete = true;
        remote->fetchSuccessful = true;
    }
    ~ReachTracksTest() override { engine::Resources::SetAssetsDirectory(previousAssets_); }

    void WriteDefault(const std::string& name, const Json& doc) {
        // A failed ASSERT leaves only this helper, not the test that called it; the test is still
        // marked as failed.
        ASSERT_TRUE(File::WriteAllText(assets.File(name + ".json"), doc.dump()));
    }
    // Takes raw text and not Json, so a test can compare or plant the file's exact content. The
    // name is the bare cache name, such as "sr" or "lr", without an extension.
    void WriteCache(const std::string& name, const std::string& text) {
        ASSERT_TRUE(File::WriteAllText(data.File(name), text));
    }
    std::optional<std::string> Cache(const std::string& name) const {
        return File::ReadAllText(data.File(name));
    }
    template <class I>
    std::shared_ptr<I> Start() {
        // The caller gives the three names and the container supplies the rest, such as the remote
        // configuration bound in the constructor. Each call makes a new initializer that loads
        // again, so a test can change the files and call Start once more to see the effect.
        auto initializer = container->Instantiate<I>(
            PathData(I::kPersistentFileName, I::kRemoteConfigKey, I::kResourcesFilePath));
        (void)initializer->InitializeAsync();
        return initializer;
    }
    // Sets the count by adding the difference, which may be negative: going from 45 to 20 adds
    // -25. That lets one test reuse the same player for several tracks.
    void SetStars(int stars) {
        auto held = player->ConsumableData().Item(ConsumableNames::CollectablePoint1);
        const std::int64_t now = held ? held->Amount() : 0;
        player->ConsumableData().Add(
            ConsumableData{ConsumableItem(ConsumableNames::CollectablePoint1, stars - now, -1)});
    }
    std::shared_ptr<StarReachController> Stars(const Json& table, int levelStartStars) {
        WriteDefault("StarReach", table);
        // The order matters: the controller takes the player's count at construction as the level
        // start. A test that wants stars won during the level calls SetStars again after this
        // returns.
        SetStars(levelStartStars);
        return std::make_shared<StarReachController>(player, Start<StarReachInitializer>());
    }
    // Unlike the star track, nothing is fixed at construction here: the level is read from `core`
    // at each question, so tests set it afterwards.
    std::shared_ptr<LevelReachController> Levels(const Json& table) {
        WriteDefault("LevelReach", table);
        return std::make_shared<LevelReachController>(core, Start<LevelReachInitializer>());
    }

    test::EngineWorld world;
    test::TempDataFolder data;
    test::TempFolder assets;
    test::LogCapture log;
    std::shared_ptr<test::FakeRemoteConfig> remote = std::make_shared<test::FakeRemoteConfig>();
    std::shared_ptr<di::Container> container = di::Container::Create();
    // Shared by all tracks made in one test, so stars and payments carry over from one to the
    // next.
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();

  private:
    std::string previousAssets_;
};

using Progress = ReachProgress;

// At 45 the level has passed both 30 and 40, yet one chest is due, and the progress is 25 past the
// threshold with two ranges of 10 taken off, 5/10. The previous progress stays 7/10 whatever the
// end count.
TEST_F(ReachTracksTest, StarStepsCountFromTheirThresholdAndAChestIsDueOncePerLevel) {
    // T0 20, R0 10, S0 27: the level needs 3 stars for the chest, however many it passes.
    struct Case {
        int endStars;
        bool due;
        Progress progress;
    };
    for (const Case& c : {Case{27, false, {7, 10}}, Case{29, false, {9, 10}},
                          Case{30, true, {0, 10}}, Case{45, true, {5, 10}}}) {
        SCOPED_TRACE(c.endStars);
        // A new track for each case, as the level start is fixed when it is built; the call also
        // brings the shared player back to 27.
        auto track = Stars(StarTable(1, {{0, 5, 10}, {20, 10, 200}}), 27);
        SetStars(c.endStars);
        EXPECT_EQ(track->IsRewardAvailable(), c.due);
        EXPECT_EQ(track->GetProgress(), c.progress);
        EXPECT_EQ(track->GetPlayerPreviousProgress(), (Progress{7, 10}));
        EXPECT_TRUE(track->IsSystemAvailable());
    }
    // A count equal to a threshold belongs to it, at the start of its interval.
    auto onThreshold = Stars(StarTable(1, {{0, 5, 10}, {20, 10, 200}}), 20);
    // 20 would also fit the step that starts at 0; the later step wins.
    EXPECT_EQ(onThreshold->GetCurrentStepData().threshold, 20);
    EXPECT_EQ(onThreshold->GetProgress(), (Progress{0, 10}));
    EXPECT_TRUE(onThreshold->IsSystemAvailable());
    // Below the first threshold no step runs, and a track reached during the level pays no
    // chest in it.
    auto below = Stars(StarTable(1, {{10, 5, 10}}), 4);
    EXPECT_EQ(below->GetProgress(), (Progress{0, 0}));
    EXPECT_FALSE(below->IsSystemAvailable());
    // 16 is 6 past the threshold and so beyond its range of 5, but no step was running at the
    // level start, and no chest comes due.
    SetStars(16);
    EXPECT_TRUE(below->IsSystemAvailable());
    EXPECT_FALSE(below->IsRewardAvailable());
    EXPECT_EQ(below->GetCurrentReward().ConsumableItems.size(), 0u);
}

// A step begins after its threshold level and its progress runs from 1 to the range, never 0.
// Level 15 is therefore 5/5 with a chest, and 16 is 1/5. Level 30 is 20 past 10, a whole number of
// ranges, and still closes the first step; 31 opens the second at 1/10. Level 10 is in no step.
TEST_F(ReachTracksTest, LevelStepsPutAThresholdLevelInTheStepBefore) {
    auto track = Levels(LevelTable(1, {{10, 5, 100}, {30, 10, 300}}));
    struct Case {
        int level;
        Progress progress;
        bool due;
    };
    const Case cases[] = {{10, {0, 0}, false}, {11, {1, 5}, false}, {14, {4, 5}, false},
                          {15, {5, 5}, true},  {16, {1, 5}, false}, {30, {5, 5}, true},
                          {31, {1, 10}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        core->SetCurrentLevel(c.level);
        EXPECT_EQ(track->GetProgress(), c.progress);
        EXPECT_EQ(track->IsRewardAvailable(), c.due);
        // A range of 0 in the progress is how a track says that no step runs.
        EXPECT_EQ(track->IsSystemAvailable(), c.progress.second != 0);
    }
    // The level track shows only what its win step drew.
    EXPECT_TRUE(track->GetLastRewardForUI().ConsumableItems.empty());
    core->SetCurrentLevel(15);
    // This call makes the draw and the track keeps it, which is why the display shows 100
    // afterwards and nothing before. The star track differs: its display may draw by itself, as
    // the next test shows.
    const ConsumableData drawn = track->GetCurrentReward();
    ASSERT_EQ(drawn.ConsumableItems.size(), 1u);
    EXPECT_EQ(drawn.ConsumableItems[0]->Amount(), 100);
    EXPECT_EQ(track->GetLastRewardForUI().ConsumableItems[0]->Amount(), 100);
}

TEST_F(ReachTracksTest, TheStarDisplayDrawsOnceAndThreeCandidatesAreDrawnAmongTheFirstThree) {
    Json table = StarTable(1, {{0, 10, 0}});
    // Four candidates with amounts 1 to 4, so the amount tells which one was drawn.
    table["StarReachSteps"][0]["Rewards"] = {
        Items("VirtualCurrency", 1), Items("VirtualCurrency", 2), Items("VirtualCurrency", 3),
        Items("VirtualCurrency", 4)};
    std::set<std::int64_t> seen;
    // Fixed seeds make the run repeatable. Forty of them are enough for each of the first three to
    // turn up, and a single draw of the fourth would fail the set comparison below.
    for (int seed = 0; seed < 40; ++seed) {
        auto track = Stars(table, 5);
        // Must be set before the first look, because that look makes the draw and keeps it.
        track->SetRandomForTests(std::make_shared<RandomGenerator>(seed));
        const auto shown = track->GetLastRewardForUI().ConsumableItems.at(0)->Amount();
        EXPECT_EQ(track->GetLastRewardForUI().ConsumableItems.at(0)->Amount(), shown)
            << "a second look shows the same draw";
        seen.insert(shown);
    }
    EXPECT_EQ(seen, (std::set<std::int64_t>{1, 2, 3}));
}

TEST_F(ReachTracksTest, TheStarTableIsNeverReplacedRemotelyAndTheShopDocumentIsNoStarTable) {
    // A higher remote version is ignored and "sr" not written.
    WriteDefault("StarReach", StarTable(1, {{0, 10, 200}}));
    remote->values["StarReach"] = StarTable(9, {{0, 3, 999}}).dump();
    auto initializer = Start<StarReachInitializer>();
    EXPECT_EQ(initializer->CurrentData()->StarReachSteps.at(0).Range, 10);
    EXPECT_FALSE(Cache("sr").has_value());

    // The shop rewards' document in the shared "sr": the default table.
    WriteCache("sr", R"({"_version": 3, "ShopRewardsDataList": [], "DeepLinkLabel": "Default"})");
    initializer = Start<StarReachInitializer>();
    // An ASSERT, so the test stops here if the wrong table was loaded.
    ASSERT_EQ(initializer->CurrentData()->Stars, std::vector<std::int32_t>{0});
    EXPECT_EQ(initializer->CurrentData()->StarReachSteps.at(0).Range, 10);

    // A star table cached there is used.
    WriteCache("sr", StarTable(2, {{5, 7, 1}}).dump());
    initializer = Start<StarReachInitializer>();
    EXPECT_EQ(initializer->CurrentData()->Stars, std::vector<std::int32_t>{5});
}

TEST_F(ReachTracksTest, AHigherRemoteLevelTableIsAdoptedAndCached) {
    WriteDefault("LevelReach", LevelTable(1, {{10, 5, 100}}));
    // Kept as text because the cache must hold exactly what the remote configuration sent, not a
    // rewritten copy.
    const std::string text = LevelTable(4, {{20, 2, 50}}).dump();
    remote->values["LevelReach"] = text;
    auto initializer = Start<LevelReachInitializer>();
    EXPECT_EQ(initializer->CurrentData()->Levels, std::vector<std::int32_t>{20});
    // An absent file gives an empty optional, which never equals the text, so this also proves
    // that the file was written.
    EXPECT_EQ(Cache("lr"), text);
}

TEST_F(ReachTracksTest, AMalformedTableIsReadSafelyAndSaysSoOnce) {
    // Three defects in one table: a threshold without a step, a step with range 0 and a step
    // without rewards.
    Json table = LevelTable(1, {{10, 5, 100}, {20, 0, 100}, {30, 5, 100}});
    table["Levels"].push_back(40);                           // one threshold more than steps
    table["LevelReachSteps"][2]["Rewards"] = Json::array();  // a chest of nothing
    auto track = Levels(table);
    // Unequal lists: up to the shorter (40 has no step, so 45 still counts in 30's).
    core->SetCurrentLevel(45);
    EXPECT_EQ(track->GetProgress(), (Progress{5, 5}));
    // The empty step's chest pays nothing.
    EXPECT_TRUE(track->IsRewardAvailable());
    EXPECT_TRUE(track->GetCurrentReward().ConsumableItems.empty());
    // A range that is not positive is no step.
    core->SetCurrentLevel(25);
    EXPECT_EQ(track->GetProgress(), (Progress{0, 0}));
    EXPECT_FALSE(track->IsRewardAvailable());
    int lines = 0;
    // rfind from position 0 equals 0 only when the line starts with the prefix, so other lines in
    // the log are not counted.
    for (const auto& line : log.Messages()) lines += line.rfind("LevelReach | ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(lines, 3) << ::testing::PrintToString(log.Messages());
    // Asking again logs nothing more.
    (void)track->GetProgress();
    int again = 0;
    for (const auto& line : log.Messages()) again += line.rfind("LevelReach | ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(again, 3);
}

// ---- The win steps ----------------------------------------------------------------------

std::int64_t AmountIn(const ConsumableData& data, const char* name) {
    // A missing item reads as 0, the same as one held at 0; tests that need to know that nothing
    // was added also check that the item list is empty.
    auto item = data.Item(name);
    return item ? item->Amount() : 0;
}

// Adds what a win step works with: a bus, the ended level's data, the win's running total of
// rewards and a record of the currency events. The tracks come from the base fixture's helpers.
class ReachWinStepsTest : public ReachTracksTest {
  protected:
    ReachWinStepsTest() {
        di::SignalBusInstaller::Install(*container);
        // Signals are declared before Build, and the bus is resolved only after it.
        di::DeclareSignal<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>(*container);
        container->Build();
        bus = container->Resolve<di::SignalBus>();
        earned_ = bus->Subscribe<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>(
            [this](const IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency& e) {
                earned.push_back(e);
            });
        carrier->Data = std::make_shared<LevelEndDataVared3A>();
        // The ended level is 14. The payment note and the event carry this number, while the level
        // track counts with the current level in `core`, which the chest test sets to 15.
        carrier->Data->level = 14;
        carrier->Data->subLevel = 2;
        carrier->Data->revisionNumber = 6;
    }
    template <class T, class C>
    T* Step(std::shared_ptr<C> controller) {
        // Each call makes a fresh step on its own object. A replayed win therefore shares only the
        // player, the total, the carrier and whatever track is passed in. Both Construct and
        // Constructor have to be called before Tick runs.
        auto* tick = engine::GameObject::Create(T::kTypeName)->template AddComponent<T>();
        tick->Construct(player, rewards, bus, carrier);
        tick->Constructor(std::move(controller));
        return tick;
    }
    // No frame is run after the start, so this is true only if the step finishes at once without
    // holding up the win.
    static bool Run(TickBase* tick) { return tick->StartCoroutine(tick->Tick()).IsDone(); }
    // Compares whole lines, unlike the prefix count in the malformed table test.
    int Logged(const std::string& line) const {
        int count = 0;
        for (const auto& m : log.Messages()) count += m == line ? 1 : 0;
        return count;
    }

    std::shared_ptr<di::SignalBus> bus;
    std::shared_ptr<LevelEndCarrier> carrier = std::make_shared<LevelEndCarrier>();
    std::shared_ptr<ConsumableData> rewards = std::make_shared<ConsumableData>();
    std::vector<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency> earned;

  private:
    // Keeps the subscription for the fixture's life. Declared last, it is destroyed before
    // `earned`, which the handler writes to through `this`.
    Subscription earned_;
};

TEST_F(ReachWinStepsTest, ADueLevelChestIsPaidOnceWithItsNoteEventAndTotal) {
    auto track = Levels(LevelTable(1, {{10, 5, 100}}));
    // 15 is 5 past the threshold, a full range, so the chest of 100 is due.
    core->SetCurrentLevel(15);
    auto* step = Step<TickLevelReachReward>(track);
    EXPECT_TRUE(Run(step));
    EXPECT_EQ(AmountIn(player->ConsumableData(), ConsumableNames::VirtualCurrency), 100);
    EXPECT_EQ(AmountIn(*rewards, ConsumableNames::VirtualCurrency), 100);
    // The note is kept under the ended level and the step's type name, and it is what stops a
    // second payment for the same win.
    EXPECT_TRUE(player->PaidWin().Has(14, TickLevelReachReward::kTypeName));
    ASSERT_EQ(earned.size(), 1u);
    EXPECT_EQ(earned[0].Source, "LevelReach");
    EXPECT_EQ(earned[0].CurrentLevel, 14);
    EXPECT_EQ(earned[0].SubLevel, 2);
    EXPECT_EQ(earned[0].RevisionNumber, 6);
    EXPECT_EQ(Logged(TickLevelReachReward::kSuccessful), 1);
    EXPECT_EQ(track->WinOutcome(), ReachChestOutcome::Granted);

    // The same win replayed (its note present): nothing more, and only the base's line.
    log.Clear();
    EXPECT_TRUE(Run(Step<TickLevelReachReward>(track)));
    EXPECT_EQ(AmountIn(player->ConsumableData(), ConsumableNames::VirtualCurrency), 100);
    EXPECT_EQ(earned.size(), 1u);
    EXPECT_EQ(Logged(TickLevelReachReward::kSuccessful), 0);
    EXPECT_EQ(Logged(TickLevelReachReward::kFailed), 0);
    // The same track reported Granted after the first run; the outcome belongs to the latest run.
    EXPECT_EQ(track->WinOutcome(), ReachChestOutcome::AlreadyPaid);
}

TEST_F(ReachWinStepsTest, NotDueChangesNothingAndARefusedChestAddsNothing) {
    // T0 20, R0 10, S0 27: 29 stars pay nothing.
    auto track = Stars(StarTable(1, {{20, 10, 200}}), 27);
    // One star short: the chest comes at 30, a full range past the threshold.
    SetStars(29);
    EXPECT_TRUE(Run(Step<TickStarReachReward>(track)));
    EXPECT_EQ(AmountIn(player->ConsumableData(), ConsumableNames::VirtualCurrency), 0);
    EXPECT_TRUE(rewards->ConsumableItems.empty());
    EXPECT_TRUE(earned.empty());
    EXPECT_EQ(track->WinOutcome(), ReachChestOutcome::NotDue);
    // The sum is 0 only if neither line was logged: a chest that is not due is neither a success
    // nor a failure.
    EXPECT_EQ(Logged(TickStarReachReward::kSuccessful) + Logged(TickStarReachReward::kFailed), 0);

    // A chest that would take an amount below zero is refused.
    Json refused = StarTable(1, {{20, 10, 0}});
    // The player holds none of these, so taking 3 would leave -3.
    refused["StarReachSteps"][0]["Rewards"] = {Items("GPBooster1", -3)};
    // Builds a new track and brings the player back from 29 to 27, so the 30 below counts as
    // reached during this level.
    track = Stars(refused, 27);
    SetStars(30);
    // True even though the chest is refused: the win goes on to its next step.
    EXPECT_TRUE(Run(Step<TickStarReachReward>(track)));
    EXPECT_EQ(AmountIn(player->ConsumableData(), ConsumableNames::GPBooster1), 0);
    EXPECT_TRUE(rewards->ConsumableItems.empty());
    EXPECT_TRUE(earned.empty());
    EXPECT_EQ(Logged(TickStarReachReward::kFailed), 1);
    // No payment, no note: the win is not marked as paid for this step.
    EXPECT_FALSE(player->PaidWin().Has(14, TickStarReachReward::kTypeName));
    EXPECT_EQ(track->WinOutcome(), ReachChestOutcome::Refused);
}

TEST_F(ReachWinStepsTest, ADueStarChestGrowsTheTotalBesideTheLevelsStars) {
    // From 9 to 11 the count passes 10, the end of the first range, so the chest is due though the
    // level gave just 2 stars.
    auto track = Stars(StarTable(1, {{0, 10, 200}}), 9);
    // The total already holds the level's own 2 stars; the chest has to add its coins beside them
    // and leave that amount unchanged.
    rewards->Add(ConsumableData{ConsumableItem(ConsumableNames::CollectablePoint1, 2, -1)});
    SetStars(11);
    EXPECT_TRUE(Run(Step<TickStarReachReward>(track)));
    EXPECT_EQ(AmountIn(player->ConsumableData(), ConsumableNames::VirtualCurrency), 200);
    EXPECT_EQ(AmountIn(*rewards, ConsumableNames::VirtualCurrency), 200);
    EXPECT_EQ(AmountIn(*rewards, ConsumableNames::CollectablePoint1), 2);
    EXPECT_EQ(Logged(TickStarReachReward::kSuccessful), 1);
    ASSERT_EQ(earned.size(), 1u);
    EXPECT_EQ(earned[0].Source, "StarReach");
}

}  // namespace
}  // namespace pev
