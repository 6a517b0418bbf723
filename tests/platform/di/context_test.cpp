/*
 * Runs project and scene contexts in a small engine world and checks install order, injection
 * order and lifetime. The fixture builds the project container at once and registers two scenes:
 * Game brings its own scene context and installers, while Map has none and serves to unload Game.
 * A loaded scene takes effect in the next RunFrame, so tests pair the two calls. Several
 * installers and scene objects append to one global event list, and comparing that list whole
 * checks both the order and that nothing else was recorded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/di/injectable_registry.h"
#include "platform/di/project_context.h"
#include "platform/di/scene_context.h"
#include "platform/di/signal_bus_installer.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev::di {
namespace {

std::vector<std::string> g_events;

struct SignalLevelQuit {};

struct CoreDataModel {
    // Appears as level 7 in the installer's event, which shows that the model was injected by
    // then.
    int currentLevel = 7;
};

// Lives in the project container; ticked every frame.
struct SessionClock : ITickable {
    void Tick() override { ++ticks; }
    int ticks = 0;
};

// A scene connector that nothing resolves: it exists only because it is disposable.
struct LevelEndMiddleMan : IDisposable, ITickable {
    PEV_INJECT(LevelEndMiddleMan, std::shared_ptr<SignalBus> bus) : bus_(std::move(bus)) {
        g_events.push_back("middle man created");
        sub_ =
            bus_->Subscribe<SignalLevelQuit>([] { g_events.push_back("middle man heard quit"); });
    }
    void Tick() override { ++ticks; }
    void Dispose() override {
        // Ends delivery here and not at destruction, because a shared_ptr held elsewhere can keep
        // the object alive after its disposal.
        sub_.Reset();
        g_events.push_back("middle man disposed");
    }
    std::shared_ptr<SignalBus> bus_;
    Subscription sub_;
    int ticks = 0;
};

// A service a scene installer binds into the project container, once per run.
struct LevelLoader : IDisposable {
    LevelLoader() { ++created; }
    void Dispose() override { ++disposed; }
    static inline int created = 0;
    static inline int disposed = 0;
};

class ProjectInstaller : public ComponentInstaller {
  public:
    void InstallBindings(Container& container) override {
        g_events.push_back("project installer");
        // The bus lives in the project container, so scene objects reach it through their parent
        // and it goes on working after a scene unloads.
        SignalBusInstaller::Install(container);
        DeclareSignal<SignalLevelQuit>(container);
        container.Bind<CoreDataModel>().AsSingle().NonLazy();
        container.BindInterfacesAndSelfTo<SessionClock>().AsSingle().NonLazy();
    }
};

// A data-asset installer: runs before the component installers of its context.
class TutorialNameInstaller : public DataAssetInstaller {
  public:
    void InstallBindings(Container& container) override {
        g_events.push_back("data-asset installer");
        // LevelTimer asks for its string under this same id, so the two spellings must stay equal.
        container.Bind<std::string>().WithId("DailyRewardTutorialName").FromInstance(tutorialName);
    }
    std::string tutorialName = "DailyReward";
};

class GameInstaller : public ComponentInstaller {
  public:
    // Injected before InstallBindings: bound by the project context.
    void Construct(std::shared_ptr<CoreDataModel> core) { core_ = std::move(core); }

    void InstallBindings(Container& container) override {
        // A missing model shows as a question mark in the event, so a failed injection fails the
        // comparison instead of crashing here.
        g_events.push_back(std::string("game installer, level ") +
                           (core_ ? std::to_string(core_->currentLevel) : "?"));
        container.BindInterfacesAndSelfTo<LevelEndMiddleMan>().AsSingle();  // lazy
        // Each load of Game creates a new GameInstaller, but the project container stays. Without
        // the static flag, a second load would bind LevelLoader there again and ResolveAll would
        // return 2.
        if (!isInitialized) {
            auto parents = container.ParentContainers();
            if (!parents.empty())
                parents.front()->BindInterfacesAndSelfTo<LevelLoader>().AsSingle().NonLazy();
            isInitialized = true;
        }
    }
    static inline bool isInitialized = false;

  private:
    std::shared_ptr<CoreDataModel> core_;
};

// A scene component: injected before it wakes, like every component of the scene.
class LevelTimer : public engine::Behaviour {
  public:
    // Draws on both containers: core and loader come from the project container, the tutorial name
    // from the scene's own.
    void Construct(std::shared_ptr<CoreDataModel> core, std::shared_ptr<LevelLoader> loader,
                   WithId<"DailyRewardTutorialName", std::string> tutorial) {
        g_events.push_back("timer injected, tutorial " + tutorial.Get());
        core_ = std::move(core);
        loader_ = std::move(loader);
    }

  protected:
    void Awake() override {
        // The text tells whether injection came first; both pointers must be set.
        g_events.push_back(core_ && loader_ ? "timer awake injected" : "timer awake empty");
    }

  private:
    std::shared_ptr<CoreDataModel> core_;
    std::shared_ptr<LevelLoader> loader_;
};

class ContextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_events.clear();
        // The flag would otherwise stay true from an earlier test, and this test's new project
        // container would never receive a LevelLoader.
        GameInstaller::isInitialized = false;
        LevelLoader::created = LevelLoader::disposed = 0;
        RegisterComponent<GameInstaller>("DiTestGameInstaller");
        RegisterComponent<LevelTimer>("DiTestLevelTimer");
        tutorialAsset = std::make_unique<TutorialNameInstaller>();

        // Runs on every load of Game and creates new objects each time; the data asset belongs to
        // the fixture, and the scene only refers to it.
        world.Scenes().RegisterScene("Game", [this](engine::Scene) {
            auto* contextObject = engine::GameObject::Create("SceneContext");
            contextObject->AddComponent<GameInstaller>();
            auto* context = contextObject->AddComponent<SceneContext>();
            context->dataAssetInstallers.push_back(
                engine::Ref<DataAssetInstaller>(tutorialAsset.get()));
            engine::GameObject::Create("Timer")->AddComponent<LevelTimer>();
        });
        world.Scenes().RegisterScene("Map",
                                     [](engine::Scene) { engine::GameObject::Create("MapRoot"); });

        auto* projectObject = engine::GameObject::Create("ProjectContext");
        projectObject->AddComponent<ProjectInstaller>();
        project = projectObject->AddComponent<ProjectContext>();
        // Building here already records the project installer's event, which is why a test that
        // compares the whole list clears it first.
        project->Build();
    }

    std::shared_ptr<Container> Project() { return project->GetContainer(); }
    // Searches anew on each call, since a reload replaces the context; the result is null when no
    // root object carries one.
    SceneContext* GameContext() {
        auto scene = world.Scenes().GetSceneByName("Game");
        for (auto* root : scene.GetRootGameObjects()) {
            if (auto* context = root->GetComponent<SceneContext>()) return context;
        }
        return nullptr;
    }

    test::EngineWorld world;
    std::unique_ptr<TutorialNameInstaller> tutorialAsset;
    ProjectContext* project = nullptr;
};

TEST_F(ContextTest, SceneContextInstallsInOrderAndInjectsTheSceneBeforeItWakes) {
    EXPECT_EQ(ProjectContext::Instance(), project);
    EXPECT_TRUE(Project()->IsBuilt());
    g_events.clear();
    world.Scenes().LoadScene("Game");
    world.RunFrame();
    // The connector is created while the container is built, before the scene's components are
    // injected, so its event precedes the timer's.
    EXPECT_EQ(g_events, (std::vector<std::string>{
                            "data-asset installer", "game installer, level 7", "middle man created",
                            "timer injected, tutorial DailyReward", "timer awake injected"}));
    auto* context = GameContext();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->GetContainer()->Parent(), Project());
}

TEST_F(ContextTest, LazyDisposableExistsFromBuildAndIsDisposedWhenItsSceneUnloads) {
    world.Scenes().LoadScene("Game");
    world.RunFrame();
    auto bus = Project()->Resolve<SignalBus>();
    bus->Fire<SignalLevelQuit>();
    EXPECT_EQ(g_events.back(), "middle man heard quit");

    g_events.clear();
    world.Scenes().LoadScene("Map");
    world.RunFrame();
    // One entry only: Map has no installers, so nothing but the disposal is recorded.
    EXPECT_EQ(g_events, (std::vector<std::string>{"middle man disposed"}));
    bus->Fire<SignalLevelQuit>();  // reaches no connector of the old scene
    EXPECT_EQ(g_events.size(), 1u);
}

TEST_F(ContextTest, ParentBindingFromASceneInstallerSurvivesTheScene) {
    world.Scenes().LoadScene("Game");
    world.RunFrame();
    auto loader = Project()->Resolve<LevelLoader>();
    EXPECT_EQ(LevelLoader::created, 1);

    world.Scenes().LoadScene("Map");
    world.RunFrame();
    world.Scenes().LoadScene("Game");  // a second scene with the installer adds nothing
    world.RunFrame();
    // The same object across three scene loads shows that its lifetime follows the container it
    // was bound in, not the scene whose installer bound it.
    EXPECT_EQ(Project()->Resolve<LevelLoader>(), loader);
    EXPECT_EQ(LevelLoader::created, 1);
    EXPECT_EQ(LevelLoader::disposed, 0);
    EXPECT_EQ(Project()->ResolveAll<LevelLoader>().size(), 1u);
}

TEST_F(ContextTest, PerFrameListsAreTickedFromTheUpdatePhase) {
    auto clock = Project()->Resolve<SessionClock>();
    world.RunFrames(2);
    EXPECT_EQ(clock->ticks, 2);
    world.Scenes().LoadScene("Game");
    world.RunFrame();  // the scene is built early in the frame and ticks in that frame's Update
    auto middleMan = GameContext()->GetContainer()->Resolve<LevelEndMiddleMan>();
    EXPECT_EQ(middleMan->ticks, 1);
    world.RunFrames(3);
    EXPECT_EQ(middleMan->ticks, 4);
    world.Scenes().LoadScene("Map");
    world.RunFrames(2);
    EXPECT_EQ(middleMan->ticks, 4);
    // Every frame of this test counts for the project clock: 2 + 1 + 3 + 2 = 8. The scene's
    // connector stops at 1 + 3 = 4.
    EXPECT_EQ(clock->ticks, 8);
}

TEST_F(ContextTest, ProjectContainerEndsWithTheProjectContext) {
    // Kept in a local because Project() reads through the context, which the frame below destroys.
    auto container = Project();
    auto clock = container->Resolve<SessionClock>();
    engine::Object::Destroy(project->gameObject());
    world.RunFrame();
    EXPECT_TRUE(container->IsDisposed());
    EXPECT_EQ(ProjectContext::Instance(), nullptr);
    world.RunFrames(2);
    EXPECT_EQ(clock->ticks, 1);  // the frame of the destroy still ticked
}

TEST_F(ContextTest, FaultyInstallerIsReportedAndTheOthersStillRun) {
    class Throwing : public ComponentInstaller {
      public:
        void InstallBindings(Container&) override { throw std::runtime_error("installer failed"); }
    };
    test::LogCapture log;
    auto* go = engine::GameObject::Create("Other project");
    go->AddComponent<Throwing>();
    go->AddComponent<ProjectInstaller>();
    auto* second = go->AddComponent<ProjectContext>();
    second->Build();  // a second project context is refused
    EXPECT_TRUE(log.Contains("A second project context was built"));
    EXPECT_EQ(second->GetContainer(), nullptr);

    auto* sceneObject = engine::GameObject::Create("Standalone");
    sceneObject->AddComponent<Throwing>();
    auto* context = sceneObject->AddComponent<SceneContext>();
    // Builds the scene directly through a runner, so the installer's exception would surface here
    // if BuildScene let it through.
    SceneContextRunner runner(world.Scenes(), Project(), &world.App().Loop());
    runner.BuildScene(sceneObject->scene());
    EXPECT_TRUE(log.Contains("installer failed"));
    EXPECT_TRUE(context->IsBuilt());
}

}  // namespace
}  // namespace pev::di
