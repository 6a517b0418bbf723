// The small handlers around levels and features: booster usage, popups, daily-event steps,
// the battle pass's relays and the start of the engine's analytics.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads_analytics/fake_sdk_starter.h"
#include "ads_analytics/handlers/battle_pass_event_handler.h"
#include "ads_analytics/handlers/booster_usage_event_senders.h"
#include "ads_analytics/handlers/daily_event_analytics_event_handler.h"
#include "ads_analytics/handlers/empty_level_start_tick.h"
#include "ads_analytics/handlers/engine_analytics_event_handler.h"
#include "ads_analytics/handlers/popup_events_handler.h"
#include "ads_analytics/handlers/recording_sinks.h"
#include "boosters/gp_booster_type.h"
#include "economy/contracts/fake_battle_pass_controller.h"
#include "foundation/async/sync_context_util.h"
#include "foundation/player_data/consumable_names.h"
#include "platform/base/device_clock.h"
#include "platform/base/time_zone.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus_installer.h"
#include "platform/engine/game_object.h"
#include "platform/engine/type_registry.h"
#include "platform/sdk/analytics_local.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "support/temp_folder.h"
#include "ticks/start/tick_send_level_start_event.h"

namespace pev {
namespace {

using N = sdk::IMainAnalytics;

// Shared base of the handler tests. The container declares the five signals used here, is built,
// and only then gives out the bus. A test makes its own handlers on that bus, fires signals or
// raises controller events, and reads the outcome from `primary`. The core model stands at level
// 40, revision 2 and sub-level 1, and these numbers come back in the expected long lists.
class HandlerFixture : public ::testing::Test {
  protected:
    HandlerFixture() {
        di::SignalBusInstaller::Install(*container);
        di::DeclareSignal<PevSignalBoosterSelected>(*container);
        di::DeclareSignal<ISendMenuPlayPowerUpUsageEvent::OnMenuPlayPowerUpUsed>(*container);
        di::DeclareSignal<IAnalyticPopupEvents::PopupOpen>(*container);
        di::DeclareSignal<IAnalyticPopupEvents::PopupClick>(*container);
        di::DeclareSignal<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>(*container);
        container->Build();
        bus = container->Resolve<di::SignalBus>();
        core->SetCurrentLevel(40);
        core->SetCurrentLevelRevision(2);
        core->SetCurrentLevelSubLevels(1);
    }
    // Hands the recorder out under the interface the handlers take. It is the same object as
    // `primary`, so a test reads in `primary->sent` what a handler sent here.
    std::shared_ptr<IAnalyticsEvent> Sink() { return primary; }

    // Members are destroyed in reverse order, so the fixture lets go of the bus before the
    // container it came from.
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<di::SignalBus> bus;
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<test::RecordingSink> primary = std::make_shared<test::RecordingSink>();
};

using BoosterUsageTest = HandlerFixture;

// Both senders write to one sink under one event name, so a single list of names in firing order
// checks the two of them together.
TEST_F(BoosterUsageTest, BoostersAndPowerUpsAreReportedByTheirAnalyticsNames) {
    BoosterUsageEventSenderVared3A boosters(core, Sink(), bus);
    MenuPlayPowerUpUsageEventSender powerUps(core, bus, Sink());
    // The signal carries a plain 32-bit number, not the enum, which is why the type is cast here
    // and why a number outside the enum can be fired below.
    for (auto type : {GPBoosterType::GPBooster1, GPBoosterType::GPBooster4, GPBoosterType::None})
        bus->Fire(PevSignalBoosterSelected{static_cast<std::int32_t>(type)});
    bus->Fire(PevSignalBoosterSelected{3});  // no booster has this number
    for (const char* type : {"Hourglass", "Rocket", "MPPowerUpUnlimited1"})
        bus->Fire(ISendMenuPlayPowerUpUsageEvent::OnMenuPlayPowerUpUsed{type});

    // One name for each of the seven signals fired: GPBooster1 gives Hammer, GPBooster4 gives
    // Bucket, None and the number 3 give an empty name, Hourglass gives Bomb, Rocket keeps its
    // name and MPPowerUpUnlimited1 gives an empty one. An unnamed booster or power-up is therefore
    // still reported, not skipped.
    const std::vector<std::string> names{"Hammer", "Bucket", "", "", "Bomb", "Rocket", ""};
    // Stops the test on a wrong count, because the loop indexes `sent` by the positions in
    // `names`.
    ASSERT_EQ(primary->sent.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(primary->sent[i].name, "booster_usage");
        EXPECT_EQ(primary->sent[i].texts, (EventData::StringList{{"BoosterName", names[i]}}));
        // The lists are sequences of pairs, so equality covers the order of the entries too. A
        // handler that adds the same fields in another order fails here.
        EXPECT_EQ(primary->sent[i].longs, (EventData::LongList{{N::kParameterLevel, 40},
                                                               {N::kParameterLevelName, 0},
                                                               {"RevisionNumber", 2},
                                                               {"SubLevel", 1}}));
        // Asks for a list that is absent, which is not the same as one that is present and empty.
        EXPECT_EQ(primary->sent[i].doubles, std::nullopt);
    }

    // Signals without a known name were reported above as well, so silence after this point can
    // only come from the disposal and not from the values fired.
    boosters.Dispose();
    powerUps.Dispose();
    bus->Fire(PevSignalBoosterSelected{0});
    bus->Fire(ISendMenuPlayPowerUpUsageEvent::OnMenuPlayPowerUpUsed{"Rocket"});
    EXPECT_EQ(primary->sent.size(), names.size()) << "disposed senders report nothing";
}

using FiringBattlePass = test::FakeBattlePassController;

using PopupAndBattlePassTest = HandlerFixture;

// Follows a popup along its whole path: the battle pass raises an event, the relay turns it into a
// popup signal on the bus, and the popup handler adds the level fields and sends it to the sink.
// Both handlers are in place before the first event is raised.
TEST_F(PopupAndBattlePassTest, BattlePassPopupsReachTheAnalyticsInEachEventsOwnOrder) {
    PopupEventsHandler popups(core, Sink(), bus);
    auto pass = std::make_shared<FiringBattlePass>();
    BattlePassEventHandler relay(pass, bus);
    // These values are set before anything is sent. The step returns as the last long, the product
    // as "item_id" and the word given to StartEventSequence as "popup_source".
    pass->step = 5;
    pass->productId = "pass_id";
    pass->StartEventSequence("banner");
    pass->SendOpenEvent();
    pass->battlePassPopupEventProvider().SendClickEvent();
    bus->Fire(IAnalyticPopupEvents::PopupOpen{});  // a popup without lists

    // Open and click carry the same texts in the same order, so one list serves both. Their longs
    // differ in order and are written out twice.
    const EventData::StringList texts{{"type", "inapp"},
                                      {"item_id", "pass_id"},
                                      {"popup_source", "banner"},
                                      {"FeatureType", "default"}};
    ASSERT_EQ(primary->sent.size(), 3u);
    EXPECT_EQ(primary->sent[0].name, "popup_open");
    EXPECT_EQ(primary->sent[0].texts, texts);
    // An opened popup has SubLevel before RevisionNumber, while a click has them the other way
    // round. Merging the two expected lists would break one of the checks.
    EXPECT_EQ(primary->sent[0].longs, (EventData::LongList{{N::kParameterLevel, 40},
                                                           {"SubLevel", 1},
                                                           {"RevisionNumber", 2},
                                                           {N::kParameterLevelName, 0},
                                                           {"LastOpenedLevel", 0},
                                                           {"LastOpenedLevelRevisionNumber", 0},
                                                           {"step", 5}}));
    EXPECT_EQ(primary->sent[0].doubles, std::nullopt) << "the signal's doubles are dropped";
    EXPECT_EQ(primary->sent[1].name, "popup_click");
    EXPECT_EQ(primary->sent[1].texts, texts);
    EXPECT_EQ(primary->sent[1].longs, (EventData::LongList{{N::kParameterLevel, 40},
                                                           {"RevisionNumber", 2},
                                                           {"SubLevel", 1},
                                                           {N::kParameterLevelName, 0},
                                                           {"LastOpenedLevel", 0},
                                                           {"LastOpenedLevelRevisionNumber", 0},
                                                           {"step", 5}}));
    EXPECT_EQ(primary->sent[1].doubles, std::nullopt);
    // An empty optional does not equal an empty list, so this requires the text list to be present
    // with nothing in it. The long list has six entries instead of seven because no "step" was
    // supplied.
    EXPECT_EQ(primary->sent[2].texts, EventData::StringList{});
    EXPECT_EQ(primary->sent[2].longs->size(), 6u) << "only the six level values";
}

// Covers the other relay of the battle pass: a reward becomes an earn signal with its source,
// items and lists intact. The test listens on the bus directly, with no analytics sender in
// between.
TEST_F(PopupAndBattlePassTest, ARewardIsRelayedAsAnEarnSignalWithoutLevelFields) {
    std::vector<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency> earned;
    // The callback writes into `earned`, which is declared first and so outlives the subscription.
    auto sub = bus->Subscribe<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>(
        [&](const IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency& s) { earned.push_back(s); });
    auto pass = std::make_shared<FiringBattlePass>();
    // Held by pointer so that the test can destroy the relay halfway through while the battle pass
    // and the bus live on.
    auto relay = std::make_unique<BattlePassEventHandler>(pass, bus);
    ConsumableData reward;
    reward.ConsumableItems.push_back(std::make_shared<ConsumableItem>(ConsumableNames::Energy, 2));
    const EventListsData lists(EventData::StringList{{"RewardType", "Free"}},
                               EventData::LongList{{"RewardStep", 3}}, std::nullopt);
    pass->Reward("battle_pass", reward, lists);
    ASSERT_EQ(earned.size(), 1u);
    EXPECT_EQ(earned[0].Source, "battle_pass");
    ASSERT_EQ(earned[0].ConsumableData.ConsumableItems.size(), 1u);
    EXPECT_EQ(earned[0].ConsumableData.ConsumableItems[0]->Amount(), 2);
    EXPECT_EQ(earned[0].EventListsData, lists);
    // The fixture's core model is at level 40, revision 2, but the relay is not given that model.
    // The zeros show that it leaves both fields unfilled.
    EXPECT_EQ(earned[0].CurrentLevel, 0);
    EXPECT_EQ(earned[0].RevisionNumber, 0);

    // Destroying the relay must end its listening without a call to Dispose. The second reward
    // then finds nobody to pass it on, and the count stays at 1.
    relay.reset();
    pass->Reward("battle_pass", reward, lists);
    EXPECT_EQ(earned.size(), 1u);
}

// A daily event whose step notices the test raises.
class StepsController : public IDailyEventController {
  public:
    bool IsEventAvailable() const override { return true; }
    void ResetTempProgress() override {}
    void SaveTempProgress() override {}
    void SaveData() override {}
    // Raises the base class's own event, so a notice reaches the handler by the route a real
    // controller would use, with no level play needed.
    void Start(const StepNotice& n) { onDailyEventStart_.Invoke(n); }
    void Complete(const StepNotice& n) { onDailyEventStepComplete_.Invoke(n); }
};
struct StepsManager : IDailyEventManager {
    // Held by value, with Controller() giving out its address, so that pointer is good only as
    // long as the manager lives.
    StepsController controller;
    IDailyEventController* Controller() override { return &controller; }
};

// Adds to the shared base a handler fed by the hand-driven manager. The clock is fixed because the
// weekday is part of each report.
class DailyEventAnalyticsTest : public HandlerFixture {
  protected:
    // The handler gets the manager, not the bus: daily-event steps arrive through the controller's
    // events. The model and manager passed here are declared earlier, so they already exist.
    DailyEventAnalyticsTest()
        : handler(Sink(), core, model, std::shared_ptr<IDailyEventManager>(manager)) {}

    std::shared_ptr<DailyEventDataModel> model = std::make_shared<DailyEventDataModel>();
    std::shared_ptr<StepsManager> manager = std::make_shared<StepsManager>();
    // A Sunday evening in UTC.
    DeviceClockOverrideScope clock =
        DeviceClockOverrideScope::Fixed(DateTime(2026, 12, 27, 20, 0, 0, DateTimeKind::Utc));
    // Declared last, so it is built after the objects it is given and destroyed before the fixture
    // lets go of them.
    DailyEventAnalyticsEventHandler handler;
};

// The start level is remembered in the model and used at completion: started at 40 and completed
// at 46 gives 46 - 40 = 6 for "DailyEventCompletedLevelAmount".
TEST_F(DailyEventAnalyticsTest, AStepStartedAt40AndCompletedAt46ReportsSixLevels) {
    // 20:00 UTC less five hours is 15:00 on the same Sunday, which is why "DailyEventDays" is 7 in
    // the lists below.
    TimeZoneOverrideScope zone(TimeSpan::FromHours(-5));  // still Sunday locally
    manager->controller.Start({40, "Lanterns", 0, 12, 0});
    EXPECT_EQ(model->EventStartLevel(), 40);
    // Moved on before the completion is raised, so that the core model and the notice agree on
    // level 46.
    core->SetCurrentLevel(46);
    manager->controller.Complete({46, "Lanterns", 0, 12, 0});
    manager->controller.Start({46, "Lanterns", 1, 20, 1});
    EXPECT_EQ(model->EventStartLevel(), 46) << "every start is remembered";

    ASSERT_EQ(primary->sent.size(), 3u);
    EXPECT_EQ(primary->sent[0].name, "DailyEvents");
    EXPECT_EQ(primary->sent[0].texts, (EventData::StringList{{"DailyEventName", "Lanterns"},
                                                             {"DailyEventStatus", "Start"}}));
    EXPECT_EQ(primary->sent[0].longs, (EventData::LongList{{N::kParameterLevel, 40},
                                                           {N::kParameterLevelName, 0},
                                                           {"RevisionNumber", 2},
                                                           {"SubLevel", 1},
                                                           {"DailyEventStage", 0},
                                                           {"DailyEventTargetAmount", 12},
                                                           {"DailyEventDays", 7}}));
    EXPECT_EQ(primary->sent[1].texts, (EventData::StringList{{"DailyEventName", "Lanterns"},
                                                             {"DailyEventStatus", "Complete"}}));
    // The level comes fourth here but first in the start report, and the completed amount stands
    // between the target and the weekday. The order is checked, so the two reports need separate
    // lists.
    EXPECT_EQ(primary->sent[1].longs, (EventData::LongList{{N::kParameterLevelName, 0},
                                                           {"RevisionNumber", 2},
                                                           {"SubLevel", 1},
                                                           {N::kParameterLevel, 46},
                                                           {"DailyEventStage", 0},
                                                           {"DailyEventTargetAmount", 12},
                                                           {"DailyEventCompletedLevelAmount", 6},
                                                           {"DailyEventDays", 7}}));
    // Index 4 is the place of the stage in a start report, after level, level name, revision and
    // sub-level.
    EXPECT_EQ(primary->sent[2].longs->at(4),
              (std::pair<std::string, std::int64_t>{"DailyEventStage", 1}));
}

// With the clock at Sunday 20:00 UTC, offsets 0 and -5 give 20:00 and 15:00 on Sunday, so 7.
// Offset 4 lands exactly on Monday 00:00 and offset 10 on Monday 06:00, so both give 1. The +4
// case guards the midnight edge.
TEST_F(DailyEventAnalyticsTest, TheWeekdayIsTheLocalDateFromMondayOneToSundaySeven) {
    struct Case {
        int utcOffsetHours;
        std::int64_t day;
    };
    // Sunday 20:00 UTC: Sunday to the west, Monday from UTC+4 on.
    for (const Case& c : {Case{0, 7}, Case{-5, 7}, Case{4, 1}, Case{10, 1}}) {
        SCOPED_TRACE(c.utcOffsetHours);
        // Lives for one pass of the loop, so an override ends before the next case opens its own.
        TimeZoneOverrideScope zone(TimeSpan::FromHours(c.utcOffsetHours));
        EXPECT_EQ(DailyEventAnalyticsEventHandler::DailyEventDay(), c.day);
    }
    // Moves the fixture's fixed clock from Sunday the 27th to Wednesday the 30th. A day in midweek
    // shows that the count runs through the week and is not just a Sunday or Monday switch.
    clock.SetUtcNow(DateTime(2026, 12, 30, 12, 0, 0, DateTimeKind::Utc));  // a Wednesday
    TimeZoneOverrideScope zone(TimeSpan::FromHours(0));
    EXPECT_EQ(DailyEventAnalyticsEventHandler::DailyEventDay(), 3);
}

// One start notice normally has two effects, a report and a remembered level. Disposal must stop
// both, so the model keeps its initial 0.
TEST_F(DailyEventAnalyticsTest, ADisposedHandlerNeitherReportsNorRemembers) {
    handler.Dispose();
    manager->controller.Start({40, "Lanterns", 0, 12, 0});
    EXPECT_TRUE(primary->sent.empty());
    EXPECT_EQ(model->EventStartLevel(), 0);
}

// The ad service with a start the test ends.
class StartingAds : public IAdsController, public test::FakeSdkStarter {
  public:
    // Shows nothing and reports failure at once, ignoring the first callback. The check matters
    // because calling an empty std::function throws.
    void ShowInterstitialAds(std::function<void()>, std::function<void()> onFailed,
                             const std::string&, const std::string&) override {
        if (onFailed) onFailed();
    }
};

class EngineAnalyticsStartTest : public ::testing::Test {
  protected:
    // The body runs after the members are built, so `world` already exists. Both steps come before
    // a test calls Make, so the handler finds the sync context and the analytics instance in
    // place.
    EngineAnalyticsStartTest() {
        SyncContextUtil::Initialize();
        sdk::IEngineAnalytics::SetInstance(engineAnalytics);
    }
    // Clears the instance registered in the constructor, so it does not carry over into the next
    // test. The body runs while `world` and the other members are still alive.
    ~EngineAnalyticsStartTest() override { sdk::ReleaseAllServices(); }
    // Leaves creation to the test, which calls it before ending either start. The handler is
    // therefore seen waiting, not finding everything finished.
    std::unique_ptr<EngineAnalyticsEventHandler> Make() {
        return std::make_unique<EngineAnalyticsEventHandler>(
            std::shared_ptr<IInitializeAsync>(engineServices),
            std::shared_ptr<IAdsController>(ads));
    }

    test::EngineWorld world;
    test::TempDataFolder data;
    test::LogCapture log;
    std::shared_ptr<sdk::LocalEngineAnalytics> engineAnalytics =
        std::make_shared<sdk::LocalEngineAnalytics>();
    std::shared_ptr<test::FakeSdkStarter> engineServices = std::make_shared<test::FakeSdkStarter>();
    std::shared_ptr<StartingAds> ads = std::make_shared<StartingAds>();
};

TEST_F(EngineAnalyticsStartTest, CollectionStartsOnlyOnceBothServicesHaveStarted) {
    // The result has to be kept: an unnamed unique_ptr would destroy the handler at the end of
    // this statement, before any frame runs.
    auto handler = Make();
    engineServices->Finish(true);
    // Gives a premature start five frames in which to show itself. Checking right after Finish
    // could pass merely because nothing had run yet.
    world.RunFrames(5);
    EXPECT_FALSE(engineAnalytics->IsCollecting()) << "the ad service has not started";
    ads->Finish(true);
    world.RunFrames(2);
    EXPECT_TRUE(engineAnalytics->IsCollecting());
    EXPECT_TRUE(log.ContainsExact(EngineAnalyticsEventHandler::kStarted));
}

// The ad service's task is left pending, neither completed nor failed, and one ready service must
// not be enough even after 30 frames.
TEST_F(EngineAnalyticsStartTest, AnAdServiceThatNeverStartsKeepsCollectionOff) {
    auto handler = Make();
    engineServices->Finish(true);
    world.RunFrames(30);
    EXPECT_FALSE(engineAnalytics->IsCollecting());
}

TEST_F(EngineAnalyticsStartTest, AFailedStartIsLoggedAndCollectsNothing) {
    auto handler = Make();
    // Fails the task itself instead of calling Finish(false), which would complete it normally.
    // The other service still starts, so the failure alone keeps collection off.
    ads->done.TrySetException(std::make_exception_ptr(std::runtime_error("no ads today")));
    engineServices->Finish(true);
    world.RunFrames(3);
    EXPECT_FALSE(engineAnalytics->IsCollecting());
    EXPECT_TRUE(log.Contains("no ads today"));
}

// The older level-start step keeps its full name beside the start chain's own step.
TEST(EmptyLevelStartTickTest, ItIsKnownByItsFullNameAndFinishesAtOnceSendingNothing) {
    auto& types = engine::TypeRegistry::Instance();
    const auto* stub = types.Find("Code.Scripts.KestrovaGameplayTicks.TickSendLevelStartEvent");
    // Without this check the next comparison would also pass if both lookups returned null.
    ASSERT_NE(stub, nullptr);
    EXPECT_EQ(stub, types.Find(typeid(KestrovaGameplayTicks::TickSendLevelStartEvent)));
    // The short name belongs to the class in the outer namespace. Two classes share that name, so
    // a lookup must not mix them up.
    EXPECT_EQ(types.Find("TickSendLevelStartEvent"), types.Find(typeid(TickSendLevelStartEvent)));
    EXPECT_NE(stub, types.Find("TickSendLevelStartEvent"));

    test::EngineWorld world;
    test::LogCapture log;
    auto* tick = engine::GameObject::Create("Tick")
                     ->AddComponent<KestrovaGameplayTicks::TickSendLevelStartEvent>();
    // The tick says that it will wait, yet its coroutine is done after a single frame. A caller
    // that waits for it loses no more than that frame.
    EXPECT_TRUE(tick->willWait());
    auto run = tick->StartCoroutine(tick->Tick());
    world.RunFrame();
    EXPECT_TRUE(run.IsDone());
    EXPECT_TRUE(log.Messages().empty());
}

}  // namespace
}  // namespace pev
