/*
 * Drives the level-change loader against a scripted content system and checks which levels it asks
 * for, and when. A test sets the current level on the core model, creates the loader, then reads
 * the outcome from the request list, the carrier and the captured log. Loads wait until the remote
 * path is known, which a constructed CustomUrlEvaluator brings about, and a pending wait moves on
 * only as the app runs frames. The core model and the carrier are shared by both loaders, so a
 * level set on one ends up as data in the other.
 */
#include "gameplay/level/on_current_level_changed_load_scriptable_level_vared3a.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "foundation/async/sync_context_util.h"
#include "gameplay/level/level_documents.h"
#include "platform/base/composite_format.h"
#include "platform/content/scripted_content_system.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus_installer.h"
#include "startup/content_address/custom_url_evaluator.h"
#include "support/log_capture.h"
#include "support/test_app.h"

namespace pev {
namespace {

using Level = ScriptableLevelVared3A;
using ChangeLoader = OnCurrentLevelChangedLoadScriptableLevelVared3A;

// Key and document get the same number because the level format refuses a document whose number
// does not match its key.
std::shared_ptr<Level> MakeLevel(int number) {
    return Level::FromDocument(fmt::format("Level_{}", number), test::LevelDocument(number));
}

std::string LevelKey(int n) {
    return fmt::format("Level_{}", n);
}

// A level schedule at hand with the max level count a test sets.
class FixedLevelUnlockConfig : public LevelUnlockConfigInitializer {
  public:
    FixedLevelUnlockConfig() : LevelUnlockConfigInitializer(PathData()) {}
    // Puts a new config in place on each call instead of editing the held one, so a test can raise
    // the limit while a loader is using this object.
    void SetMaxLevelCount(int count) {
        auto config = std::make_shared<LevelUnlockConfig>();
        config->maximumLevelCount = count;
        SetCurrentData(std::move(config));
    }
};

// Members are built in the order they are declared and before SetUp runs: levelLoader therefore
// has to stay below the carrier, core and bus it is given, and contentWas_ picks up the content
// system that was installed before the scripted one replaces it.
class LevelChangeLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SyncContextUtil::Initialize();
        Level::RegisterAssetType();
        // Whether the path is known outlives a single evaluator object, so it is cleared here and
        // again in TearDown to keep one test from deciding the next.
        CustomUrlEvaluator::ResetForTesting();
        bus->DeclareSignal<ILevelLoadedEvents::OnLevelLoaded>();
        // Levels 1 to 6 have an asset; a test that wants a failing load uses a number outside that
        // range, such as 40.
        for (int n = 1; n <= 6; ++n) scripted->SetAsset<Level>(LevelKey(n), MakeLevel(n));
        content::IContentSystem::SetInstance(scripted);
    }
    void TearDown() override {
        CustomUrlEvaluator::ResetForTesting();
        content::IContentSystem::SetInstance(contentWas_);
    }

    // A production user: the path is known as soon as the evaluator exists.
    void MakeRemotePathKnown() { CustomUrlEvaluator evaluator(std::make_shared<CoreDataModel>()); }

    // Creation already starts the first load or wait, so the current level, the carrier's data and
    // unlockConfig have to be set before this call. The config pointer is handed over here;
    // assigning the member later would not reach the loader.
    std::unique_ptr<ChangeLoader> MakeChangeLoader() {
        return std::make_unique<ChangeLoader>(
            core, carrier, levelLoader, di::Optional<CoroutineRunner>(),
            di::Optional<LevelUnlockConfigInitializer>(unlockConfig));
    }
    // Searching backwards from position 0 matches only at the start, so this keeps the requests
    // that begin with "Load(". Order and repeats are kept, which lets tests compare the whole
    // sequence.
    std::vector<std::string> Loads() const {
        std::vector<std::string> out;
        for (const auto& r : scripted->Requests()) {
            if (r.rfind("Load(", 0) == 0) out.push_back(r);
        }
        return out;
    }
    // 0 stands for an empty carrier; it cannot be mistaken for a level, as the format refuses
    // numbers below 1.
    int HeldLevel() const { return carrier->Data ? carrier->Data->LevelNumber() : 0; }
    int WaitingLines() const {
        int n = 0;
        for (const auto& m : log.Messages()) n += m == ChangeLoader::kWaitingForRemotePath;
        return n;
    }

    test::TestApp app;
    test::LogCapture log;
    std::shared_ptr<content::ScriptedContentSystem> scripted =
        std::make_shared<content::ScriptedContentSystem>();
    std::shared_ptr<ChangeLoader::Carrier> carrier = std::make_shared<ChangeLoader::Carrier>();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<di::SignalBus> bus = std::make_shared<di::SignalBus>();
    // No schedule unless a test sets one: nothing is then held back.
    std::shared_ptr<FixedLevelUnlockConfig> unlockConfig;
    std::shared_ptr<LevelLoader<Level>> levelLoader =
        std::make_shared<LevelLoader<Level>>(carrier, LevelKey, core, bus);

  private:
    std::shared_ptr<content::IContentSystem> contentWas_ = content::IContentSystem::Instance();
};

TEST_F(LevelChangeLoaderTest, WithThePathKnownTheCurrentLevelLoadsAtCreation) {
    MakeRemotePathKnown();
    core->SetCurrentLevel(3);
    auto changeLoader = MakeChangeLoader();

    EXPECT_EQ(HeldLevel(), 3);
    EXPECT_TRUE(changeLoader->IsInitialized());
    EXPECT_EQ(WaitingLines(), 0);
    // The loader is initialised by now, but the task is checked only after a frame has run.
    auto init = changeLoader->InitializeAsync();
    app.RunFrame();
    EXPECT_TRUE(init.IsCompletedSuccessfully());
}

TEST_F(LevelChangeLoaderTest, ALevelChangeBeforeThePathIsKnownLoadsOnTheFirstFrameAfter) {
    core->SetCurrentLevel(3);
    auto changeLoader = MakeChangeLoader();
    auto init = changeLoader->InitializeAsync();
    EXPECT_EQ(WaitingLines(), 1);

    core->SetCurrentLevel(4);
    EXPECT_EQ(WaitingLines(), 2);  // each change waits on its own
    // Frames alone do not end a wait; the path has to become known first.
    app.RunFrames(5);
    EXPECT_TRUE(Loads().empty());
    EXPECT_FALSE(changeLoader->IsInitialized());
    EXPECT_FALSE(init.IsCompleted());

    MakeRemotePathKnown();
    app.RunFrame();
    // Both waits end in the same frame and in the order of the changes, so level 4 is loaded last
    // and is the one the carrier keeps.
    EXPECT_EQ(Loads(), (std::vector<std::string>{"Load(Level_3)", "Load(Level_4)"}));
    EXPECT_EQ(HeldLevel(), 4);
    EXPECT_TRUE(changeLoader->IsInitialized());
    app.RunFrame();
    EXPECT_TRUE(init.IsCompletedSuccessfully());
    EXPECT_EQ(WaitingLines(), 2);
}

// Fixed: such a loader used to stay uninitialised until the level changed, holding the boot.
TEST_F(LevelChangeLoaderTest, ACarrierThatHoldsTheCurrentLevelCountsAsInitialisedAtOnce) {
    core->SetCurrentLevel(2);
    carrier->SetData(MakeLevel(2));
    auto changeLoader = MakeChangeLoader();

    EXPECT_TRUE(changeLoader->IsInitialized());
    EXPECT_TRUE(Loads().empty());
    // The path is still unknown in this test, so the absence of a waiting line shows that a
    // matching carrier spares the loader the wait as well as the load.
    EXPECT_EQ(WaitingLines(), 0);
    auto init = changeLoader->InitializeAsync();
    app.RunFrame();
    EXPECT_TRUE(init.IsCompletedSuccessfully());
}

TEST_F(LevelChangeLoaderTest, ACarrierWithAnotherLevelStillLoads) {
    MakeRemotePathKnown();
    core->SetCurrentLevel(2);
    carrier->SetData(MakeLevel(5));
    auto changeLoader = MakeChangeLoader();
    EXPECT_EQ(Loads(), std::vector<std::string>{"Load(Level_2)"});
    EXPECT_EQ(HeldLevel(), 2);
}

TEST_F(LevelChangeLoaderTest, OnlyChangesOfTheLevelLoadUpOrDown) {
    MakeRemotePathKnown();
    core->SetCurrentLevel(5);
    auto changeLoader = MakeChangeLoader();
    ASSERT_EQ(Loads().size(), 1u);

    // The load's own revision and sub-level writes, and other fields, start nothing.
    core->SetIsBuyer(true);
    core->SetCurrentLevelRevision(9);
    // Writing 5 over 5 is no change of level and must not load again.
    core->SetCurrentLevel(5);
    EXPECT_EQ(Loads().size(), 1u);

    core->SetCurrentLevel(2);
    core->SetCurrentLevel(6);
    EXPECT_EQ(Loads(),
              (std::vector<std::string>{"Load(Level_5)", "Load(Level_2)", "Load(Level_6)"}));
    EXPECT_EQ(HeldLevel(), 6);
}

TEST_F(LevelChangeLoaderTest, AFailedFirstLoadStillLetsTheBootGoOn) {
    MakeRemotePathKnown();
    core->SetCurrentLevel(40);  // no such level
    auto changeLoader = MakeChangeLoader();
    // A failed load counts as initialised too, with the carrier left empty; otherwise whoever
    // awaits the loader would never get past it.
    EXPECT_TRUE(changeLoader->IsInitialized());
    EXPECT_EQ(HeldLevel(), 0);
    EXPECT_TRUE(log.Contains("Failed to load level 40. "));
}

// Fixed: winning the last level asked for an asset that does not exist, and the failure was
// logged as an exception (a crash report) on every level change and boot.
TEST_F(LevelChangeLoaderTest, ALevelPastTheMaxLevelCountIsNotAskedForAndWarnedOnce) {
    MakeRemotePathKnown();
    unlockConfig = std::make_shared<FixedLevelUnlockConfig>();
    unlockConfig->SetMaxLevelCount(5);
    core->SetCurrentLevel(6);  // its asset exists: only the guard keeps it from loading
    auto changeLoader = MakeChangeLoader();
    EXPECT_TRUE(changeLoader->IsInitialized());
    core->SetCurrentLevel(5);
    core->SetCurrentLevel(6);
    // With a limit of 5, the 6 at creation is skipped, the 5 loads, and the second 6 is skipped
    // again. That second skip adds no warning, hence the count of one below.
    EXPECT_EQ(Loads(), std::vector<std::string>{"Load(Level_5)"});
    EXPECT_EQ(HeldLevel(), 5) << "the last level stays at hand";
    const std::string warning = Format(ChangeLoader::kPastMaxLevel, 6, 5);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_TRUE(log.ContainsExact(warning));
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);

    // New levels in the remote schedule load again.
    unlockConfig->SetMaxLevelCount(6);
    // Goes down to 5 first because level 6 is already current, and setting it again would not
    // count as a change.
    core->SetCurrentLevel(5);
    core->SetCurrentLevel(6);
    EXPECT_EQ(Loads().back(), "Load(Level_6)");
    EXPECT_EQ(HeldLevel(), 6);
}

TEST_F(LevelChangeLoaderTest, AfterDisposeAndDestructionNothingLoads) {
    core->SetCurrentLevel(1);
    auto changeLoader = MakeChangeLoader();
    changeLoader->Dispose();
    core->SetCurrentLevel(2);
    // Dispose ends the listening: the change to level 2 adds no second waiting line.
    EXPECT_EQ(WaitingLines(), 1);  // only the creation's wait

    // The creation's wait outlives its loader and ends quietly.
    auto init = changeLoader->InitializeAsync();
    changeLoader.reset();
    MakeRemotePathKnown();
    app.RunFrames(2);
    EXPECT_TRUE(Loads().empty());
    // Asks only that the task ends, not that it ends successfully, since its loader is gone before
    // the path is known.
    EXPECT_TRUE(init.IsCompleted());
}

// The composition: the level loader by the key function, the level-change loader among the
// start-up systems that the boot check awaits.
TEST_F(LevelChangeLoaderTest, TheContainerComposesBothLoaders) {
    MakeRemotePathKnown();
    core->SetCurrentLevel(4);
    auto container = di::Container::Create();
    di::SignalBusInstaller::Install(*container);
    di::DeclareSignal<ILevelLoadedEvents::OnLevelLoaded>(*container);
    container->Bind<CoreDataModel>().FromInstance(core).AsSingle();
    container->Bind<ChangeLoader::Carrier>()
        .WithId("ScriptableLevel")
        .FromInstance(carrier)
        .AsCached();
    // The key function is wrapped in std::function so that the argument has exactly that type and
    // not that of a function pointer.
    container->BindInterfacesAndSelfTo<LevelLoader<Level>>().AsSingle().NonLazy().WithArguments(
        std::function<std::string(int)>(LevelKey));
    container->BindInterfacesAndSelfTo<ChangeLoader>().AsSingle().NonLazy();
    container->Build();

    // Nothing has been resolved yet: both loaders are bound NonLazy, so Build creates them and the
    // level is already in the carrier.
    EXPECT_EQ(HeldLevel(), 4);
    auto systems = container->ResolveAll<IInitializeAsync>();
    ASSERT_EQ(systems.size(), 1u);
    EXPECT_TRUE(systems[0]->IsInitialized());
    container->Dispose();
    // Disposing the container must also release the level it loaded, although the test still holds
    // the carrier.
    EXPECT_EQ(scripted->LoadedAssetCount(), 0u);
}

}  // namespace
}  // namespace pev
