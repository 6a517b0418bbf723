/*
 * Measures how long a checker holds the boot scene before the next scene becomes active. A test
 * binds services into the container and picks the checker kind, then BootSeconds loads "Main",
 * whose callback builds the checker, and counts frames until "Next" is active. The services
 * succeed, fail or hang on purpose, so the elapsed time can be compared with the minimum delay and
 * the failures read from the log. The last two tests do without this fixture: one calls the win
 * count function directly, the other checks which scene a controller picks from the current level.
 */
#include "startup/boot/initialization_checker.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/async/sync_context_util.h"
#include "foundation/models/core_data_model.h"
#include "platform/base/time_span.h"
#include "platform/di/container.h"
#include "platform/di/scene_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/preferences.h"
#include "platform/engine/scene_manager.h"
#include "platform/tasks/task_completion_source.h"
#include "platform/tasks/task_utilities.h"
#include "startup/boot/first_loading_scene_from_menu_controller.h"
#include "startup/boot/first_session_initialization_checker.h"
#include "startup/initialisation/initialize_system_async.h"
#include "startup/scenes/scene_loader.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

// A service whose start takes `seconds` of real time and then succeeds or fails.
class TimedService : public InitializeSystemAsync {
  public:
    explicit TimedService(double seconds, bool fails = false) : seconds_(seconds), fails_(fails) {}
    bool IsInitialized() const override { return initialized_; }

  protected:
    void SetIsInitialized(bool value) override { initialized_ = value; }
    tasks::Task<> InitializeInternalAsync() override { return Run(this, seconds_, fails_); }

  private:
    // The coroutine resumes after the delay and writes through self, so the service must still
    // exist then. A duration of 0.5 becomes a delay of 500 ms. On failure the throw comes before
    // SetIsInitialized, so the service stays uninitialised.
    static tasks::Task<> Run(TimedService* self, double seconds, bool fails) {
        co_await tasks::Delay(static_cast<int>(seconds * 1000));
        if (fails) throw std::runtime_error("server unreachable");
        self->SetIsInitialized(true);
    }
    double seconds_;
    bool fails_;
    bool initialized_ = false;
};

// Separate types rather than plain TimedService objects, because the failure log names the type of
// the service.
class SaveRepair : public TimedService {
  public:
    SaveRepair() : TimedService(0.2) {}
};
class LevelChangeLoader : public TimedService {
  public:
    explicit LevelChangeLoader(double seconds = 0.2) : TimedService(seconds) {}
};
class UnreachableGameServer : public TimedService {
  public:
    UnreachableGameServer() : TimedService(0.5, true) {}
};

// Fails before it hands back a task.
class BrokenDownloader : public IInitializeAsync {
  public:
    bool IsInitialized() const override { return false; }
    // There is no co_await or co_return here, so this is a plain function and the exception leaves
    // through the call itself instead of being stored in a task.
    tasks::Task<> InitializeAsync() override { throw std::runtime_error("no catalogue"); }
};

// Never ends.
class HangingSdk : public IInitializeAsync {
  public:
    bool IsInitialized() const override { return false; }
    // Nothing completes never_, so a caller that awaits this task stays suspended.
    tasks::Task<> InitializeAsync() override { return never_.Task(); }

  private:
    tasks::TaskCompletionSource<> never_;
};

enum class Checker { Plain, FirstSession };

class BootTest : public ::testing::Test {
  protected:
    BootTest() {
        SyncContextUtil::Initialize();
        core->SetCurrentLevel(7);
        // The callback runs when the scene is loaded, not when it is registered, so checkerKind
        // and minDelay can still be changed in a test body before BootSeconds.
        world.Scenes().RegisterScene("Main", [this](engine::Scene) {
            auto* go = engine::GameObject::Create("Boot");
            go->AddComponent<di::SceneContext>();
            InitializationChecker* checker = nullptr;
            if (checkerKind == Checker::Plain) {
                checker = go->AddComponent<InitializationChecker>();
            } else {
                checker = go->AddComponent<FirstSessionInitializationChecker>();
            }
            checker->minDelay = minDelay;
            checker->_loadScene = "Next";
        });
        world.Scenes().RegisterScene("Next",
                                     [](engine::Scene) { engine::GameObject::Create("Next"); });
    }

    void Bind(std::shared_ptr<IInitializeAsync> service) {
        container->Bind<IInitializeAsync>().FromInstance(std::move(service));
    }
    // Used by the first-session checker; one test leaves these bindings out to take its fallback
    // path.
    void BindSceneServices() {
        container->Bind<CoreDataModel>().FromInstance(core);
        container->Bind<SceneLoader>().FromInstance(
            std::make_shared<SceneLoader>(TimeSpan::FromSeconds(5)));
    }

    std::string Active() { return world.Scenes().GetActiveScene().name(); }

    // Seconds from the request to load the boot scene until the next scene is active, or
    // nothing within `limit` seconds.
    std::optional<double> BootSeconds(double limit = 10.0) {
        world.Scenes().LoadScene("Main");
        int frames = 0;
        // Turns the limit into frames: with a step of 0.02 s, 10 s would be about 500. The
        // predicate adds one frame per evaluation while the next scene is not active, and also
        // turns true once the limit is passed, so Active() is asked again afterwards to tell
        // success from running out. The + 2 lets the predicate's own limit act first.
        const int maxFrames = static_cast<int>(limit / world.App().DefaultDelta());
        const bool left = world.RunUntil([&] { return Active() == "Next" || ++frames > maxFrames; },
                                         maxFrames + 2) &&
                          Active() == "Next";
        if (!left) return std::nullopt;
        return frames * world.App().DefaultDelta();
    }

    test::TempDataFolder data;
    test::EngineWorld world;
    test::LogCapture log;
    std::shared_ptr<di::Container> container = di::Container::Create();
    // Built from the scenes, the container and the loop, so it is declared after them and
    // destroyed before them.
    di::SceneContextRunner runner{world.Scenes(), container, &world.App().Loop()};
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    Checker checkerKind = Checker::Plain;
    float minDelay = 1.0f;
};

TEST_F(BootTest, WithNothingToWaitForTheNextSceneLoadsInTheFirstFrame) {
    auto seconds = BootSeconds();
    ASSERT_TRUE(seconds.has_value());
    EXPECT_LE(*seconds, 3 * world.App().DefaultDelta()) << "minDelay is not applied";
}

// A SaveRepair of 0.2 s is bound in both cases; serviceSeconds is the second service, and expected
// is the larger of that and the 1 s minimum delay.
struct TimingCase {
    const char* name;
    double serviceSeconds;
    double expected;
};

class BootTimingTest : public BootTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(BootTimingTest, TheBootWaitsForTheSlowerOfTheServicesAndTheMinimumDelay) {
    Bind(std::make_shared<SaveRepair>());
    Bind(std::make_shared<LevelChangeLoader>(GetParam().serviceSeconds));
    auto seconds = BootSeconds();
    ASSERT_TRUE(seconds.has_value());
    // The delay and the services overlap: 3 s of service with a 1 s delay gives 3 s, not 4 s. The
    // extra 0.1 s leaves room for the frames of the scene switch.
    EXPECT_GE(*seconds, GetParam().expected);
    EXPECT_LT(*seconds, GetParam().expected + 0.1);
}

INSTANTIATE_TEST_SUITE_P(Services, BootTimingTest,
                         ::testing::Values(TimingCase{"FastServicesWaitForTheMinimumDelay", 0.2,
                                                      1.0},
                                           TimingCase{"ASlowServiceHoldsTheBootLonger", 3.0, 3.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BootTest, AFailedServiceIsNamedAndTheBootGoesOn) {
    Bind(std::make_shared<SaveRepair>());
    // This failure arrives through a task after 0.5 s, the next one is thrown at once. Both are
    // over before the 1 s minimum delay, so the boot time stays at that minimum.
    Bind(std::make_shared<UnreachableGameServer>());
    Bind(std::make_shared<BrokenDownloader>());
    auto seconds = BootSeconds();
    ASSERT_TRUE(seconds.has_value()) << "the game must not freeze at boot";
    EXPECT_GE(*seconds, 1.0);
    EXPECT_LT(*seconds, 1.1);
    EXPECT_TRUE(
        log.ContainsExact("InitializationChecker | UnreachableGameServer failed to start: "
                          "std::runtime_error: server unreachable"))
        << ::testing::PrintToString(log.Messages());
    EXPECT_TRUE(
        log.ContainsExact("InitializationChecker | BrokenDownloader failed to start: "
                          "std::runtime_error: no catalogue"));
    EXPECT_FALSE(log.Contains("SaveRepair failed"));
}

TEST_F(BootTest, AHangingServiceHoldsTheBoot) {
    Bind(std::make_shared<SaveRepair>());
    Bind(std::make_shared<HangingSdk>());
    EXPECT_FALSE(BootSeconds(10.0).has_value());
    EXPECT_EQ(Active(), "Main");
}

TEST_F(BootTest, ServicesBoundWithAnIdAreNotAwaited) {
    // This service never ends, so if the checker awaited it the boot would not leave at all;
    // ending below 1.1 s shows it was left out.
    container->Bind<IInitializeAsync>()
        .WithId("AnalyticsPlatformInitializer")
        .FromInstance(std::make_shared<HangingSdk>());
    Bind(std::make_shared<SaveRepair>());
    auto seconds = BootSeconds();
    ASSERT_TRUE(seconds.has_value());
    EXPECT_LT(*seconds, 1.1);
}

TEST_F(BootTest, TheFirstSessionCheckerStoresTheWinCountAndLeavesThroughTheSceneLoader) {
    checkerKind = Checker::FirstSession;
    BindSceneServices();
    Bind(std::make_shared<SaveRepair>());
    auto seconds = BootSeconds();
    ASSERT_TRUE(seconds.has_value());
    // The fixture sets level 7, so 6 levels are won. The default of -1 makes a missing key differ
    // from a stored count.
    EXPECT_EQ(engine::Preferences::GetInt(FirstSessionInitializationChecker::ZoduruIntKey, -1), 6);
    EXPECT_TRUE(log.Contains("Load Scene Next")) << "the scene loader ran the switch";
}

TEST_F(BootTest, TheFirstSessionCheckerLoadsItsSceneOnLevelOneTooAndStoresNothing) {
    checkerKind = Checker::FirstSession;
    core->SetCurrentLevel(1);
    BindSceneServices();
    ASSERT_TRUE(BootSeconds().has_value());
    // On level 1 the key is left absent rather than set to 0.
    EXPECT_FALSE(engine::Preferences::HasKey(FirstSessionInitializationChecker::ZoduruIntKey));
}

TEST_F(BootTest, TheFirstSessionCheckerWithoutItsServicesStillLeaves) {
    checkerKind = Checker::FirstSession;
    ASSERT_TRUE(BootSeconds().has_value());
    EXPECT_TRUE(log.Contains("No scene loader: Next is loaded directly"));
}

TEST(ZoduruIntTest, TheWinCountStartsFromTheLevelsAlreadyWonAndIsNeverOverwritten) {
    struct Case {
        int level;
        std::optional<int> stored;
        std::optional<int> expected;
    };
    // The count is the level minus one: 7 gives 6 and 2 gives 1, while 1 stores nothing. In the
    // last two cases the stored value wins, and a stored 0 counts as present, so level 9 does not
    // turn it into 8.
    for (const Case& c : {Case{7, std::nullopt, 6}, Case{2, std::nullopt, 1},
                          Case{1, std::nullopt, std::nullopt}, Case{7, 3, 3}, Case{9, 0, 0}}) {
        SCOPED_TRACE(c.level);
        // Fresh for each case: the level 1 case expects no key although the cases before it stored
        // one.
        test::TempDataFolder data;
        const char* key = FirstSessionInitializationChecker::ZoduruIntKey;
        if (c.stored) engine::Preferences::SetInt(key, *c.stored);
        FirstSessionInitializationChecker::StoreLevelWinCountIfMissing(c.level);
        if (c.expected) {
            EXPECT_EQ(engine::Preferences::GetInt(key, -1), *c.expected);
        } else {
            EXPECT_FALSE(engine::Preferences::HasKey(key));
        }
    }
}

TEST(FirstLoadingSceneTest, LevelOneTakesTheFirstSessionRoadEveryOtherLevelTheDefault) {
    struct Case {
        std::optional<int> level;  // none: no core data bound
        const char* expected;
    };
    for (const Case& c :
         {Case{1, "FirstSession"}, Case{2, "Map"}, Case{40, "Map"}, Case{std::nullopt, "Map"}}) {
        SCOPED_TRACE(c.level.value_or(-1));
        test::EngineWorld world;
        test::LogCapture log;
        auto container = di::Container::Create();
        // Without a binding the controller falls back to the default scene and logs it; the last
        // check demands that message in exactly this case.
        if (c.level) {
            auto core = std::make_shared<CoreDataModel>();
            core->SetCurrentLevel(*c.level);
            container->Bind<CoreDataModel>().FromInstance(core);
        }
        di::SceneContextRunner runner(world.Scenes(), container, &world.App().Loop());
        world.Scenes().RegisterScene("Forward", [](engine::Scene) {
            auto* go = engine::GameObject::Create("Forward");
            go->AddComponent<di::SceneContext>();
            auto* controller = go->AddComponent<FirstLoadingSceneFromMenuController>();
            controller->_firstSessionNextScene = "FirstSession";
            controller->_defaultNextScene = "Map";
        });
        world.Scenes().RegisterScene("FirstSession", [](engine::Scene) {});
        world.Scenes().RegisterScene("Map", [](engine::Scene) {});
        world.Scenes().LoadScene("Forward");
        world.RunFrames(3);
        EXPECT_EQ(world.Scenes().GetActiveScene().name(), c.expected);
        EXPECT_EQ(log.Contains("No core data"), !c.level.has_value());
    }
}

}  // namespace
}  // namespace pev
