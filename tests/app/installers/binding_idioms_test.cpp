/*
 * Checks the shared binding helpers against small fake services in a bare container. The fakes
 * count their starts, per object and in static totals, so a test can see that a service was
 * started during Build, before a lookup could have created it. The data set fake also keeps its
 * start pending until the test ends it with Finish or Fail, and frames are then run to let the
 * waiting code continue. Other tests cover models taken from their providers and the lookups with
 * and without an id.
 */
#include "app/installers/binding_idioms.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/installers/ads_analytics/analytics_data_model_installer.h"
#include "foundation/async/sync_context_util.h"
#include "foundation/models/analytics_data_model.h"
#include "foundation/models/analytics_data_provider.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/core_data_provider.h"
#include "foundation/save/save_writer.h"
#include "platform/base/file_system.h"
#include "platform/di/container.h"
#include "platform/engine/application.h"
#include "platform/tasks/task_completion_source.h"
#include "platform/tasks/task_utilities.h"
#include "startup/initialisation/initialize_system_async.h"
#include "startup/remote_data/path_data.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

// A service-data set whose start ends when the test says so, counting its starts.
class DataSetInitializer : public InitializeSystemAsync {
  public:
    // The injected constructor takes the path that the binding helper assembles from its three
    // strings.
    PEV_INJECT(DataSetInitializer, PathData pathData) : pathData_(std::move(pathData)) {}

    bool IsInitialized() const override { return initialized_; }
    const PathData& Path() const { return pathData_; }
    int Starts() const { return starts_; }
    // Starts of every instance, so a test can tell what happened before its first lookup.
    static inline int allStarts = 0;
    // Only completes the pending task. The initialized flag is set by Run when it resumes, so a
    // test runs a frame before it looks at the outcome.
    void Finish() { done_.SetResult(); }
    void Fail() { done_.SetException(std::make_exception_ptr(std::runtime_error("no data"))); }

  protected:
    void SetIsInitialized(bool value) override { initialized_ = value; }
    // Counts on entry, before anything is awaited, so a start that is still pending or later fails
    // is counted too.
    tasks::Task<> InitializeInternalAsync() override {
        ++starts_;
        ++allStarts;
        return Run(this, done_.Task());
    }

  private:
    // The task is passed by value, so the coroutine keeps its own copy while suspended. The object
    // is held by a plain pointer and has to outlive the wait. If the awaited task fails, co_await
    // throws and the flag stays false.
    static tasks::Task<> Run(DataSetInitializer* self, tasks::Task<> done) {
        co_await done;
        self->SetIsInitialized(true);
    }

    PathData pathData_;
    tasks::TaskCompletionSource<> done_;
    int starts_ = 0;
    bool initialized_ = false;
};

// The form that also takes an editor-set asset after the path.
struct PrePlayRewards {
    int coins = 0;
};
class RewardedDataSetInitializer : public DataSetInitializer {
  public:
    // The path must stay the first parameter, because the helper passes extra assets after it.
    PEV_INJECT(RewardedDataSetInitializer, PathData pathData,
               std::shared_ptr<PrePlayRewards> rewards)
        : DataSetInitializer(std::move(pathData)), rewards_(std::move(rewards)) {}
    const std::shared_ptr<PrePlayRewards>& Rewards() const { return rewards_; }

  private:
    std::shared_ptr<PrePlayRewards> rewards_;
};

// An outside service started at creation, told apart by the id it is bound with.
class SdkInitializer : public InitializeSystemAsync {
  public:
    bool IsInitialized() const override { return initialized_; }
    int Starts() const { return starts_; }
    static inline int allStarts = 0;

  protected:
    void SetIsInitialized(bool value) override { initialized_ = value; }
    // Returns a finished task, so these services never stay pending and the tests can look at the
    // start counts straight after Build.
    tasks::Task<> InitializeInternalAsync() override {
        ++starts_;
        ++allStarts;
        return tasks::CompletedTask();
    }

  private:
    int starts_ = 0;
    bool initialized_ = false;
};

// A service the boot check must wait for: bound without id, interfaces and self.
class GameServerLikeSystem : public SdkInitializer {
  public:
    using Interfaces = di::TypeList<IInitializeAsync>;
};

// Members are destroyed in reverse order, so the container and its services go first, while the
// log capture, the data folder and the app with its loop still exist.
class BindingIdiomsTest : public ::testing::Test {
  protected:
    BindingIdiomsTest() {
        // Fire-and-forget failures are logged through the main context of this test's loop.
        SyncContextUtil::Initialize();
        // The totals are static and would otherwise carry over from the previous test, making an
        // exact count depend on the test order.
        DataSetInitializer::allStarts = 0;
        SdkInitializer::allStarts = 0;
    }

    test::TestApp app;
    test::TempDataFolder data;
    test::LogCapture log;
    std::shared_ptr<di::Container> container = di::Container::Create();
};

TEST_F(BindingIdiomsTest,
       ARemoteDataInitializerStartsWhenTheContainerIsBuiltAndIsNeverAwaitedByTheBoot) {
    BindingIdioms::BindRemoteDataInitializer<DataSetInitializer>(
        *container, "lvlck", "LevelUnlockConfig", "levelUnlockConfig");
    container->Build();
    // Started by the factory at build, before any lookup.
    EXPECT_EQ(DataSetInitializer::allStarts, 1);

    // The count of 1 on this object, together with the total of 1 above, shows that the lookup
    // returned the instance started at build and did not create another.
    auto initializer = container->Resolve<DataSetInitializer>();
    EXPECT_EQ(initializer->Starts(), 1);
    EXPECT_EQ(initializer->Path().PersistentFileName(), "lvlck");
    EXPECT_EQ(initializer->Path().RemoteConfigKey(), "LevelUnlockConfig");
    EXPECT_EQ(initializer->Path().ResourcesFilePath(), "levelUnlockConfig");
    EXPECT_TRUE(container->ResolveAll<IInitializeAsync>().empty());

    // A user that awaits it joins the pending start instead of starting again.
    auto first = initializer->InitializeAsync();
    auto second = container->Resolve<DataSetInitializer>()->InitializeAsync();
    // Nothing has ended the start yet, so both callers must still be waiting.
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_FALSE(second.IsCompleted());
    initializer->Finish();
    // The frame lets the suspended start continue on the loop. Both tasks then finish from the one
    // start.
    app.RunFrame();
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_EQ(initializer->Starts(), 1);
    EXPECT_EQ(container->Resolve<DataSetInitializer>(), initializer);
}

// Shows two extras of the helper: a further argument is passed on to the constructor, and the
// returned binding can still be refined, here with AsCached.
TEST_F(BindingIdiomsTest, ARemoteDataInitializerTakesAnEditorAssetAfterItsPathAndMayBeCached) {
    auto rewards = std::make_shared<PrePlayRewards>(PrePlayRewards{3});
    BindingIdioms::BindRemoteDataInitializer<RewardedDataSetInitializer>(
        *container, "rewardedpreplay", "RewardedAdPrePlay", "RewardedAdPrePlay", rewards)
        .AsCached();
    container->Build();

    auto initializer = container->Resolve<RewardedDataSetInitializer>();
    // Compares pointers, so the asset must reach the initializer as the same object and not as a
    // copy.
    EXPECT_EQ(initializer->Rewards(), rewards);
    EXPECT_EQ(initializer->Path().PersistentFileName(), "rewardedpreplay");
    EXPECT_EQ(initializer->Starts(), 1);
}

// Nobody awaits the start made at build, so its exception has no caller to go to. It has to end in
// the log, while the container keeps returning the same object, not initialized.
TEST_F(BindingIdiomsTest, AFailedStartOfARemoteDataInitializerIsLoggedAndTheBindingStays) {
    BindingIdioms::BindRemoteDataInitializer<DataSetInitializer>(*container, "rateus", "RateUs",
                                                                 "RateUs");
    container->Build();
    auto initializer = container->Resolve<DataSetInitializer>();
    // The start was left pending by Build, so the failure arrives only now, after the container is
    // complete.
    initializer->Fail();
    app.RunFrames(2);

    EXPECT_TRUE(log.Contains("Fire & Forget task was unsuccessful"));
    EXPECT_FALSE(initializer->IsInitialized());
    EXPECT_EQ(container->Resolve<DataSetInitializer>(), initializer);
}

TEST_F(BindingIdiomsTest, AProviderAndItsModelAreOneObjectAndTheFileIsWrittenWhileBuilding) {
    AnalyticsDataModelInstaller().InstallBindings(*container);
    container->Build();
    // A new player's attribution file is handed to the writer before anybody asked for the
    // model.
    const std::string file = engine::Application::persistentDataPath() + "/PD/als.json";
    // The writer may still be busy with the file when Build returns, so the test waits for that
    // path before it checks that the file exists.
    SaveWriter::Instance().WaitFor(file);
    EXPECT_TRUE(File::Exists(file));

    auto model = container->Resolve<AnalyticsDataModel>();
    ASSERT_NE(model, nullptr);
    // The model is not a binding with an object of its own but the provider's member. Were they
    // separate, changes to the resolved model would be missing from what the provider saves.
    EXPECT_EQ(model, container->Resolve<AnalyticsDataProvider>()->Model);
    EXPECT_EQ(model, container->Resolve<AnalyticsDataModel>());
}

// The helper's result takes an id like any other binding. The id restricts the model only: the
// provider is still found without one.
TEST_F(BindingIdiomsTest, AModelBoundWithAnIdIsItsProvidersModelAndOnlyThatIdFindsIt) {
    BindingIdioms::BindModelFromProvider<CoreDataProvider, CoreDataModel>(*container)
        .WithId("RewardedAdPlayOnModel")
        .AsCached()
        .NonLazy();
    container->Build();

    auto model = container->ResolveId<CoreDataModel>("RewardedAdPlayOnModel");
    EXPECT_EQ(model, container->Resolve<CoreDataProvider>()->Model);
    // Neither a lookup without an id nor one with a different id may fall back to this model.
    EXPECT_EQ(container->TryResolve<CoreDataModel>(), nullptr);
    EXPECT_EQ(container->TryResolveId<CoreDataModel>("RewardedAdLifeShopModel"), nullptr);
}

TEST_F(BindingIdiomsTest, ListLookupsSkipTheServicesBoundWithAnIdWhichStillStartAtBuild) {
    // The three forms outside services are started in: a factory, and a creation callback of
    // a binding to the concrete type.
    container->Bind<IInitializeAsync>()
        .WithId("AnalyticsPlatformInitializer")
        .FromMethod([](di::InjectionContext& context) {
            // In the factory form the object is created and started by hand, and the factory
            // returns it without waiting for the start.
            auto sdk = context.Container().Instantiate<SdkInitializer>();
            BindingIdioms::StartAndForget(*sdk);
            return sdk;
        })
        .AsCached()
        .NonLazy();
    container->Bind<IInitializeAsync>()
        .WithId("SocialSdkInitializer")
        .To<SdkInitializer>()
        .AsCached()
        .NonLazy()
        .OnInstantiated([](SdkInitializer& sdk) { BindingIdioms::StartAndForget(sdk); });
    container->Bind<IInitializeAsync>()
        .WithId("EngineServicesInitializer")
        .To<SdkInitializer>()
        .AsCached()
        .NonLazy()
        .OnInstantiated([](SdkInitializer& sdk) { BindingIdioms::StartAndForget(sdk); });
    // Nobody starts this one at creation; the boot check will.
    container->BindInterfacesAndSelfTo<GameServerLikeSystem>().AsSingle().NonLazy();
    container->Build();
    // One start for each of the three bindings with an id. GameServerLikeSystem inherits the same
    // counter, so starting it at creation as well would make this 4.
    EXPECT_EQ(SdkInitializer::allStarts, 3);

    const auto awaited = container->ResolveAll<IInitializeAsync>();
    ASSERT_EQ(awaited.size(), 1u);
    // Both sides are compared as the interface, which shows that the interface binding and the
    // concrete binding share one object.
    EXPECT_EQ(awaited[0].get(),
              static_cast<IInitializeAsync*>(container->Resolve<GameServerLikeSystem>().get()));
    for (const char* id :
         {"AnalyticsPlatformInitializer", "SocialSdkInitializer", "EngineServicesInitializer"}) {
        auto sdk =
            std::dynamic_pointer_cast<SdkInitializer>(container->ResolveId<IInitializeAsync>(id));
        ASSERT_NE(sdk, nullptr) << id;
        // The lookup by id must return the object started at build: a fresh one would show 0
        // starts, and one started again by the lookup would show 2.
        EXPECT_EQ(sdk->Starts(), 1) << id;
        EXPECT_NE(sdk.get(), static_cast<IInitializeAsync*>(awaited[0].get())) << id;
    }
    // Each id is a cached binding of its own.
    EXPECT_NE(container->ResolveId<IInitializeAsync>("SocialSdkInitializer"),
              container->ResolveId<IInitializeAsync>("EngineServicesInitializer"));
}

}  // namespace
}  // namespace pev
