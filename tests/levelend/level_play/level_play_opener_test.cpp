// The map's road into a level: unlock, level asset, download and the popup of the edition.
#include "levelend/level_play/level_play_opener.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../startup/levels/settled_unlock_initializer.h"
#include "foundation/async/sync_context_util.h"
#include "foundation/data_carrier/data_carrier.h"
#include "foundation/network_time/network_time_manager.h"
#include "platform/content/content_system.h"
#include "platform/content/engine_asset_loaders.h"
#include "platform/engine/animation/animation_types.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/resources.h"
#include "platform/physics/physics_system.h"
#include "platform/tasks/frame_tasks.h"
#include "startup/levels/level_content_key.h"
#include "startup/signals/ui_signals.h"
#include "support/temp_folder.h"
#include "ui/buttons/button_rig.h"

namespace pev {
namespace {

using engine::GameObject;

using leveltest::SettledInitializer;

using LevelCarrier = DataCarrier<std::shared_ptr<ScriptableLevelVared3A>>;

// The number set here, or, once a loader published one, the level in the carrier.
class LoadedLevel : public ILevelDataProviderVared3A {
  public:
    // With number at 40 this gives 40 until a loader publishes level 41 in the carrier, and 41
    // from then on. Without a carrier, or with an empty one, the number decides.
    std::int32_t LevelNumber() const override {
        return carrier && carrier->Data ? carrier->Data->LevelNumber() : number;
    }
    std::int32_t LevelTime() const override { return 0; }
    // A reference has to refer to real items and this double has none, so a caller that asks for
    // them fails loudly.
    std::vector<LevelItem>& GetLevelItems() const override { throw std::logic_error("none"); }
    std::int32_t GetMissionsCount() const override { return 0; }
    std::vector<GoalData> GetLevelGoals() const override { return {}; }
    int number = 0;
    std::shared_ptr<LevelCarrier> carrier;
};

// Ends a frame later with the set answer; on success the level is then at hand (or not).
class ScriptedDownloader : public LevelBundleDownloader {
  public:
    explicit ScriptedDownloader(std::shared_ptr<CoreDataModel> core)
        : LevelBundleDownloader(std::move(core), {}, LevelContentKey::Function()) {}
    tasks::FrameTask<bool> DownloadLevelAsync(int level) override {
        // The request is noted before the wait, so even a download that then fails leaves its
        // level in the list.
        asked.push_back(level);
        co_await tasks::FrameTasks::NextFrame();
        // Read after the awaited frame, so the answer is the one set at that moment.
        co_return succeeds;
    }
    bool succeeds = false;
    std::vector<int> asked;
};

class Connection : public INetworkConnectionChecker {
  public:
    EventSink<bool> CanConnectChanged() override { return changed.AsSink(); }
    bool CanConnect() override { return canConnect; }
    Event<bool> changed;
    bool canConnect = true;
};

// A fixed time: the schedules below are counted from it and the clock is mocked to it.
const DateTime kNow(2026, 3, 2, 12, 0, 0, DateTimeKind::Utc);

// Each popup a test expects to open has to be in this list, which the rig is built with.
const std::vector<std::string> kPopups = {
    "Popup_NewLevels",      "Popup_NewLevelsComingSoon",    "Popup_NewLevelsComingSoonStatic",
    "Popup_NoConnection",   "Screen_LoadProcessing",        "Popup_LevelPlay",
    "Popup_LevelPlay_Hard", "Popup_CrownTutorialLevelPlay", "Popup_CrownHardTutorialLevelPlay"};

// By default the current, unlocked and loaded level are all 41, so nothing stands in the way of
// the level. Each test then breaks one condition, such as unlocked 40 or loaded 40, to reach
// another branch.
class LevelPlayOpenerTest : public ::testing::Test {
  protected:
    LevelPlayOpenerTest() {
        SyncContextUtil::Initialize();
        clock = GameObject::Create("NetworkTime")->AddComponent<NetworkTimeManager>();
        clock->SetMockUtcNow(kNow);
        core->SetCurrentLevel(41);
        core->SetUnlockedLevel(41);
        loaded->number = 41;
        rig.bus->DeclareSignal<ILevelPlayOpenerEvents::OnCloseTutorialArrow>();
        arrowSub = rig.bus->Subscribe<ILevelPlayOpenerEvents::OnCloseTutorialArrow>(
            [this](const auto&) { ++arrowSignals; });
    }

    // A schedule whose next release is `untilNext` away, up to `maximum` levels.
    // Into the rig's container, or into `c` (a sub-container, for one schedule per case).
    void Compose(TimeSpan untilNext = TimeSpan(20, 0, 0), int maximum = 500) {
        // The rig's container can take this set of bindings once; tests that need several
        // schedules pass sub-containers to the overload.
        Compose(*rig.container, untilNext, maximum);
    }
    // Binds all the opener needs and resolves it, so loaders and schedule values must be settled
    // before the call.
    void Compose(di::Container& c, TimeSpan untilNext, int maximum) {
        LevelUnlockConfig config;
        config.version = 1;
        // Puts the start one week before the wanted release. With 20 hours to go it lies 6 days
        // and 4 hours back, so the first week is not over. With minus 7 days and 1 hour it lies 14
        // days and 1 hour back, so two full weeks have passed.
        config.SetInitialDateTime(
            DateTime::SpecifyKind(kNow - TimeSpan::FromDays(7) + untilNext, DateTimeKind::Local));
        config.initialLevelCount = 20;
        config.maximumLevelCount = maximum;
        config.levelsPerWeek = 20;
        c.Bind<CoreDataModel>().FromInstance(core);
        c.Bind<LevelUnlockConfigInitializer>().FromInstance(
            std::make_shared<SettledInitializer>(config));
        c.Bind<LevelUnlockManager>().AsSingle();
        c.Bind<ILevelDataProviderVared3A>().FromInstance(loaded);
        c.Bind<LevelBundleDownloader>().FromInstance(downloader);
        c.Bind<INetworkConnectionChecker>().FromInstance(connection);
        c.Bind<CrownDataModel>().FromInstance(crown);
        c.BindInterfacesAndSelfTo<CrownManager>().AsSingle().WithArguments(
            std::vector<std::string>{});
        // The loader is bound only after UseLevelLoader, and before the opener is resolved.
        // Without it a level that does not match cannot be reloaded, which the last two tests rely
        // on.
        if (withLoader) {
            c.Bind<LevelCarrier>().WithId("ScriptableLevel").FromInstance(loaded->carrier);
            // Turns a level number into its asset name, for example 41 into Level_41.
            c.Bind<LevelPlayOpener::Loader>().AsSingle().WithArguments(
                std::function<std::string(int)>(
                    [](int level) { return "Level_" + std::to_string(level); }));
        }
        c.Bind<LevelPlayOpener>().AsSingle();
        // Replaces the opener of an earlier call, so Open always uses the schedule composed last.
        opener = c.Resolve<LevelPlayOpener>();
        // The schedule's own answer decides; the stored unlocked level is set after it.
        c.Resolve<LevelUnlockManager>()->UnlockedLevel();
    }
    // Opening runs over several frames: a download alone takes one. The 24 frames let it all
    // finish, and the whole stack is returned so that an extra popup left open fails the
    // comparison too.
    std::vector<std::string> Open() {
        opener->TryOpenLevelPlay();
        rig.RunFrames(24);
        std::vector<std::string> stack;
        for (const auto& p : rig.manager->PopupStack()) stack.push_back(p->name());
        return stack;
    }
    using Names = std::vector<std::string>;

    // The shipped level files through a content system, as the game reloads a level.
    void UseLevelLoader() {
        // The type and asset loader registrations come before the content system is used to read
        // the shipped level files.
        engine::RegisterRenderingTypes();
        engine::RegisterAnimationTypes();
        physics::PhysicsSystem::RegisterTypes();
        content::RegisterEngineAssetLoaders();
        content::ContentSettings settings;
        settings.builtInFolder = engine::Resources::AssetsDirectory();
        // The cache goes into the test's temporary folder, apart from the shipped assets.
        settings.cacheFolder = data.File("content");
        // This instance is global to the process, so the destructor has to put the former one
        // back.
        content::IContentSystem::SetInstance(std::make_shared<content::ContentSystem>(settings));
        // The loader writes to this very carrier and the level double reads from it; that is how a
        // reload changes LevelNumber.
        loaded->carrier = std::make_shared<LevelCarrier>();
        withLoader = true;
    }
    ~LevelPlayOpenerTest() override {
        if (withLoader) content::IContentSystem::SetInstance(contentWas);
    }
    // Taken while the fixture is built, before a test can install its own content system.
    std::shared_ptr<content::IContentSystem> contentWas = content::IContentSystem::Instance();
    bool withLoader = false;

    test::TempDataFolder data;
    test::ButtonRig rig{false, kPopups};
    NetworkTimeManager* clock = nullptr;
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<CrownDataModel> crown = std::make_shared<CrownDataModel>();
    std::shared_ptr<LoadedLevel> loaded = std::make_shared<LoadedLevel>();
    // Needs core in its constructor, so it has to stay declared below it.
    std::shared_ptr<ScriptedDownloader> downloader = std::make_shared<ScriptedDownloader>(core);
    std::shared_ptr<Connection> connection = std::make_shared<Connection>();
    // Null until Compose has run; one test uses that to compose only once.
    std::shared_ptr<LevelPlayOpener> opener;
    Subscription arrowSub;
    int arrowSignals = 0;
};

// Level 41 is current and only 40 are unlocked, so each case is locked and the schedule alone
// picks the popup. A maximum of 40 leaves nothing to release, which gives the static edition;
// otherwise it depends on whether a release is already due.
TEST_F(LevelPlayOpenerTest, ALockedLevelWithAConnectionOpensTheNewLevelsPopupOfTheSchedule) {
    struct Case {
        const char* name;
        TimeSpan untilNext;
        int maximum;
        const char* popup;
    };
    for (const Case& c :
         {Case{"released levels not yet taken", TimeSpan::FromDays(-7) - TimeSpan(1, 0, 0), 500,
               "Popup_NewLevels"},
          Case{"every level released", TimeSpan(20, 0, 0), 40, "Popup_NewLevelsComingSoonStatic"},
          Case{"a release to come", TimeSpan(20, 0, 0), 500, "Popup_NewLevelsComingSoon"}}) {
        SCOPED_TRACE(c.name);
        // The popup of the previous case has to be closed, with frames for it to leave, or it
        // would still be in the stack that Open returns.
        rig.manager->CloseAllPopups();
        rig.RunFrames(12);
        clock->isUsingNetworkTime = true;
        // A fresh sub-container for each case, since the schedule's objects are single instances
        // that would keep the first configuration.
        auto schedule = rig.container->CreateSubContainer();
        Compose(*schedule, c.untilNext, c.maximum);
        // Comes after Compose, which asks the schedule for its own answer; set earlier, this value
        // could be replaced.
        core->SetUnlockedLevel(40);
        EXPECT_EQ(Open(), Names{c.popup});
        EXPECT_TRUE(downloader->asked.empty());
    }
}

TEST_F(LevelPlayOpenerTest, AnotherLevelAtHandIsReloadedAndItsPopupOpensWithoutADownload) {
    // Has to come before Compose, which reads the flag set here to decide whether to bind the
    // loader.
    UseLevelLoader();
    Compose();
    loaded->number = 40;
    EXPECT_EQ(Open(), Names{"Popup_LevelPlay"});
    // The plain number is still 40, so 41 can only come from the carrier: the loader really
    // published the level.
    EXPECT_EQ(loaded->LevelNumber(), 41);
    EXPECT_TRUE(downloader->asked.empty());
    EXPECT_TRUE(rig.log.ContainsExact(
        "CurrentLevel (41) & LoadedLevel (40) mismatch: Loading level (41) again..."));
    EXPECT_TRUE(rig.log.ContainsExact("CurrentLevel (41) & LoadedLevel (40) mismatch: Success."));
}

// A locked level offers new levels only when network time is in use and a connection can be made.
// The first two cases each take away one of the two and must ask for a connection instead.
TEST_F(LevelPlayOpenerTest, ALockedLevelOpensTheNewLevelsPopupsOrAsksForAConnection) {
    struct Case {
        const char* name;
        bool network;
        bool canConnect;
        const char* popup;
    };
    for (const Case& c : {Case{"device time only", false, true, "Popup_NoConnection"},
                          Case{"no connection", true, false, "Popup_NoConnection"},
                          Case{"coming soon", true, true, "Popup_NewLevelsComingSoon"}}) {
        SCOPED_TRACE(c.name);
        rig.manager->CloseAllPopups();
        rig.RunFrames(12);
        clock->isUsingNetworkTime = c.network;
        connection->canConnect = c.canConnect;
        // All cases share the rig's container and one schedule, so the bindings are made in the
        // first round only.
        if (!opener) Compose();
        core->SetUnlockedLevel(40);
        EXPECT_EQ(Open(), Names{c.popup});
        EXPECT_TRUE(downloader->asked.empty());
    }
    // Belongs to the first case, where the clock is on device time although a connection is
    // possible.
    EXPECT_TRUE(
        rig.log.Contains("Open LevelPlay Unlocked Level 40 \nOpen LevelPlay "
                         "IsUsingNetworkTime  False CanConnect True \n"));
}

// The level at hand matches and is unlocked, so the popup opens directly, the arrow is told to
// close exactly once and nothing is downloaded.
TEST_F(LevelPlayOpenerTest, AnUnlockedLevelAtHandOpensTheLevelPlayPopupAndHidesTheArrow) {
    clock->isUsingNetworkTime = true;
    Compose();
    EXPECT_EQ(Open(), Names{"Popup_LevelPlay"});
    EXPECT_EQ(arrowSignals, 1);
    EXPECT_TRUE(downloader->asked.empty());
}

// Level 15 opens the tutorial edition while it has not been shown, and then the arrow is left
// alone. Once it was shown, or on level 16, the normal popup opens and the arrow signal is sent.
TEST_F(LevelPlayOpenerTest, TheCrownsFirstLevelOpensTheTutorialEditionOnlyUntilItWasShown) {
    Compose();
    struct Case {
        int level;
        bool shown;
        const char* popup;
        int arrow;
    };
    for (const Case& c :
         {Case{15, false, "Popup_CrownTutorialLevelPlay", 0}, Case{15, true, "Popup_LevelPlay", 1},
          Case{16, false, "Popup_LevelPlay", 1}}) {
        SCOPED_TRACE(c.level);
        rig.manager->CloseAllPopups();
        rig.RunFrames(12);
        // The counter runs on through the cases, so it is cleared to count one opening at a time.
        arrowSignals = 0;
        // The current and the loaded level move together, otherwise the reload path would start;
        // both stay below the unlocked 41.
        core->SetCurrentLevel(c.level);
        loaded->number = c.level;
        crown->SetTutorialShown(c.shown);
        EXPECT_EQ(Open(), Names{c.popup});
        EXPECT_EQ(arrowSignals, c.arrow);
    }
}

// No loader is bound, so the reload fails at once and the opener falls back to a download. That
// fails too, which ends in the connection popup.
TEST_F(LevelPlayOpenerTest, AnotherLevelAtHandThatCannotBeReloadedTakesTheDownloadPath) {
    Compose();
    loaded->number = 40;
    downloader->succeeds = false;
    EXPECT_EQ(Open(), Names{"Popup_NoConnection"});
    // Asked once, and for the current level 41, not for the 40 at hand.
    EXPECT_EQ(downloader->asked, std::vector<int>{41});
    EXPECT_TRUE(rig.log.ContainsExact(
        "CurrentLevel (41) & LoadedLevel (40) mismatch: Loading level (41) again..."));
    EXPECT_TRUE(rig.log.ContainsExact(
        "CurrentLevel (41) & LoadedLevel (40) mismatch: Failure. Assume no connection."));
    EXPECT_TRUE(rig.log.ContainsExact("Level (41) isn't available: Download failed."));
}

// The download reports success, but with no loader the level at hand is still 40. The popup is the
// same as after a failed download; only the log line tells the two apart.
TEST_F(LevelPlayOpenerTest, ADownloadAfterWhichTheLevelStillCannotLoadAsksForAConnection) {
    Compose();
    loaded->number = 40;
    downloader->succeeds = true;
    EXPECT_EQ(Open(), Names{"Popup_NoConnection"});
    EXPECT_TRUE(rig.log.ContainsExact("Level (41) isn't available: Load failed."));
}

}  // namespace
}  // namespace pev
