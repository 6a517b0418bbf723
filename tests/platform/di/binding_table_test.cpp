// An installer written like the game's binding tables: one binding per line, with every
// form, source, scope and eagerness the tables use. The tests check what each line means.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/time_span.h"
#include "platform/di/container_extensions.h"
#include "platform/di/injectable_registry.h"
#include "platform/di/project_context.h"
#include "platform/di/signal_bus_installer.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/vector3.h"
#include "platform/engine/object_template.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev::di {
namespace {

// Starting returns nothing, so a caller cannot wait for it or learn of a failure. The tests can
// only count the calls.
struct IInitializeAsync {
    virtual ~IInitializeAsync() = default;
    virtual void InitializeAsync() = 0;
};
// Counts starts for several of the fakes below. Because it is polymorphic, a test holding an
// unrelated interface can cast across to it and read the counter.
struct Starts : IInitializeAsync {
    void InitializeAsync() override { ++starts; }
    int starts = 0;
};

// Plain services.
struct CoreDataModel {
    bool IsTestUser = false;
};
struct SceneLoader {
    // The table supplies the timeout through WithArguments; there is no TimeSpan binding that
    // could fill it.
    PEV_INJECT(SceneLoader, TimeSpan timeout) : timeout(timeout) {}
    TimeSpan timeout;
};
struct CommitHashLoader {};
struct LevelNumberValidator {};
struct LevelDesignEventSender : IDisposable {  // own type only: not disposed by the container
    void Dispose() override { disposed = true; }
    bool disposed = false;
};

// Engine components and data assets.
class CoroutineRunner : public engine::Behaviour {
  public:
    // Takes the dependency after construction, because a component is created on its game object
    // first and injected afterwards.
    void Construct(std::shared_ptr<CoreDataModel> core) { core_ = std::move(core); }
    std::shared_ptr<CoreDataModel> core_;
};
class DayChangeListenerUtc : public engine::Behaviour {
  public:
    void Construct(std::shared_ptr<SignalBus> bus) { bus_ = std::move(bus); }
    std::shared_ptr<SignalBus> bus_;
};
struct INetworkConnectionChecker {
    virtual ~INetworkConnectionChecker() = default;
    virtual bool CanConnect() const = 0;
};
// Has no Construct method and needs no injection. It is placed in the scene by SetUp and found
// there, not created by the container.
class InternetConnectionListener : public engine::Behaviour, public INetworkConnectionChecker {
  public:
    bool CanConnect() const override { return true; }
};
class GameAudio : public engine::DataAsset {};

// Interfaces and self.
struct SpriteAtlasLoader : IDisposable {
    using Interfaces = TypeList<IDisposable>;
    void LoadSpriteAtlas(const std::string& name) { loaded.push_back(name); }
    void Dispose() override { disposed = true; }
    std::vector<std::string> loaded;
    bool disposed = false;
};
struct PopupManager : IDisposable {
    // The bus comes from the container and the two transforms from the binding's arguments. Both
    // transforms have the same type, so their order alone decides which is the parent and which
    // the background.
    PEV_INJECT(PopupManager, std::shared_ptr<SignalBus> bus,
               engine::Ref<engine::Transform> popupParent,
               engine::Ref<engine::Transform> popupBackground)
        : parent(popupParent), background(popupBackground) {}
    void Dispose() override {}
    engine::Ref<engine::Transform> parent, background;
};
struct PopoverProvider : ITickable {
    // Asks for the interface, and the test expects the very container that holds the binding, not
    // a copy or a wrapper.
    PEV_INJECT(PopoverProvider, std::shared_ptr<IInstantiator> instantiator)
        : instantiator(std::move(instantiator)) {}
    void Tick() override { ++ticks; }
    std::shared_ptr<IInstantiator> instantiator;
    int ticks = 0;
};
struct GameServerSystem : IInitializeAsync {
    using Interfaces = TypeList<IInitializeAsync>;
    void InitializeAsync() override { ++starts; }
    int starts = 0;
};

// To a concrete type.
struct AudioController {
    virtual ~AudioController() = default;
};
struct MiddlewareAudioController : AudioController {
    PEV_INJECT(MiddlewareAudioController, engine::Ref<GameAudio> audio) : audio(audio) {}
    engine::Ref<GameAudio> audio;
};
struct CameraPositionExchanger {
    // Both cameras share a type, and that type is also bound in the container. The explicit
    // arguments must fill both parameters in order, or ui would end up as the main camera.
    PEV_INJECT(CameraPositionExchanger, engine::Ref<engine::Camera> mainCamera,
               engine::Ref<engine::Camera> uiCamera)
        : main(mainCamera), ui(uiCamera) {}
    engine::Ref<engine::Camera> main, ui;
};

// Hand-over carriers: one per id.
template <class T>
struct DataCarrier {
    // The braces value-initialize the content, so a carrier that nobody has filled holds 0 for an
    // int and an empty map for a map.
    T Data{};
};

// Remote-data initializer: created through the container with its path data.
struct PathData {
    std::string PersistentFileName, RemoteConfigKey, ResourcesFilePath;
};
struct RateUsInitializer : Starts {
    PEV_INJECT(RateUsInitializer, PathData paths) : paths(std::move(paths)) {}
    PathData paths;
};

// Analytics back ends told apart by id.
struct IAnalyticsEvent {
    virtual ~IAnalyticsEvent() = default;
};
// The two bases are unrelated, so going from IAnalyticsEvent to the start counter takes a
// dynamic_cast rather than a static one.
struct PrimaryAnalyticsEvent : IAnalyticsEvent, Starts {};
struct AttributionAnalyticsEvent : IAnalyticsEvent, Starts {};
struct IDefaultParameterProvider {
    virtual ~IDefaultParameterProvider() = default;
};
struct DefaultParameterMiddleMan : IDefaultParameterProvider {};

// Provider and model.
struct RewardedAdDataModel {
    int watched = 0;
};
struct RewardedAdDataProviderPlayOn {
    // Hands out the same model on every call, which is why a binding made through this getter can
    // be compared by pointer with the provider's own model.
    std::shared_ptr<RewardedAdDataModel> Model() const { return model; }
    std::shared_ptr<RewardedAdDataModel> model = std::make_shared<RewardedAdDataModel>();
};
struct EventTokenCollection {
    // Records whether a real dependency arrived: a call with a null pointer leaves the flag false,
    // just like no call at all.
    void Construct(std::shared_ptr<CoreDataModel> core) { injected = core != nullptr; }
    bool injected = false;
};
struct TutorialsContainerBase {
    std::string key;
};

std::shared_ptr<Starts> StartAndReturn(std::shared_ptr<Starts> service) {
    service->InitializeAsync();  // started and forgotten before it is returned
    return service;
}

// A scene installer that binds into its parent container once per run.
class BundleSystemInstaller : public ComponentInstaller {
  public:
    // Shared by every instance and not tied to a container's life, so it survives from one test to
    // the next. Each test that depends on it has to start from false.
    static inline bool _isInitialized = false;
    void InstallBindings(Container& Container) override {
        if (_isInitialized) return;
        auto parents = Container.ParentContainers();
        if (parents.empty()) {
            engine::Debug::LogError(
                "Cannot find parent container. Abort initializing bundle downloaders.");
            return;
        }
        // Binds into the first parent instead of this installer's own container, so that code
        // holding only the parent can resolve the service.
        parents.front()->BindInterfacesAndSelfTo<GameServerSystem>().AsSingle().NonLazy();
        // Set only after the binding succeeded. The early return for a missing parent leaves it
        // false, so a later call tries again.
        _isInitialized = true;
    }
};

// Holds one row for each binding form. The fields must be filled before InstallBindings runs,
// because several rows pass them on at once and one reads through bottomBoostersBar. Some
// factories capture this and read fields when they are invoked, so the installer has to be alive
// then.
class ExampleInstaller : public ComponentInstaller {
  public:
    // Editor fields.
    engine::Ref<engine::ObjectTemplate> dayChangeListenerUtc;
    engine::Ref<engine::ObjectTemplate> loadingScreenPrefab;
    engine::Ref<engine::Transform> _popupParent, _background;
    engine::Ref<engine::Camera> mainCamera, uiCamera;
    engine::Ref<engine::Transform> bottomBoostersBar;
    engine::Ref<GameAudio> _gameAudio;
    bool remotePathAvailable = false;

    void InstallBindings(Container& Container) override {
        // Provides the SignalBus that DayChangeListenerUtc and PopupManager ask for; without it
        // those eager rows could not be built.
        SignalBusInstaller::Install(Container);
        Container.Bind<CoreDataModel>().AsSingle().NonLazy();
        Container.Bind<SceneLoader>().AsSingle().WithArguments(TimeSpan::FromSeconds(5));
        Container.Bind<CommitHashLoader>().AsSingle().NonLazy();
        Container.Bind<CoroutineRunner>()
            .FromMethod([this](InjectionContext& c) {
                return c.Container().InstantiateComponent<CoroutineRunner>(*gameObject());
            })
            .AsSingle()
            .NonLazy();
        // The prefab is read from the field when the factory runs. The clone is created through
        // the container, and the test confirms that its bus was injected.
        Container.Bind<DayChangeListenerUtc>()
            .FromMethod([this](InjectionContext& c) {
                return ContainerExtensions::InstantiatePrefab<DayChangeListenerUtc>(
                    c.Container(), dayChangeListenerUtc);
            })
            .AsSingle()
            .NonLazy();
        // Relies on an InternetConnectionListener already standing in the scene, since this source
        // looks a component up instead of making one.
        Container.Bind<INetworkConnectionChecker>()
            .To<InternetConnectionListener>()
            .FromComponentInScene()
            .AsSingle();
        // The bound type is the general Behaviour, so the id is what tells this row from any other
        // component bound the same way.
        Container.Bind<engine::Behaviour>()
            .WithId("LoadingScreen")
            .FromComponentInNewPrefab(loadingScreenPrefab.Get())
            .AsSingle()
            .NonLazy();
        // The callback receives the finished object and loads two atlases. Resolving the loader
        // later must show both names in this order, and once each.
        Container.BindInterfacesAndSelfTo<SpriteAtlasLoader>().AsSingle().NonLazy().OnInstantiated(
            [](SpriteAtlasLoader& loader) {
                loader.LoadSpriteAtlas("AT_UI_First");
                loader.LoadSpriteAtlas("AT_UI_Second");
            });
        // The arguments are matched by position among equal types: the popup parent first, then
        // the background.
        Container.BindInterfacesAndSelfTo<PopupManager>().AsSingle().NonLazy().WithArguments(
            _popupParent, _background);
        Container.BindInterfacesAndSelfTo<PopoverProvider>().AsSingle();
        Container.Bind<AudioController>()
            .To<MiddlewareAudioController>()
            .AsSingle()
            .NonLazy()
            .WithArguments(_gameAudio);
        Container.Bind<engine::Camera>().FromInstance(mainCamera).AsSingle().NonLazy();
        Container.Bind<CameraPositionExchanger>().AsSingle().NonLazy().WithArguments(mainCamera,
                                                                                     uiCamera);
        // The position is read once, while the table is being installed. The bar must be in place
        // by then, and moving it later is not picked up by this line.
        Container.Bind<engine::Vector3>()
            .WithId("BottomBoostersBarPosition")
            .FromInstance(bottomBoostersBar->position())
            .AsSingle();
        // This row and the next bind the same type, so only the ids keep them apart. The test
        // requires two different carriers, meaning AsCached must not share one instance between
        // the rows.
        Container.Bind<DataCarrier<int>>().WithId("GameWinBattlePassReward").AsCached();
        Container.Bind<DataCarrier<int>>().WithId("GameWinPiggyBankReward").AsCached();
        Container.Bind<DataCarrier<std::map<std::string, int>>>()
            .WithId("ItemDefaultColorsId")
            .AsCached();
        Container.Bind<LevelNumberValidator>().AsSingle().Lazy();
        Container.Bind<LevelDesignEventSender>().AsSingle().NonLazy();

        // Outside services started while the container is built.
        Container.Bind<IInitializeAsync>()
            .WithId("AnalyticsPlatformInitializer")
            .FromMethod([](InjectionContext& c) {
                return StartAndReturn(c.Container().Instantiate<Starts>());
            })
            .AsCached()
            .NonLazy();
        // Has no id, so a plain Resolve of IAnalyticsEvent must find this one, even though another
        // back end is bound to the same interface under an id further down.
        Container.Bind<IAnalyticsEvent>()
            .FromMethod([](InjectionContext& c) {
                return c.Container().Instantiate<PrimaryAnalyticsEvent>();
            })
            .AsCached()
            .NonLazy();
        // IfNotBound makes this a fallback: the row counts only when the interface has no binding
        // yet. No earlier row of this table binds it.
        Container.Bind<IDefaultParameterProvider>()
            .To<DefaultParameterMiddleMan>()
            .AsCached()
            .NonLazy()
            .IfNotBound();
        // Started by the callback instead of a factory method. The callback takes the concrete
        // type, which has InitializeAsync, while the bound interface does not.
        Container.Bind<IAnalyticsEvent>()
            .WithId("AttributionAnalyticsEvent")
            .To<AttributionAnalyticsEvent>()
            .AsCached()
            .NonLazy()
            .OnInstantiated([](AttributionAnalyticsEvent& e) { e.InitializeAsync(); });
        Container.Bind<RateUsInitializer>()
            .FromMethod([](InjectionContext& c) {
                // The paths are passed directly to the constructor, so PathData needs no binding.
                // The object is started here, before anyone receives it, which is why the test
                // finds a count of 1.
                PathData paths{"rateus", "RateUs", "RateUs"};
                auto initializer =
                    ContainerExtensions::Instantiate<RateUsInitializer>(c.Container(), paths);
                initializer->InitializeAsync();
                return initializer;
            })
            .AsSingle()
            .NonLazy();
        auto tokens = std::make_shared<EventTokenCollection>();
        Container.Bind<EventTokenCollection>().FromInstance(tokens).AsSingle().NonLazy();
        // The instance was made with make_shared and so never went through the container's own
        // creation. Queuing it is what gets its Construct called; without this line, injected
        // would stay false.
        Container.QueueForInject(tokens);

        // Model from its provider; several models of one type told apart by id.
        Container.Bind<RewardedAdDataProviderPlayOn>().AsSingle().NonLazy();
        // Resolves the provider and binds whatever its Model() returns, so both lead to one
        // object. With the id set, a lookup without an id must find nothing.
        Container.Bind<RewardedAdDataModel>()
            .WithId("RewardedAdPlayOnModel")
            .FromResolveGetter<RewardedAdDataProviderPlayOn>(&RewardedAdDataProviderPlayOn::Model)
            .AsCached()
            .NonLazy();
        Container.Bind<std::string>()
            .WithId("DailyRewardTutorialName")
            .FromInstance(std::string("DailyReward"))
            .AsCached()
            .NonLazy();

        // Bound late, once the remote content address is known.
        frameHook_ = engine::FrameLoop::Current()->AddPhaseHook(
            engine::FramePhase::Update, [this, &Container] {
                // The hook keeps returning early until the flag is raised, and bound_ then stops
                // it from adding the same row again on later frames.
                if (!remotePathAvailable || bound_) return;
                bound_ = true;
                Container.Bind<TutorialsContainerBase>()
                    .WithId("Game")
                    .FromInstance(std::make_shared<TutorialsContainerBase>(
                        TutorialsContainerBase{"GameTutorialsContainer"}))
                    .AsCached()
                    .NonLazy();
            });
    }

  protected:
    // The hook captures this installer and the container by reference, so it has to be dropped
    // when the installer is destroyed, before another frame could call it.
    void OnDestroy() override { frameHook_.Reset(); }

  private:
    Subscription frameHook_;
    bool bound_ = false;
};

class BindingTableTest : public ::testing::Test {
  protected:
    // The order matters: component types are registered, then templates and scene objects are
    // made, then the installer's fields are filled. Build comes last because it runs the table,
    // whose eager rows use all of these.
    void SetUp() override {
        // An earlier test may have left the flag set, in which case the scene installer would skip
        // its binding.
        BundleSystemInstaller::_isInitialized = false;
        RegisterComponent<CoroutineRunner>("DiTableCoroutineRunner");
        RegisterComponent<DayChangeListenerUtc>("DiTableDayChangeListenerUtc");
        RegisterComponent<ExampleInstaller>("DiTableExampleInstaller");
        RegisterComponent<engine::Behaviour>("DiTableBehaviour");

        dayTemplate = engine::ObjectTemplate::Create("DayChangeListener");
        engine::TemplateCloner::AttachDetached(*dayTemplate->root(),
                                               std::make_unique<DayChangeListenerUtc>());
        loadingTemplate = engine::ObjectTemplate::Create("LoadingScreen");
        engine::TemplateCloner::AttachDetached(*loadingTemplate->root(),
                                               std::make_unique<engine::Behaviour>());
        // Must exist before Build, because the connection checker row looks for this component in
        // the scene.
        engine::GameObject::Create("Connection")->AddComponent<InternetConnectionListener>();
        audio = std::make_unique<GameAudio>();

        auto* projectObject = engine::GameObject::Create("ProjectContext");
        // Added to the same object as the ProjectContext and ahead of it, so that the context can
        // find the installer when it builds.
        installer = projectObject->AddComponent<ExampleInstaller>();
        installer->dayChangeListenerUtc = dayTemplate.get();
        installer->loadingScreenPrefab = loadingTemplate.get();
        installer->_popupParent =
            engine::GameObject::Create("Popups", projectObject->transform())->transform();
        installer->_background =
            engine::GameObject::Create("Background", projectObject->transform())->transform();
        installer->mainCamera =
            engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        installer->uiCamera =
            engine::GameObject::Create("UI Camera")->AddComponent<engine::Camera>();
        auto* bar = engine::GameObject::Create("BottomBar");
        // The y of -4 is the value the test later reads back through the BottomBoostersBarPosition
        // id.
        bar->transform()->SetPosition(engine::Vector3(0, -4, 0));
        installer->bottomBoostersBar = bar->transform();
        installer->_gameAudio = audio.get();
        project = projectObject->AddComponent<ProjectContext>();
        project->Build();
        container = project->GetContainer();
    }

    // Declared first and therefore destroyed last, so the world outlives the templates, the audio
    // asset and the container pointer declared after it.
    test::EngineWorld world;
    std::unique_ptr<engine::ObjectTemplate> dayTemplate, loadingTemplate;
    std::unique_ptr<GameAudio> audio;
    ExampleInstaller* installer = nullptr;
    ProjectContext* project = nullptr;
    std::shared_ptr<Container> container;
};

TEST_F(BindingTableTest, EveryRowMeansWhatTheTableSays) {
    EXPECT_EQ(container->Resolve<SceneLoader>()->timeout, TimeSpan::FromSeconds(5));
    auto runner = container->Resolve<CoroutineRunner>();
    // The factory adds the runner to the installer's own object, so the two must share it; a
    // runner on a fresh object would fail here.
    EXPECT_EQ(runner->gameObject(), installer->gameObject());
    EXPECT_EQ(runner->core_, container->Resolve<CoreDataModel>());
    EXPECT_NE(container->Resolve<DayChangeListenerUtc>()->bus_, nullptr);
    EXPECT_TRUE(container->Resolve<INetworkConnectionChecker>()->CanConnect());
    // The suffix shows that the resolved component sits on a clone, not on the template itself.
    EXPECT_EQ(container->ResolveId<engine::Behaviour>("LoadingScreen")->gameObject()->name(),
              "LoadingScreen(Clone)");
    EXPECT_EQ(container->Resolve<SpriteAtlasLoader>()->loaded,
              (std::vector<std::string>{"AT_UI_First", "AT_UI_Second"}));
    auto popups = container->Resolve<PopupManager>();
    EXPECT_EQ(popups->parent, installer->_popupParent);
    EXPECT_EQ(popups->background, installer->_background);
    // The static_cast holds only while the table maps AudioController to
    // MiddlewareAudioController. If that row changes, this line must change with it.
    EXPECT_EQ(static_cast<MiddlewareAudioController&>(*container->Resolve<AudioController>()).audio,
              installer->_gameAudio);
    EXPECT_EQ(container->Resolve<engine::Camera>().get(), installer->mainCamera.Get());
    auto cameras = container->Resolve<CameraPositionExchanger>();
    // The ui camera is the telling one: the container's own Camera binding is the main camera, so
    // a parameter filled from there would not match.
    EXPECT_EQ(cameras->ui, installer->uiCamera);
    EXPECT_FLOAT_EQ(container->ResolveId<engine::Vector3>("BottomBoostersBarPosition")->y, -4.0f);
    // Compares addresses, not contents. Both carriers hold 0, so comparing their data could not
    // tell them apart.
    EXPECT_NE(container->ResolveId<DataCarrier<int>>("GameWinBattlePassReward"),
              container->ResolveId<DataCarrier<int>>("GameWinPiggyBankReward"));
    EXPECT_EQ(*container->ResolveId<std::string>("DailyRewardTutorialName"), "DailyReward");
    EXPECT_TRUE(container->Resolve<EventTokenCollection>()->injected);
}

TEST_F(BindingTableTest, OutsideServicesStartWhileTheContainerIsBuilt) {
    // The pointer is cast back to the concrete type to read its counter. A count of 1 means the
    // factory ran once and that resolving again does not start the service anew.
    EXPECT_EQ(std::dynamic_pointer_cast<Starts>(
                  container->ResolveId<IInitializeAsync>("AnalyticsPlatformInitializer"))
                  ->starts,
              1);
    auto attribution = container->ResolveId<IAnalyticsEvent>("AttributionAnalyticsEvent");
    EXPECT_EQ(dynamic_cast<Starts&>(*attribution).starts, 1);
    // Checks the concrete type to prove that the lookup without an id did not pick up the
    // attribution back end.
    EXPECT_NE(dynamic_cast<PrimaryAnalyticsEvent*>(container->Resolve<IAnalyticsEvent>().get()),
              nullptr);
    auto rateUs = container->Resolve<RateUsInitializer>();
    EXPECT_EQ(rateUs->starts, 1);
    EXPECT_EQ(rateUs->paths.PersistentFileName, "rateus");
    EXPECT_EQ(container->ResolveId<RewardedAdDataModel>("RewardedAdPlayOnModel"),
              container->Resolve<RewardedAdDataProviderPlayOn>()->Model());
    EXPECT_EQ(container->TryResolve<RewardedAdDataModel>(), nullptr);
}

TEST_F(BindingTableTest, ListLookupSeesOnlyBindingsWithoutId) {
    // A boot-check style list: the id'd initializer is never part of it.
    EXPECT_TRUE(container->ResolveAll<IInitializeAsync>().empty());
    // The scene gets its installer before its SceneContext, like the project object in SetUp. Its
    // container needs the project container as parent, because that is where the installer puts
    // the binding.
    world.Scenes().RegisterScene("Boot", [](engine::Scene) {
        auto* go = engine::GameObject::Create("SceneContext");
        go->AddComponent<BundleSystemInstaller>();
        go->AddComponent<SceneContext>();
    });
    world.Scenes().LoadScene("Boot");
    world.RunFrame();
    auto list = container->ResolveAll<IInitializeAsync>();
    // Exactly one entry: the GameServerSystem added by the scene. The initializer bound under an
    // id would make it two.
    ASSERT_EQ(list.size(), 1u);
    // Casting to the interface first compares like with like, and shows that the interface and the
    // type itself lead to a single instance.
    EXPECT_EQ(list[0],
              std::static_pointer_cast<IInitializeAsync>(container->Resolve<GameServerSystem>()));
}

TEST_F(BindingTableTest, PerFrameAndLateRowsAndWhatIsNotDisposed) {
    // Resolved before any frame runs, so that the two frames below give exactly two ticks.
    auto popover = container->Resolve<PopoverProvider>();
    world.RunFrames(2);
    EXPECT_EQ(popover->ticks, 2);
    EXPECT_EQ(popover->instantiator, container);

    // No frame has seen the flag raised yet, so the row must be absent. One frame after raising
    // it, the same lookup has to succeed.
    EXPECT_EQ(container->TryResolveId<TutorialsContainerBase>("Game"), nullptr);
    installer->remotePathAvailable = true;
    world.RunFrame();
    EXPECT_EQ(container->ResolveId<TutorialsContainerBase>("Game")->key, "GameTutorialsContainer");

    // These two pointers keep the objects alive past the container, so their flags can still be
    // read after the project object is gone.
    auto sender = container->Resolve<LevelDesignEventSender>();
    auto atlas = container->Resolve<SpriteAtlasLoader>();
    engine::Object::Destroy(project->gameObject());
    // Destroy is followed by a frame so that the removal and the disposal that comes with it have
    // taken place before the checks.
    world.RunFrame();
    // The atlas loader is bound with its interfaces, IDisposable among them, and is disposed. The
    // sender implements the same interface but is bound by its own type alone, so it is left as it
    // was.
    EXPECT_TRUE(atlas->disposed);
    EXPECT_FALSE(sender->disposed);
}

TEST(BindingTableStandalone, SceneInstallerWithoutParentReportsAndRetries) {
    test::EngineWorld world;
    test::LogCapture log;
    BundleSystemInstaller::_isInitialized = false;
    // Created directly, without a parent, which is the case the installer has to report.
    auto container = Container::Create();
    // A plain local object is enough here, since InstallBindings uses the container it is given
    // and the static flag, not a game object.
    BundleSystemInstaller installer;
    installer.InstallBindings(*container);
    EXPECT_TRUE(
        log.ContainsExact("Cannot find parent container. Abort initializing bundle downloaders."));
    EXPECT_FALSE(BundleSystemInstaller::_isInitialized);
}

}  // namespace
}  // namespace pev::di
