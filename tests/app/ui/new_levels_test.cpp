// In the composed game's program: the coming-soon popups carry the cross promotion's
// components, whose types a later subsystem registers.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "../../startup/levels/settled_unlock_initializer.h"
#include "foundation/async/sync_context_util.h"
#include "foundation/localization/get_translation_from_localized_texts.h"
#include "foundation/models/core_data_model.h"
#include "foundation/network_time/network_time_manager.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/ui/text.h"
#include "startup/levels/level_unlock_manager.h"
#include "startup/scenes/scene_listener.h"
#include "support/temp_folder.h"
#include "ui/buttons/button_rig.h"
#include "ui/buttons/general/general_buttons.h"
#include "ui/buttons/new_levels/new_levels.h"

namespace pev {
namespace {

using engine::GameObject;

using leveltest::SettledInitializer;

// Stands in for the part that opens the level play popup and only counts the calls, so a test can
// check both that it was asked and when.
class RecordingOpener : public ILevelPlayOpener {
  public:
    void TryOpenLevelPlay() override { ++opened; }
    int opened = 0;
};

// 2026-03-02 12:00:00 UTC.
const DateTime kNow(2026, 3, 2, 12, 0, 0, DateTimeKind::Utc);

// Composes the popups with a real PopupManager and LevelUnlockManager, while the clock, the
// schedule and the level opener are under the test's control. Each test calls Compose first, then
// opens popups and moves the mocked time.
class NewLevelsTest : public ::testing::Test {
  protected:
    NewLevelsTest() {
        // The popups' buttons show sprites of the shipped atlases.
        engine::RegisterRenderingTypes();
        SyncContextUtil::Initialize();
        // The active scene name is static, so the destructor sets it back to empty for the tests
        // that follow.
        SceneListener::SetActiveSceneName("Map");
        clock = GameObject::Create("NetworkTime")
                    ->AddComponent<NetworkTimeManager>(
                        [](NetworkTimeManager& m) { m.isUsingNetworkTime = true; });
        // Fixes the time before any schedule is built, since Compose works out its dates from the
        // same kNow.
        clock->SetMockUtcNow(kNow);
        core->SetCurrentLevel(1);
    }
    ~NewLevelsTest() override {
        // A test that never calls Compose has no manager. Otherwise it is disposed before the
        // container that it was given.
        if (manager) manager->Dispose();
        container->Dispose();
        SceneListener::SetActiveSceneName("");
    }

    // A schedule whose next release is `untilNext` away.
    void Compose(TimeSpan untilNext, bool disabled = false) {
        LevelUnlockConfig config;
        config.version = 1;
        // Releases are a week apart, so the start is set one week before the wanted release. With
        // 20 hours to go it is 24 February 08:00, which puts the next release at 3 March 08:00.
        // SpecifyKind changes only the label and leaves the clock value as it is.
        config.SetInitialDateTime(
            DateTime::SpecifyKind(kNow - TimeSpan::FromDays(7) + untilNext, DateTimeKind::Local));
        // The first 100 levels are there from the start and each full week adds 20, so one week
        // after the start gives 120.
        config.initialLevelCount = 100;
        config.maximumLevelCount = 500;
        config.levelsPerWeek = 20;
        config.disableNewLevelUnlock = disabled;
        initializer = std::make_shared<SettledInitializer>(config);
        auto& c = *container;
        c.Bind<AudioController>().FromInstance(std::make_shared<test::RecordingAudio>());
        c.Bind<di::SignalBus>().FromInstance(bus);
        c.Bind<CoroutineRunner>().FromInstance(rig.runner);
        c.Bind<CoreDataModel>().FromInstance(core);
        c.Bind<LevelUnlockConfigInitializer>().FromInstance(initializer);
        c.Bind<LevelUnlockManager>().AsSingle();
        c.Bind<ILevelPlayOpener>().FromInstance(opener);
        // The manager takes the container itself, so it is created by hand once the other bindings
        // are in place and then bound as an instance.
        manager = std::make_shared<PopupManager>(
            rig.installer->_popupParent, rig.installer->_background,
            engine::Ref<CoroutineRunner>(rig.runner), container, bus);
        c.Bind<PopupManager>().FromInstance(manager);
        // AsSingle means the popups' buttons get this same object, so the tests and the buttons
        // act on one unlock state.
        unlock = c.Resolve<LevelUnlockManager>();
    }

    // Settles before it looks for the window. The result is null when the popup isn't known or has
    // no object in the scene, for example after closing itself.
    GameObject* Open(const std::string& name) {
        manager->OpenPopup(name);
        rig.Settle();
        Popup* popup = manager->GetPopupWithGiveName(name);
        return popup ? popup->ObjectInScene.Get() : nullptr;
    }
    bool IsOpen(const std::string& name) {
        return manager->IsPopupInStack(manager->GetPopupWithGiveName(name));
    }
    // The window must contain a timer with a Text beside it, as neither lookup is checked.
    std::string Countdown(GameObject& window) {
        return window.GetComponentInChildren<NewLevelsTimer>()
            ->GetComponent<engine::Text>()
            ->text();
    }

    // Declared first, so the folder exists before the other members are built and is removed after
    // they are destroyed.
    test::TempDataFolder data;
    test::PopupRig rig{true};
    NetworkTimeManager* clock = nullptr;
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<di::SignalBus> bus = std::make_shared<di::SignalBus>();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
    std::shared_ptr<SettledInitializer> initializer;
    std::shared_ptr<PopupManager> manager;
    std::shared_ptr<LevelUnlockManager> unlock;
};

// Up to and including one day the text is a clock. Beyond that it counts started days, rounding
// up: 1 day 1 hour gives 2, and 6 days 2 hours gives 7.
TEST(NewLevelsTimerText, HoursUpToOneDayThenDays) {
    const std::string day = GetTranslationFromLocalizedTexts::GetLocalizedText("Day");
    struct Case {
        TimeSpan remaining;
        std::string text;
    };
    for (const Case& c :
         {Case{TimeSpan(20, 0, 0), "20:00:00"}, Case{TimeSpan(0, 0, 5), "00:00:05"},
          Case{TimeSpan(1, 0, 0, 0), "00:00:00"}, Case{TimeSpan(1, 1, 0, 0), "2 " + day},
          Case{TimeSpan(6, 2, 0, 0), "7 " + day}})
        EXPECT_EQ(NewLevelsTimer::CountdownText(c.remaining), c.text) << c.text;
}

TEST_F(NewLevelsTest, TheShippedPopupsOpenWithTheirHandlers) {
    Compose(TimeSpan(20, 0, 0));
    struct Case {
        const char* name;
        int buttons;
    };
    // The cross promotion's game buttons on the coming-soon popup stay hidden: nothing is
    // promoted here.
    for (const Case c : {Case{"Popup_NewLevels", 2}, Case{"Popup_NewLevelsComingSoonStatic", 1}}) {
        // Cleared for each popup, so an error is reported against the one that logged it.
        rig.log.Clear();
        GameObject* window = Open(c.name);
        ASSERT_NE(window, nullptr) << c.name;
        EXPECT_EQ(rig.log.Count(engine::LogType::Error), 0) << c.name;
        EXPECT_EQ(
            static_cast<int>(window->GetComponentsInChildren<AbstractButtonListener>().size()),
            c.buttons)
            << c.name;
        // Closes the popup before the next round, so each window is opened with no other on the
        // stack.
        manager->CloseAllPopups();
        rig.Settle();
    }
}

TEST_F(NewLevelsTest, TheComingSoonPopupCountsDownAndSwapsToNewLevelsWhenTheWeekEnds) {
    Compose(TimeSpan(20, 0, 0));
    GameObject* window = Open("Popup_NewLevelsComingSoon");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Countdown(*window), "20:00:00");
    EXPECT_EQ(rig.log.Count(engine::LogType::Error), 0);

    // Moves to half a second before the release, when 19:59:59.5 of the 20 hours have passed.
    // Running 1.2 seconds then carries the countdown over its end while the popup is open.
    clock->SetMockUtcNow(kNow + TimeSpan(19, 59, 59) + TimeSpan::FromMilliseconds(500));
    rig.world.RunSeconds(1.2);
    rig.Settle();
    EXPECT_FALSE(IsOpen("Popup_NewLevelsComingSoon"));
    EXPECT_TRUE(IsOpen("Popup_NewLevels"));
}

TEST_F(NewLevelsTest, WithoutNetworkTimeItAsksForAConnection) {
    Compose(TimeSpan(20, 0, 0));
    ASSERT_NE(Open("Popup_NewLevelsComingSoon"), nullptr);
    // Switched off only once the popup is open, so it is the running countdown that has to notice
    // the loss.
    clock->isUsingNetworkTime = false;
    rig.world.RunSeconds(1.2);
    rig.Settle();
    EXPECT_TRUE(IsOpen("Popup_NoConnection"));
}

TEST_F(NewLevelsTest, ADisabledScheduleClosesTheCountdownPopupByItself) {
    Compose(TimeSpan(20, 0, 0), true);
    const int before = core->UnlockedLevel();
    // The returned window is ignored, because the popup may already have closed itself by the time
    // Open looks for it.
    Open("Popup_NewLevelsComingSoon");
    rig.Settle();
    EXPECT_FALSE(IsOpen("Popup_NewLevelsComingSoon"));
    // Calls the unlock directly as well, to show that a disabled schedule adds no levels even when
    // it is applied explicitly.
    unlock->UnlockLevels(unlock->Config());
    EXPECT_EQ(core->UnlockedLevel(), before);
}

TEST_F(NewLevelsTest, ThePlayButtonUnlocksClosesAndOpensTheLevelPlayOnceClosed) {
    Compose(TimeSpan(20, 0, 0));
    GameObject* window = Open("Popup_NewLevels");
    ASSERT_NE(window, nullptr);
    // A week passes with the popup open: the press applies the schedule again.
    clock->SetMockUtcNow(kNow + TimeSpan(21, 0, 0));
    // At 21 hours past kNow the release at 20 hours is one hour old, so one full week counts and
    // the press raises the unlocked level to 100 + 20 = 120.
    window->GetComponentInChildren<NewLevelsReadyButton>()->Button()->Press();
    EXPECT_EQ(core->UnlockedLevel(), 120);
    EXPECT_EQ(opener->opened, 0);  // not before the popup has closed
    // The opener is called only when the popup has finished closing, which takes the frames run
    // here. Before them its count is still 0.
    rig.Settle();
    EXPECT_FALSE(IsOpen("Popup_NewLevels"));
    EXPECT_EQ(opener->opened, 1);
}

}  // namespace
}  // namespace pev
