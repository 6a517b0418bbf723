// The power-up, tutorial and control steps of a level's start, over fakes of the services
// they drive: what each starts, when it ends, and what a due hard tutorial keeps to itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../ui/popup/popup_rig.h"
#include "../fake_tick_services.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/crown_data_model.h"
#include "gameplay/board/input_manager.h"
#include "gameplay/board/item_base.h"
#include "gameplay/crown/crown_manager.h"
#include "gameplay/level/scriptable_level_vared3a.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/di/signal_bus_installer.h"
#include "platform/engine/application.h"
#include "startup/signals/gameplay_signals.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "ticks/common/tick_started_log.h"
#include "ticks/start/control_start_ticks.h"
#include "ticks/start/local_pre_play_services.h"
#include "ticks/start/power_up_start_ticks.h"
#include "ticks/start/register_start_ticks_power_ups.h"
#include "ticks/start/tutorial_start_ticks.h"

namespace pev {

// Declared outside the unnamed namespace below, so that it names pev::IGPBoosterBase. Inside, it
// would be a different type, and so would the signal built on it. A declaration is enough here,
// since the class serves just as a template argument.
class IGPBoosterBase;

namespace {

using namespace tickstest;

// Lends an object to code that wants a shared pointer. The deleter does nothing, so the object
// must outlive the pointers made from it.
template <class T>
std::shared_ptr<T> Borrow(T* object) {
    return std::shared_ptr<T>(object, [](T*) {});
}

struct TestLevel : ScriptableLevelVared3A {
    explicit TestLevel(std::int32_t n) : number(n) {}
    std::int32_t LevelNumber() const override { return number; }
    std::int32_t number;
};

class StartTicksTest : public ::testing::Test {
  protected:
    test::EngineWorld world;
    test::LogCapture log;
};

// willWait is false for a step that the list starts and leaves running, true for one it holds for.
// The crown step comes in two forms with opposite answers: TickSpawnCrownBoosters lets the list go
// on, TickSpawnCrownBoostersVared3A holds it.
TEST_F(StartTicksTest, OnlyTheFourSpawnAndHardTutorialTicksLetTheListGoOn) {
    struct Case {
        TickBase* tick;
        bool waits;
    };
    const std::vector<Case> cases = {
        {MakeTick<TickSpawnMenuPlayPowerUps>("a"), false},
        {MakeTick<TickSpawnRewardedVideoPowerUps>("b"), false},
        {MakeTick<TickSpawnCrownBoosters>("c"), false},
        {MakeTick<TickShowHardTutorial>("d"), false},
        {MakeTick<TickSpawnCrownBoostersVared3A>("e"), true},
        {MakeTick<TickShowTutorial>("f"), true},
        {MakeTick<TickShowPrePlayBar>("g"), true},
        {MakeTick<TickEnableInput>("h"), true},
        {MakeTick<TickEnableBoosterButtons>("i"), true},
        {MakeTick<TickEnableSettingsButton>("j"), true},
    };
    for (const auto& c : cases) EXPECT_EQ(c.tick->willWait(), c.waits) << c.tick->name();
    // The registration path knows each of them.
    RegisterStartPowerUpTickTypes();
}

// With frames at 2 the fake's intro yields twice. The first frame resumes it into its second
// yield, so the run is still open; the two frames after that cover the end of the intro and the
// tick's own return.
TEST_F(StartTicksTest, MenuPlayPowerUpsEndWithTheControllersIntro) {
    auto menu = std::make_shared<FakeMenuPlay>();
    menu->frames = 2;
    auto* tick = MakeTick<TickSpawnMenuPlayPowerUps>("menu");
    tick->Construct(menu);
    engine::Coroutine run = RunTick(tick);
    EXPECT_EQ(menu->creates, 1);
    world.RunFrame();
    EXPECT_FALSE(run.IsDone());
    world.RunFrames(2);
    EXPECT_TRUE(run.IsDone());
}

TEST_F(StartTicksTest, RewardedRocketsComeInTwoVolleysOfThreeOneFrameApart) {
    auto rewarded = std::make_shared<FakeRewarded>();
    auto rockets = std::make_shared<FakeRockets>();
    auto* tick = MakeTick<TickSpawnRewardedVideoPowerUps>("rockets");
    tick->Construct(rewarded, rockets);

    engine::Coroutine none = RunTick(tick);
    EXPECT_TRUE(none.IsDone());
    EXPECT_TRUE(rockets->calls.empty()) << "the ad was not rewarded";

    rewarded->canSpawn = true;
    engine::Coroutine run = RunTick(tick);
    // The first volley leaves inside RunTick, before a frame has run.
    ASSERT_EQ(rockets->calls.size(), 1u);
    world.RunFrames(3);
    EXPECT_TRUE(run.IsDone());
    ASSERT_EQ(rockets->calls.size(), 2u);
    for (const auto& call : rockets->calls) {
        EXPECT_EQ(call.count, 3);
        EXPECT_EQ(call.gap, 100);
    }
    // The fake's volleys are complete as soon as they are made, so the distance of one frame comes
    // from the tick's own wait and not from the rockets.
    EXPECT_EQ(rockets->calls[1].frame, rockets->calls[0].frame + 1);
}

// Stage 2 with the two objects A and B makes four spawns: the whole set runs once per stage, in
// list order. Each spawn stays open until the test completes it, which shows that the next one
// waits.
TEST_F(StartTicksTest, CrownSetsSpawnOneItemAfterAnotherPerStage) {
    auto model = std::make_shared<CrownDataModel>();
    auto spawner = std::make_shared<FakeSpawner>();
    auto* a = engine::GameObject::Create("A")->AddComponent<ItemBase>();
    auto* b = engine::GameObject::Create("B")->AddComponent<ItemBase>();
    auto* tick = MakeTick<TickSpawnCrownBoostersVared3A>("crown");
    tick->crownObjects = {engine::Ref<ItemBase>(a), engine::Ref<ItemBase>(b)};
    tick->Construct(model, spawner);

    EXPECT_TRUE(RunTick(tick).IsDone()) << "stage 0";
    EXPECT_TRUE(spawner->started.empty());

    model->UpdateModel(2, 2);
    engine::Coroutine run = RunTick(tick);
    for (std::size_t n = 1; n <= 4; ++n) {
        // Two frames give a tick that did not wait the time to start another spawn, which would
        // push the count past n. After CompleteNext one frame lets the tick go on; for n = 4 that
        // frame ends the run.
        world.RunFrames(2);
        EXPECT_EQ(spawner->started.size(), n) << "the next waits for the one before";
        EXPECT_FALSE(run.IsDone());
        spawner->CompleteNext();
        world.RunFrame();
    }
    EXPECT_TRUE(run.IsDone());
    EXPECT_EQ(spawner->started, (std::vector<ItemBase*>{a, b, a, b}));
}

// The line appears with a stage of at least 1 and a level of at least 15. Stage 0 at level 20
// fails the first condition, stage 1 at level 14 misses the second by one, and stage 1 at level 15
// just meets both.
TEST_F(StartTicksTest, CrownStartLogsOnlyWithAStageFromTheOpeningLevel) {
    struct Case {
        int stage;
        int level;
        bool logs;
    };
    auto manager = std::make_shared<CrownManager>(std::vector<std::string>{});
    for (const Case& c :
         {Case{0, 20, false}, Case{1, 14, false}, Case{1, 15, true}, Case{3, 40, true}}) {
        log.Clear();
        auto model = std::make_shared<CrownDataModel>();
        model->UpdateModel(c.stage, 0);
        auto carrier = std::make_shared<TickSpawnCrownBoosters::LevelCarrier>();
        carrier->Data = std::make_shared<TestLevel>(c.level);
        auto* tick = MakeTick<TickSpawnCrownBoosters>("TickSpawnCrownBoosters");
        tick->Construct(model, manager, carrier);
        EXPECT_TRUE(RunTick(tick).IsDone());
        EXPECT_EQ(log.Contains("FTA   |   Started tick ("), c.logs) << c.stage << " " << c.level;
    }
}

// Wires a soft and a hard tutorial tick to one shared controller. The ticks are made in member
// initializers, which works because the base class, and with it the world, is built first.
class TutorialTicksTest : public StartTicksTest {
  protected:
    Definition soft{"Soft"};
    Definition hard{"Hard"};
    std::shared_ptr<FakeTutorialController> tutorials = std::make_shared<FakeTutorialController>();
    TickShowTutorial* show = MakeTick<TickShowTutorial>("show");
    TickShowHardTutorial* showHard = MakeTick<TickShowHardTutorial>("hard");

    TutorialTicksTest() {
        show->Construct(di::Optional<ITutorialController>(tutorials));
        showHard->Construct(di::Optional<ITutorialController>(tutorials));
    }
};

TEST_F(TutorialTicksTest, ASoftTutorialHoldsTheListUntilItFinishes) {
    tutorials->dueSoft = &soft;
    engine::Coroutine run = RunTick(show);
    EXPECT_EQ(tutorials->shows, 1);
    world.RunFrames(3);
    EXPECT_FALSE(run.IsDone());
    tutorials->Finish();
    world.RunFrame();
    EXPECT_TRUE(run.IsDone());
    EXPECT_TRUE(log.Contains("FTA   |   Started tick ("));
}

// The finish event fires inside the start call. A tick that began to listen only after that call
// returned would miss it and stay open.
TEST_F(TutorialTicksTest, ASoftTutorialEndingInItsFirstStepWaitsNoFrame) {
    tutorials->dueSoft = &soft;
    tutorials->onShow = "finishAtOnce";
    EXPECT_TRUE(RunTick(show).IsDone());
}

// The two ticks see the same due hard tutorial. The soft one leaves it alone, though it still logs
// its start; the hard one shows it and ends while the tutorial is still running.
TEST_F(TutorialTicksTest, OnlyAHardTutorialDueIsShownByTheHardTickWithoutHoldingTheList) {
    tutorials->dueHard = &hard;
    EXPECT_TRUE(RunTick(show).IsDone());
    EXPECT_EQ(tutorials->shows, 0);
    EXPECT_TRUE(log.Contains("FTA   |   Started tick ("));

    EXPECT_TRUE(RunTick(showHard).IsDone());
    EXPECT_EQ(tutorials->shows, 1);
    tutorials->Finish();  // the handler only leaves again
}

// The first two cases fail at different points: the start throws, or the question whether a
// tutorial is due does. The third is a plain refusal, which ends the tick without an error.
TEST_F(TutorialTicksTest, AControllerThatFailsOrStartsNothingEndsTheTickAtOnce) {
    struct Case {
        std::string onShow;
        bool throwOnQuery;
        bool logsError;
    };
    // Both kinds are due, so both ticks get as far as the failing call. Each logs one error, which
    // makes the count of 2 below.
    tutorials->dueSoft = &soft;
    tutorials->dueHard = &hard;
    for (const Case& c :
         {Case{"throw", false, true}, Case{"", true, true}, Case{"none", false, false}}) {
        log.Clear();
        tutorials->onShow = c.onShow;
        tutorials->throwOnQuery = c.throwOnQuery;
        EXPECT_TRUE(RunTick(show).IsDone()) << c.onShow << c.throwOnQuery;
        EXPECT_TRUE(RunTick(showHard).IsDone());
        EXPECT_EQ(log.Contains("KestrovaGameplayTicks | tutorial"), c.logsError) << c.onShow;
        EXPECT_EQ(log.Count(engine::LogType::Error), c.logsError ? 2 : 0);
    }
    // A tutorial finishing later finds no stale handler.
    tutorials->Finish();
}

TEST_F(TutorialTicksTest, NoControllerShowsNothing) {
    auto* lone = MakeTick<TickShowTutorial>("lone");
    lone->Construct({});
    EXPECT_TRUE(RunTick(lone).IsDone());
}

// Records the button signals as text, such as booster:on or settings:off, so that one list shows
// kind, state and order. The constructor body can use members declared further down, because they
// are initialized before it runs.
class ControlTicksTest : public StartTicksTest {
  protected:
    ControlTicksTest() {
        di::SignalBusInstaller::Install(*container);
        di::DeclareSignal<SignalEnableBoosterButton<IGPBoosterBase>>(*container);
        di::DeclareSignal<SignalEnableSettingsButton>(*container);
        container->Build();
        bus = container->Resolve<di::SignalBus>();
        subs += bus->Subscribe<SignalEnableBoosterButton<IGPBoosterBase>>(
            [this](const SignalEnableBoosterButton<IGPBoosterBase>& s) {
                fired.push_back(std::string("booster:") + (s.enable ? "on" : "off"));
            });
        subs +=
            bus->Subscribe<SignalEnableSettingsButton>([this](const SignalEnableSettingsButton& s) {
                fired.push_back(std::string("settings:") + (s.enable ? "on" : "off"));
            });
    }

    template <class T>
    T* Button(bool enable) {
        auto* tick = MakeTick<T>("button");
        tick->enable = enable;
        tick->Construct(bus, di::Optional<ITutorialController>(tutorials), canSpawn);
        return tick;
    }

    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<di::SignalBus> bus;
    SubscriptionBag subs;
    std::vector<std::string> fired;
    Definition hard{"Hard"};
    std::shared_ptr<FakeTutorialController> tutorials = std::make_shared<FakeTutorialController>();
    std::shared_ptr<FakeCanSpawn> canSpawn = std::make_shared<FakeCanSpawn>();
};

// A due hard tutorial holds back just the switching on. The list is still empty after two runs
// with true, and the two runs with false add their entries in the order they ran.
TEST_F(ControlTicksTest, ADueHardTutorialKeepsTheButtonsButNotTheirSwitchingOff) {
    tutorials->dueHard = &hard;
    EXPECT_TRUE(RunTick(Button<TickEnableBoosterButtons>(true)).IsDone());
    EXPECT_TRUE(RunTick(Button<TickEnableSettingsButton>(true)).IsDone());
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(RunTick(Button<TickEnableBoosterButtons>(false)).IsDone());
    EXPECT_TRUE(RunTick(Button<TickEnableSettingsButton>(false)).IsDone());
    EXPECT_EQ(fired, (std::vector<std::string>{"booster:off", "settings:off"}));
}

// The fake answers true twice. The start of the run uses the first, the first frame the second,
// and the second frame gets false and fires the signal. This count rests on the tick asking once
// per frame.
TEST_F(ControlTicksTest, EnablingWaitsWhilePowerUpsSpawn) {
    canSpawn->spawningFrames = 2;
    engine::Coroutine run = RunTick(Button<TickEnableSettingsButton>(true));
    EXPECT_TRUE(fired.empty());
    world.RunFrame();
    EXPECT_TRUE(fired.empty());
    world.RunFrame();
    EXPECT_TRUE(run.IsDone());
    EXPECT_EQ(fired, (std::vector<std::string>{"settings:on"}));
}

// The due tutorial `hard` and the asset `level1` are separate objects that share the name Hard, so
// the match goes by name. A due tutorial named Other, or none, lets the input come on.
TEST_F(ControlTicksTest, InputStaysOffOnlyForTheLevelOneHardTutorial) {
    struct LevelOne : engine::DataAsset, ITutorialDefinition {
        std::string n = "Hard";
        const std::string& TutorialName() const override { return n; }
    } level1;
    Definition other{"Other"};
    struct Case {
        const ITutorialDefinition* due;
        bool enabled;
    };
    for (const Case& c : {Case{&hard, false}, Case{&other, true}, Case{nullptr, true}}) {
        auto* input = engine::GameObject::Create("Input")->AddComponent<InputManager>();
        // Input goes off first, so finding it on afterwards is the tick's doing.
        input->DisableInput();
        tutorials->dueHard = c.due;
        auto* tick = MakeTick<TickEnableInput>("input");
        tick->level1Tutorial = engine::Ref<engine::DataAsset>(&level1);
        tick->Construct(Borrow(input), di::Optional<ITutorialController>(tutorials));
        EXPECT_TRUE(RunTick(tick).IsDone());
        EXPECT_EQ(input->IsInputEnabled(), c.enabled) << (c.due ? c.due->TutorialName() : "none");
    }
}

// The tick gets level 3 and, from FakeRewarded, an opening level of 3. variant->name is changed
// after Construct and still takes effect: the tick and the test share the fake, and the name is
// read when the tick runs.
class PrePlayBarTest : public ::testing::Test {
  protected:
    PrePlayBarTest() {
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        core->SetCurrentLevel(3);
        tick = MakeTick<TickShowPrePlayBar>("bar");
        tick->Construct(rig.manager, variant, rewarded, core);
        variant->name = "Popup_A";
    }
    ~PrePlayBarTest() override { engine::Application::SetPlatform(previous); }

    // Read before the constructor body sets Android, so the destructor can restore the platform
    // for tests that follow.
    engine::RuntimePlatform previous = engine::Application::platform();
    test::PopupRig rig;
    std::shared_ptr<FakeHardVariant> variant = std::make_shared<FakeHardVariant>();
    std::shared_ptr<FakeRewarded> rewarded = std::make_shared<FakeRewarded>();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    TickShowPrePlayBar* tick = nullptr;
};

// Level 3 equals the opening level, and the bar needs a level above it: 4 is the first that opens
// one, as the next test shows.
TEST_F(PrePlayBarTest, AtTheOpeningLevelNoBarOpensAndNothingWaits) {
    EXPECT_TRUE(RunTick(tick).IsDone());
    EXPECT_TRUE(rig.manager->PopupStack().empty());
}

TEST_F(PrePlayBarTest, OneLevelLaterTheListWaitsForItsOwnBarOnly) {
    core->SetCurrentLevel(4);
    engine::Coroutine run = RunTick(tick);
    rig.Settle();
    ASSERT_TRUE(rig.manager->IsPopupActive(rig.Get("A")));
    // Another popup closing meanwhile does not end the wait.
    rig.manager->OpenPopupAdditively(rig.Get("B"), false);
    rig.Settle();
    rig.manager->ClosePopup(rig.Get("B"));
    rig.Settle();
    EXPECT_FALSE(run.IsDone());
    rig.manager->ClosePopup(rig.Get("A"));
    rig.Settle();
    EXPECT_TRUE(run.IsDone());
}

TEST_F(PrePlayBarTest, ABarThatDoesNotExistDoesNotHoldTheList) {
    // Level 9 is past the opening level, so the tick gets as far as looking for the bar.
    core->SetCurrentLevel(9);
    variant->name = "Bar_PrePlayADS_Missing";
    EXPECT_TRUE(RunTick(tick).IsDone());
    EXPECT_TRUE(rig.log.Contains("No pre-play bar named Bar_PrePlayADS_Missing"));
}

// The defaults of FakeHardVariant and FakeRewarded, Bar_PrePlayADS, false and 3, are the same as
// these answers, so the two need to stay in step.
TEST(LocalPrePlayServicesTest, AnswerTheNormalBarAndNoRewardFromLevelThree) {
    LocalHardLevelPrePlayAdsVariant variant;
    LocalRewardedAdPrePlay rewarded;
    EXPECT_EQ(variant.SetLevelString(), "Bar_PrePlayADS");
    EXPECT_FALSE(rewarded.CanSpawnRocket());
    EXPECT_EQ(rewarded.OpeningLevel(), 3);
}

}  // namespace
}  // namespace pev

namespace pev {
namespace {

using namespace tickstest;

// The container fills every start tick through its injection method, the crown step's level
// carrier by its id.
TEST(StartTicksInjectionTest, TheContainerFillsTheTicksFromTheirBindings) {
    test::EngineWorld world;
    auto container = di::Container::Create();
    di::SignalBusInstaller::Install(*container);
    di::DeclareSignal<SignalEnableSettingsButton>(*container);
    di::DeclareSignal<SignalLevelQuit>(*container);
    di::DeclareSignal<SignalGameQuit>(*container);
    auto crown = std::make_shared<CrownDataModel>();
    // Stage 1 here and level 30 below meet both conditions of the crown tick's log line, so the
    // line shows that the model and the carrier both reached the tick.
    crown->UpdateModel(1, 0);
    auto carrier = std::make_shared<TickSpawnCrownBoosters::LevelCarrier>();
    carrier->Data = std::make_shared<TestLevel>(30);
    container->Bind<CrownDataModel>().FromInstance(crown);
    container->Bind<CoreDataModel>().FromInstance(std::make_shared<CoreDataModel>());
    container->Bind<CrownManager>().AsSingle().WithArguments(std::vector<std::string>{});
    container->Bind<TickSpawnCrownBoosters::LevelCarrier>()
        .WithId("ScriptableLevel")
        .FromInstance(carrier);
    // This fake's spawningFrames is 0, so the settings tick below does not wait and ends within
    // RunTick.
    container->Bind<ICanSpawnPowerUps>().FromInstance(std::make_shared<FakeCanSpawn>());
    container->Build();
    test::LogCapture log;
    auto* crownTick = MakeTick<TickSpawnCrownBoosters>("crown");
    container->Inject(*crownTick);
    EXPECT_TRUE(RunTick(crownTick).IsDone());
    EXPECT_TRUE(log.Contains("FTA   |   Started tick ("));

    int heard = 0;
    Subscription sub = container->Resolve<di::SignalBus>()->Subscribe<SignalEnableSettingsButton>(
        [&](const SignalEnableSettingsButton& s) { heard += s.enable ? 1 : 0; });
    auto* settings = MakeTick<TickEnableSettingsButton>("settings");
    settings->enable = true;
    container->Inject(*settings);
    EXPECT_TRUE(RunTick(settings).IsDone());
    EXPECT_EQ(heard, 1) << "no tutorial controller bound: nothing is due";
}

}  // namespace
}  // namespace pev
