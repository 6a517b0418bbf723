// The win chain's steps over plain models and fakes of the later subsystems: the star table,
// the grants into the accumulator, the progress steps, the crown and the reports.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../fake_tick_services.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/crown_data_model.h"
#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_names.h"
#include "gameplay/crown/crown_manager.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/di/signal_bus_installer.h"
#include "platform/engine/game_object.h"
#include "platform/engine/preferences.h"
#include "startup/signals/analytics_signals.h"
#include "startup/signals/gameplay_signals.h"
#include "startup/signals/level_signals.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "support/temp_folder.h"
#include "ticks/win/win_result_ticks.h"
#include "ticks/win/win_screen_ticks.h"

namespace pev {
namespace {

using namespace tickstest;

// An item that is not in the list reads as 0, the same as an entry with amount 0. A test that must
// tell the two apart looks at ConsumableItems itself.
std::int64_t AmountOf(const ConsumableData& data, const char* name) {
    auto item = data.Item(name);
    return item ? item->Amount() : 0;
}

// Shared ground for the win steps: one carrier with one record, one player, one accumulator and
// one bus. The steps keep pointers to these, so a test changes a value between two runs and the
// next run sees it.
class WinChainTicksTest : public ::testing::Test {
  protected:
    // The order matters: the signals are declared while the container is still being set up, Build
    // closes that phase, and only then is the bus resolved. The carrier needs its record here too,
    // because Record() dereferences it without a check.
    WinChainTicksTest() {
        di::SignalBusInstaller::Install(*container);
        di::DeclareSignal<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>(*container);
        di::DeclareSignal<IGameWinEvent::GameWinEvent>(*container);
        di::DeclareSignal<IGameplayEvents::OnGameWin>(*container);
        di::DeclareSignal<ISendLevelDesignEvents::SendLevelDesignWinEvents>(*container);
        di::DeclareSignal<SignalLevelQuit>(*container);
        di::DeclareSignal<SignalGameQuit>(*container);
        container->Build();
        bus = container->Resolve<di::SignalBus>();
        carrier->Data = std::make_shared<LevelEndDataVared3A>();
    }
    LevelEndDataVared3A& Record() { return *carrier->Data; }

    // Makes a new step on every call but hands it the same player, accumulator, bus and carrier.
    // Calling it twice for one type therefore plays a replayed win: whatever stops a second
    // payment must live in the shared data, not in the step.
    template <class T>
    T* Grant() {
        auto* tick = MakeTick<T>("grant");
        tick->Construct(player, rewards, bus, carrier);
        return tick;
    }

    // Declared first, so it is built before the other fields and destroyed after them.
    test::EngineWorld world;
    test::LogCapture log;
    std::shared_ptr<di::Container> container = di::Container::Create();
    // Null until the constructor body resolves it from the built container.
    std::shared_ptr<di::SignalBus> bus;
    std::shared_ptr<LevelEndCarrier> carrier = std::make_shared<LevelEndCarrier>();
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    // Holds what this win alone has granted, while player holds the running totals. The grant
    // steps write to both.
    std::shared_ptr<ConsumableData> rewards = std::make_shared<ConsumableData>();
};

TEST_F(WinChainTicksTest, StarsComeFromTheThirdOfTheTimeLimitTheTimeLeftReached) {
    struct Case {
        float limit, left;
        std::int32_t stars;
    };
    // The third is a whole number and stars are one plus the full thirds left, held between 1 and
    // 3. With limit 120 the third is 40, so 80 gives 3 and 79.9 gives 2. With limit 100 it is 33,
    // so 33 gives 2 and 32.9 gives 1, while 99.5 would reach 4 and is cut to 3.
    const Case cases[] = {
        {120, 79.9f, 2},
        {120, 80, 3},
        {120, 0, 1},
        {120, 150, 3},
        {120, 40, 2},
        {100, 99.5f, 3},
        {100, 33, 2},
        {100, 32.9f, 1},
        {120, -5, 1},
        // A limit under 3 s has a third of 0: no division, every star.
        {2, 1, 3},
        {0, 0, 3},
    };
    // One step serves all cases, so it must read the record again on every run and keep nothing
    // from the run before.
    auto* tick = MakeTick<TickPrepareLevelEndData>("stars");
    tick->Construct(carrier);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "limit " << c.limit << " left " << c.left);
        Record().MaxLevelTime = c.limit;
        Record().LevelTime = c.left;
        // No case expects -1, so a run that writes nothing fails here instead of passing on the
        // stars left by the previous case.
        Record().LevelStar = -1;
        EXPECT_TRUE(RunTick(tick).IsDone());
        EXPECT_EQ(Record().LevelStar, c.stars);
    }
}

TEST_F(WinChainTicksTest, TwoStarsGrantAStarAndTwoPointsWithOneEarnReport) {
    Record().LevelStar = 2;
    Record().level = 7;
    Record().revisionNumber = 4;
    Record().subLevel = 1;
    // The signals are copied into the list, so their contents can be checked after both grants
    // have run.
    std::vector<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency> earned;
    auto sub = bus->Subscribe<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>(
        [&](const IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency& e) { earned.push_back(e); });
    auto carrierOfRewards = std::make_shared<GameWinRewardsCarrier>();
    auto* point = MakeTick<TickSetGameWinRewards>("carrier");
    point->Construct(carrierOfRewards, rewards);

    EXPECT_TRUE(RunTick(point).IsDone());  // before the grants: the carrier sees them anyway
    EXPECT_TRUE(RunTick(Grant<TickGiveMetaCurrency>()).IsDone());
    EXPECT_TRUE(RunTick(Grant<TickGiveCollectablePoints>()).IsDone());

    EXPECT_EQ(AmountOf(*rewards, ConsumableNames::MetaCurrency), 1);
    EXPECT_EQ(AmountOf(*rewards, ConsumableNames::CollectablePoint1), 2);
    // This compares pointers. The carrier holds the accumulator itself and not a copy, which is
    // why it can be filled before the grants and still show them.
    EXPECT_EQ(carrierOfRewards->Data, rewards);
    // The player started with nothing, so its totals equal the accumulator: one star whatever the
    // star count, and one point for each of the two stars.
    EXPECT_EQ(AmountOf(player->ConsumableData(), ConsumableNames::MetaCurrency), 1);
    EXPECT_EQ(AmountOf(player->ConsumableData(), ConsumableNames::CollectablePoint1), 2);
    ASSERT_EQ(earned.size(), 1u);
    EXPECT_EQ(earned[0].Source, "level_win");
    EXPECT_EQ(AmountOf(earned[0].ConsumableData, ConsumableNames::MetaCurrency), 1);
    // Only the star step reports, and its report holds the star alone, although the accumulator
    // ends up with the points as well.
    EXPECT_EQ(earned[0].ConsumableData.ConsumableItems.size(), 1u);
    EXPECT_EQ(earned[0].CurrentLevel, 7);
    EXPECT_EQ(earned[0].RevisionNumber, 4);
    EXPECT_EQ(earned[0].SubLevel, 1);
}

TEST_F(WinChainTicksTest, ARefusedGrantAddsNothingAnywhere) {
    // A change set that would leave a negative amount is refused by the transaction.
    Record().LevelStar = -2;
    // The step still ends as done when its grant is refused, so a refusal does not hold up the
    // chain. Here -2 stars would take the points from 0 to -2.
    EXPECT_TRUE(RunTick(Grant<TickGiveCollectablePoints>()).IsDone());
    // Checks the list and not the amount, because AmountOf would also give 0 for an entry that was
    // added with nothing in it.
    EXPECT_TRUE(rewards->ConsumableItems.empty());
    EXPECT_EQ(AmountOf(player->ConsumableData(), ConsumableNames::CollectablePoint1), 0);
}

// A kill between the grants and the level advance (another file) leaves the win paid and the
// level unchanged; the replayed win must pay nothing twice, and the advance frees the next one.
TEST_F(WinChainTicksTest, AWinReplayedBeforeItsLevelAdvancePaysNothingTwice) {
    // The reached level and the level in the record are both 5. The note of what was paid is kept
    // by level, so the two have to agree for the advance to end the win that was paid.
    auto core = std::make_shared<CoreDataModel>();
    core->SetCurrentLevel(5);
    Record().level = 5;
    Record().LevelStar = 3;
    int earnReports = 0;
    auto sub = bus->Subscribe<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>(
        [&](const IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency&) { ++earnReports; });
    int writes = 0;
    // Listens to the player's list and not to the accumulator. The checks run inside the event, so
    // they fail if a grant raises its change before it has written the note.
    auto listSub =
        player->ConsumableData().OnChanged([&](ConsumableData& data, const ConsumableData&) {
            ++writes;
            // What a save made at this event would write: the note travels with the grant.
            EXPECT_TRUE(player->PaidWin()._level == 5);
            EXPECT_GT(AmountOf(data, ConsumableNames::MetaCurrency), 0);
        });

    EXPECT_TRUE(RunTick(Grant<TickGiveMetaCurrency>()).IsDone());
    // Killed here: the star is on disk with its note, the collectable grant never ran.
    EXPECT_TRUE(player->PaidWin().Has(5, "TickGiveMetaCurrency"));
    EXPECT_FALSE(player->PaidWin().Has(5, "TickGiveCollectablePoints"));

    // The replay of level 5.
    for (int replay = 0; replay < 2; ++replay) {
        // The star is already noted, so both rounds skip it. The points are not, so the first
        // round grants them and the second skips them.
        EXPECT_TRUE(RunTick(Grant<TickGiveMetaCurrency>()).IsDone());
        EXPECT_TRUE(RunTick(Grant<TickGiveCollectablePoints>()).IsDone());
    }
    // Three runs of the star step gave one star, and two runs of the points step gave 3 points,
    // one for each star of a single win.
    EXPECT_EQ(AmountOf(player->ConsumableData(), ConsumableNames::MetaCurrency), 1);
    EXPECT_EQ(AmountOf(player->ConsumableData(), ConsumableNames::CollectablePoint1), 3);
    // A skipped grant must not be reported either, or the replay would count the same star twice
    // in the analytics.
    EXPECT_EQ(earnReports, 1);
    // One change for the star and one for the points; the skipped runs raise none.
    EXPECT_EQ(writes, 2);
    EXPECT_TRUE(
        log.Contains("Win already paid, not granted again: TickGiveMetaCurrency of level 5"));

    auto* next = MakeTick<TickIncreaseReachedLevel>("next");
    next->Construct(core, player);
    EXPECT_TRUE(RunTick(next).IsDone());
    EXPECT_EQ(core->CurrentLevel(), 6);
    // The advance from 5 to 6 also empties the note. If it stayed, a later win of level 5 would be
    // taken for a replay and go unpaid.
    EXPECT_EQ(player->PaidWin(), PaidWinRecord{});

    // The same level won again later (a tester loads it) is paid again.
    EXPECT_TRUE(RunTick(Grant<TickGiveMetaCurrency>()).IsDone());
    // The record still says level 5, but the note is gone, so the star total goes from 1 to 2.
    EXPECT_EQ(AmountOf(player->ConsumableData(), ConsumableNames::MetaCurrency), 2);
}

TEST_F(WinChainTicksTest, TheNoteOfAPaidWinIsSavedAndAnOldSaveHasNone) {
    player->NotePaidWinGrant(4, "TickGiveMetaCurrency");
    player->NotePaidWinGrant(4, "TickGiveCollectablePoints");
    // Noting the same step again adds no second entry: the list read back below has two names, in
    // the order they were first noted.
    player->NotePaidWinGrant(4, "TickGiveMetaCurrency");
    PlayerData back;
    // Reads into a fresh object, so the values checked next can only have come through the saved
    // text.
    ASSERT_TRUE(json::DeserializeInto(json::Serialize(*player), back));
    EXPECT_EQ(back.PaidWin()._level, 4);
    EXPECT_EQ(back.PaidWin()._grants,
              (std::vector<std::string>{"TickGiveMetaCurrency", "TickGiveCollectablePoints"}));
    // A note of another level replaces this one.
    player->NotePaidWinGrant(5, "TickGiveCollectablePoints");
    EXPECT_FALSE(player->PaidWin().Has(4, "TickGiveMetaCurrency"));
    EXPECT_TRUE(player->PaidWin().Has(5, "TickGiveCollectablePoints"));

    // A save written without the note must still load, and must come out as an empty record, which
    // means that nothing has been paid.
    PlayerData old;
    ASSERT_TRUE(json::DeserializeInto(
        R"({"_consumableData": {"ConsumableItems": []}, "_itemVersion": 2})", old));
    EXPECT_EQ(old.PaidWin(), PaidWinRecord{});
}

TEST_F(WinChainTicksTest, ARefusedGrantLeavesNoNoteBehind) {
    Record().level = 3;
    Record().LevelStar = -2;
    EXPECT_TRUE(RunTick(Grant<TickGiveCollectablePoints>()).IsDone());
    // A note left by a refused grant would make the replay skip the step as paid, and the player
    // would never get the reward.
    EXPECT_EQ(player->PaidWin(), PaidWinRecord{});
}

// The count starts at 4 so that a reset to 0 shows, and sets counts the writes so that an
// untouched count differs from one written back with the same value.
struct FakePlayOn : IPlayOnCommonState {
    bool freeTaken = false;
    int count = 4;
    int sets = 0;
    bool HasPlayerGetFreePlayOn() const override { return freeTaken; }
    int GameFailCount() const override { return count; }
    void SetGameFailCount(int value) override {
        count = value;
        ++sets;
    }
};

// Keeps the levels in the order they were recorded, so a double record shows up as a second entry.
struct FakeResults : ILevelResultRecorder {
    std::vector<int> wins, loses;
    void RecordWin(int level) override { wins.push_back(level); }
    void RecordLose(int level) override { loses.push_back(level); }
};

// Stores all four arguments of a call, so a test can check the flags as well as the amount.
struct FakeLives : ILifeAdder {
    struct Call {
        std::int64_t amount;
        bool updateUI;
        std::string source;
        bool earnEvent;
    };
    std::vector<Call> calls;
    void AddLife(std::int64_t amount, bool updateUI, const std::string& source,
                 bool triggerEarnEvent) override {
        calls.push_back({amount, updateUI, source, triggerEarnEvent});
    }
};

// Four steps share one core model. The result step is given no carrier and takes the won level
// from the core, so it has to run before the step that raises that level.
TEST_F(WinChainTicksTest, ProgressStepsRecordTheWonLevelThenMoveOn) {
    auto core = std::make_shared<CoreDataModel>();
    core->SetCurrentLevel(9);
    core->SetLevelFailCount(3);
    auto results = std::make_shared<FakeResults>();
    auto lives = std::make_shared<FakeLives>();
    auto* record = MakeTick<TickOnGameWinLevelResultSet>("result");
    record->Construct(results, core, player);
    auto* resetLevel = MakeTick<TickResetLevelFailCount>("levelFails");
    resetLevel->Construct(core);
    auto* life = MakeTick<TickIncreaseLife>("life");
    life->Construct(lives);
    auto* next = MakeTick<TickIncreaseReachedLevel>("next");
    next->Construct(core, player);

    // The order of this list is the order of the run. With next in front, the result would be
    // recorded for level 10 instead of 9.
    for (TickBase* tick : std::vector<TickBase*>{record, resetLevel, life, next})
        EXPECT_TRUE(RunTick(tick).IsDone());

    EXPECT_EQ(results->wins, std::vector<int>{9});
    EXPECT_TRUE(results->loses.empty());
    EXPECT_EQ(core->LevelFailCount(), 0);
    EXPECT_EQ(core->CurrentLevel(), 10);
    ASSERT_EQ(lives->calls.size(), 1u);
    EXPECT_EQ(lives->calls[0].amount, 1);
    // The life is added quietly: the call asks for no update of the display and for no earn event.
    EXPECT_FALSE(lives->calls[0].updateUI);
    EXPECT_EQ(lives->calls[0].source, "");
    EXPECT_FALSE(lives->calls[0].earnEvent);
}

// A kill after the result was saved and before the level advance replays the win: the paid-win
// note holds the result too, and the note is raised as a change so it is saved with it.
TEST_F(WinChainTicksTest, AReplayedWinRecordsItsResultOnce) {
    auto core = std::make_shared<CoreDataModel>();
    core->SetCurrentLevel(9);
    auto results = std::make_shared<FakeResults>();
    int playerChanges = 0;
    // Listens to the player as a whole. This step grants no item, so the one change it can cause
    // here is the note it writes.
    auto changed = player->OnChanged([&](PlayerData&, const PlayerData&) { ++playerChanges; });
    auto* record = MakeTick<TickOnGameWinLevelResultSet>("result");
    record->Construct(results, core, player);

    EXPECT_TRUE(RunTick(record).IsDone());
    EXPECT_TRUE(RunTick(record).IsDone());  // the replay
    EXPECT_EQ(results->wins, std::vector<int>{9});
    // The first run writes the note and raises the change; the replay finds the note and raises
    // nothing.
    EXPECT_EQ(playerChanges, 1);
    // The result shares the note with the grants under a step name of its own, so clearing the
    // note at the advance frees all of them together.
    EXPECT_TRUE(player->PaidWin().Has(9, TickOnGameWinLevelResultSet::kResultStep));

    // After the advance the next level's win is recorded.
    auto* next = MakeTick<TickIncreaseReachedLevel>("next");
    next->Construct(core, player);
    EXPECT_TRUE(RunTick(next).IsDone());
    // The same step object runs a third time. The core is now at 10 and the note was cleared, so
    // this counts as a new win and not as a replay.
    EXPECT_TRUE(RunTick(record).IsDone());
    EXPECT_EQ(results->wins, (std::vector<int>{9, 10}));
}

// The step looks at the free play-on flag each time it runs: while the flag is false it leaves the
// count alone, and once it is true it sets the count to 0.
TEST_F(WinChainTicksTest, TheGameFailCountStaysUntilTheFreePlayOnWasHad) {
    auto playOn = std::make_shared<FakePlayOn>();
    auto* tick = MakeTick<TickResetFailCount>("fails");
    tick->Construct(playOn);
    EXPECT_TRUE(RunTick(tick).IsDone());
    EXPECT_EQ(playOn->count, 4);
    // A count of 4 alone would also fit a step that wrote 4 back, so the number of writes is
    // checked too.
    EXPECT_EQ(playOn->sets, 0);
    playOn->freeTaken = true;
    EXPECT_TRUE(RunTick(tick).IsDone());
    EXPECT_EQ(playOn->count, 0);
}

// Adds a crown at stage 1 and a core model at level 1. A test sets the level it wants and then
// calls Prepare, which makes the manager and the step; both pointers are null before that.
class CrownTickTest : public WinChainTicksTest {
  protected:
    CrownTickTest() {
        crown->UpdateModel(1, 0);
        core->SetCurrentLevel(level);
    }
    // Builds a child container around the models of this fixture, so the manager, the step and the
    // test all work on the same crown and core. The container is kept in scopes and lives as long
    // as the fixture.
    void Prepare() {
        auto scope = di::Container::Create(container);
        scope->Bind<CoreDataModel>().FromInstance(core);
        scope->Bind<CrownDataModel>().FromInstance(crown);
        scope->Bind<CrownManager>().AsSingle().WithArguments(std::vector<std::string>{});
        scope->Build();
        manager = scope->Resolve<CrownManager>();
        scopes.push_back(scope);
        tick = MakeTick<TickIncreaseCrownStage>("crown");
        tick->Construct(carrier, crown, manager);
    }
    int level = 1;
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<CrownDataModel> crown = std::make_shared<CrownDataModel>();
    std::shared_ptr<CrownManager> manager;
    std::vector<std::shared_ptr<di::Container>> scopes;
    TickIncreaseCrownStage* tick = nullptr;
};

TEST_F(CrownTickTest, BelowTheOpeningLevelOnlyTheStageBeforeIsWrittenAndNoHandlerStays) {
    Prepare();
    // The value -7 is a marker: finding it again after the run proves that the step did not write
    // the new stage at all.
    Record().newCrownStage = -7;
    EXPECT_TRUE(RunTick(tick).IsDone());
    EXPECT_EQ(Record().previousCrownStage, 1);
    // Level 1 is below the opening level, so the stage before the win (1) is recorded and the new
    // stage is left as it was.
    EXPECT_EQ(Record().newCrownStage, -7);
    // A later change of stage no longer reaches the record.
    manager->SetCrownStage(3);
    EXPECT_EQ(Record().newCrownStage, -7);
}

TEST_F(CrownTickTest, FromTheOpeningLevelTheNewStageIsWrittenOnce) {
    core->SetCurrentLevel(30);
    Prepare();
    EXPECT_TRUE(RunTick(tick).IsDone());
    EXPECT_EQ(Record().previousCrownStage, 1);
    EXPECT_EQ(Record().newCrownStage, 2);
    // Changes the stage after the step has ended. The record keeps its 2, so the step no longer
    // listens once it is done; otherwise any later change would overwrite the result of this win.
    manager->SetCrownStage(0);
    EXPECT_EQ(Record().newCrownStage, 2);
}

struct FakeDailyData : IDailyEventGameplayData {
    int handed = 0;
    std::int32_t EventItemCollectCount() const override { return 0; }
    void SetDailyEventData() override { ++handed; }
};

// Writes the name of each saving or resetting call into one list, so a test can check their order
// as well as their number.
struct FakeDailyController : IDailyEventController {
    std::vector<std::string> calls;
    bool IsEventAvailable() const override { return true; }
    void ResetTempProgress() override { calls.push_back("reset"); }
    void SaveTempProgress() override { calls.push_back("temp"); }
    void SaveData() override { calls.push_back("save"); }
};

// A null controller means that no event is running. The pointer does not own its target; the test
// keeps the controller alive.
struct FakeDailyManager : IDailyEventManager {
    FakeDailyController* controller = nullptr;
    IDailyEventController* Controller() override { return controller; }
};

TEST_F(WinChainTicksTest, TheDailyEventGetsTheLevelsItemsThenSavesTheirProgress) {
    auto* stage = MakeTick<TickDailyEventIncreaseStage>("daily");
    // The empty argument stands for having no provider. The step must then finish without a call,
    // since the chain has to go on when there is no daily event.
    stage->Constructor({});
    EXPECT_TRUE(RunTick(stage).IsDone()) << "no provider: nothing to hand";
    auto data = std::make_shared<FakeDailyData>();
    stage->Constructor(std::shared_ptr<IDailyEventGameplayData>(data));
    EXPECT_TRUE(RunTick(stage).IsDone());
    EXPECT_EQ(data->handed, 1);

    auto manager = std::make_shared<FakeDailyManager>();
    auto* save = MakeTick<TickDailyEventSaveData>("save");
    save->_dailyEventManager = manager;
    EXPECT_TRUE(RunTick(save).IsDone()) << "no running event";
    FakeDailyController controller;
    manager->controller = &controller;
    EXPECT_TRUE(RunTick(save).IsDone());
    // The temporary progress is saved before the data, and nothing resets it on the way.
    EXPECT_EQ(controller.calls, (std::vector<std::string>{"temp", "save"}));
}

TEST_F(WinChainTicksTest, TheWinEventCarriesTheLevelCodeAndTheLogFollowsTheGameplaySignal) {
    Record().level = 12;
    Record().revisionNumber = 3;
    Record().remainingMove = 5;
    std::vector<IGameWinEvent::GameWinEvent> heard;
    int wins = 0;
    SubscriptionBag subs;
    subs += bus->Subscribe<IGameWinEvent::GameWinEvent>(
        [&](const IGameWinEvent::GameWinEvent& e) { heard.push_back(e); });
    subs += bus->Subscribe<IGameplayEvents::OnGameWin>([&] {
        ++wins;
        // This runs while the signal is being fired, so it fails if the step writes its log line
        // first.
        EXPECT_FALSE(log.Contains(TickLogGameWin::kLog)) << "the signal comes first";
    });
    auto* trigger = MakeTick<TickTriggerGameWinEvent>("event");
    trigger->_signalBus = bus;
    trigger->levelEndData = carrier;
    auto* logWin = MakeTick<TickLogGameWin>("log");
    logWin->_signalBus = bus;

    EXPECT_TRUE(RunTick(trigger).IsDone());
    EXPECT_TRUE(RunTick(logWin).IsDone());
    ASSERT_EQ(heard.size(), 1u);
    // The code is the level and the revision joined by a dot: 12 and 3 give 12.3.
    EXPECT_EQ(heard[0].LevelCode, "12.3");
    EXPECT_EQ(heard[0].remainigMove, 5);
    EXPECT_EQ(heard[0].currentLevel, 12);
    // Also proves that the handler ran; without a call, the check of the order inside it would
    // never have been made.
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(log.Contains(TickLogGameWin::kLog));
}

class RecordingAttribution : public IAttributionAnalyticsEvent {
  public:
    void SendEvent(const EventData& eventData) override { sent.push_back(eventData.Token()); }
    const EventTokenCollection& TokenCollection() const override { return tokens; }
    EventTokenCollection tokens;
    std::vector<std::string> sent;
};

TEST_F(WinChainTicksTest, ALevelTokenGoesOutWhenTheWonCountMatchesOrForATestUser) {
    test::TempDataFolder data;
    // A token goes out if the level has one and either the won count equals the level or the user
    // is a test user. Counting the win itself, 9 becomes 10 and matches level 10, while 3 becomes
    // 4 and does not. In the last case 10 becomes 11 and matches, but level 11 has no token.
    struct Case {
        const char* name;
        int level;
        bool testUser;
        int wonBefore;  // the sender under the win signal adds one
        bool sent;
    };
    const Case cases[] = {
        {"levels 1 to 9 won, now 10", 10, false, 9, true},
        {"progress restored from elsewhere", 10, false, 3, false},
        {"a test user whatever the count", 10, true, 3, true},
        {"a level without a token", 11, true, 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, because the stored count would otherwise carry over from the
        // case before.
        engine::Preferences::SetInt(TickSendGameWinEvent::kWonLevelsKey, c.wonBefore);
        // Plays the sender that counts the win when the signal arrives. The count compared with
        // the level must include this win, or the first case would compare 9 with 10 and send
        // nothing.
        auto sender = bus->Subscribe<ISendLevelDesignEvents::SendLevelDesignWinEvents>([] {
            const char* key = TickSendGameWinEvent::kWonLevelsKey;
            engine::Preferences::SetInt(key, engine::Preferences::GetInt(key, 0) + 1);
        });
        auto core = std::make_shared<CoreDataModel>();
        core->SetCurrentLevel(c.level);
        core->SetIsTestUser(c.testUser);
        auto attribution = std::make_shared<RecordingAttribution>();
        attribution->tokens.LevelTokens[10] = "lvl10x";
        auto* tick = MakeTick<TickSendGameWinEvent>("send");
        tick->_signalBus = bus;
        tick->_attribution = attribution;
        tick->_coreDataModel = core;
        EXPECT_TRUE(RunTick(tick).IsDone());
        EXPECT_EQ(attribution->sent,
                  c.sent ? std::vector<std::string>{"lvl10x"} : std::vector<std::string>{});
    }
}

// Answers the interstitial ask as told: refuse in the call, throw, or keep the callbacks.
struct FakeAds : IAdsController {
    // With "refuse" the failure callback runs inside the call and with "throw" the call raises an
    // exception. Any other value, such as "defer", keeps both callbacks for the test to call
    // later.
    std::string mode = "refuse";
    std::vector<std::string> tags;
    std::function<void()> success, failed;
    void ShowInterstitialAds(std::function<void()> onSuccess, std::function<void()> onFailed,
                             const std::string& adUnitId, const std::string& tag) override {
        // Noted before the mode is looked at, so an ask that throws is counted as well.
        tags.push_back(adUnitId + "|" + tag);
        if (mode == "throw") throw std::runtime_error("ad network broke");
        if (mode == "refuse") return onFailed();
        // Each deferred ask replaces the callbacks of the one before. A test that needs the
        // earlier ones has to copy them first.
        success = std::move(onSuccess);
        failed = std::move(onFailed);
    }
};

TEST_F(WinChainTicksTest, ARefusedOrBrokenInterstitialEndsTheStepInItsFrame) {
    for (const char* mode : {"refuse", "throw"}) {
        SCOPED_TRACE(mode);
        auto ads = std::make_shared<FakeAds>();
        ads->mode = mode;
        auto* tick = MakeTick<TickShowInterstitial>("ad");
        tick->Construct(ads);
        // No frame is run between the start and this check, so the step must notice an answer that
        // came before it began to wait, and must catch the exception itself.
        EXPECT_TRUE(RunTick(tick).IsDone());
        // Exactly one entry: after a refusal or an exception the step does not ask again.
        EXPECT_EQ(ads->tags, std::vector<std::string>{"|GameWin"});
    }
}

TEST_F(WinChainTicksTest, AShownInterstitialHoldsTheChainUntilItCloses) {
    auto ads = std::make_shared<FakeAds>();
    ads->mode = "defer";
    int shown = 0;
    // The event belongs to the class and not to one step, so it is subscribed to before any step
    // exists.
    auto sub = TickShowInterstitial::OnInterstitialShown().Subscribe([&] { ++shown; });
    auto* tick = MakeTick<TickShowInterstitial>("ad");
    tick->Construct(ads);
    engine::Coroutine run = RunTick(tick);
    // Several frames without an answer show that the step really waits for the callback and does
    // not just skip a frame.
    world.RunFrames(5);
    EXPECT_FALSE(run.IsDone());
    ads->success();
    // The event is raised inside the success callback, before another frame runs. The waiting
    // coroutine gets its turn in the frame after.
    EXPECT_EQ(shown, 1);
    world.RunFrame();
    EXPECT_TRUE(run.IsDone());
}

// Answers come later now: each run waits for its own ad, and an answer that arrives after
// the step (and its scene) is gone touches nothing of it.
TEST_F(WinChainTicksTest, EachRunWaitsForItsOwnAdAndALateAnswerReachesNoDestroyedStep) {
    auto ads = std::make_shared<FakeAds>();
    ads->mode = "defer";
    int shown = 0;
    auto sub = TickShowInterstitial::OnInterstitialShown().Subscribe([&] { ++shown; });
    auto* tick = MakeTick<TickShowInterstitial>("ad");
    tick->Construct(ads);
    engine::Coroutine first = RunTick(tick);
    world.RunFrames(2);
    // Copies the callbacks of the first ask, because the second run overwrites them in the fake.
    const auto firstSuccess = ads->success;
    const auto firstFailed = ads->failed;
    // Failure ends the first run without raising the shown event, so the count is still 0 when the
    // late success arrives.
    firstFailed();
    world.RunFrame();
    ASSERT_TRUE(first.IsDone());

    engine::Coroutine second = RunTick(tick);
    world.RunFrames(2);
    firstSuccess();  // a late answer of the first ad
    world.RunFrames(2);
    EXPECT_FALSE(second.IsDone()) << "the first run's answer is no answer for the second";
    EXPECT_EQ(shown, 0) << "a run answers once";

    const auto secondSuccess = ads->success;
    // The second run is still waiting here. The frames that follow let the destruction take effect
    // before its answer comes.
    engine::Object::Destroy(tick->gameObject());
    world.RunFrames(2);
    secondSuccess();
    // The event still fires although the step is gone. The callback therefore has to work from
    // data that it keeps alive itself, and not from the step.
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace pev
