/*
 * Sets up one running win streak so that a test can play levels and watch which popups appear. The
 * constructor does the work in a fixed order: popup assets, the two cached documents and their
 * initializers, the clock and the level, and last the rules, which receive the models the test
 * also holds. A test then adds results through Win and Lose, and reads the effect from the model,
 * from the list of opened popups or from the popup on top.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/async/sync_context_util.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "levelend/results/level_result_data_model.h"
#include "live_events/win_streak/controller/win_streak_data_controller.h"
#include "live_events/win_streak/controller/win_streak_system_controller.h"
#include "live_events/win_streak/win_streak_test_support.h"
#include "platform/di/signal_bus.h"
#include "startup/signals/gameplay_signals.h"
#include "tutorial/containers/tutorials_container_remote.h"
#include "ui/buttons/map_buttons/map_button.h"
#include "ui/popup/popup_rig.h"

namespace pev::test {

// A map button that records the fly-in requests and ends them when the test says so.
class FakeWinStreakFlyerButton : public MapButton {
  public:
    // Whether the button accepts a fly-in; when false the request is still counted.
    bool answer = true;
    int requests = 0;
    // The callback of the accepted fly-in still under way, empty when there is none.
    std::function<void()> pending;

    // A refused request drops its callback and leaves an earlier pending one in place.
    bool CheckInOut(std::function<void()> inoutFinished = {}) override {
        ++requests;
        if (answer) pending = std::move(inoutFinished);
        return answer;
    }
    void EndFlyIn() {
        // The callback is taken out and pending cleared before it runs, so a callback that asks
        // for another fly-in can store its own without losing it. A second call finds nothing and
        // does nothing.
        auto done = std::move(pending);
        pending = nullptr;
        if (done) done();
    }
};

// One open run of the week's first window (Monday to Thursday 08:00) on a ladder of the
// test's choice, its rules wired as the container wires them, over a real popup stack with
// stand-ins for the win streak's three popups.
class WinStreakRunFixture : public ::testing::Test {
  public:
    explicit WinStreakRunFixture(std::vector<StepSpec> ladder = {{3}, {5}, {8, true}},
                                 std::vector<WinStreakActiveDays> windows = TwoWindows()) {
        SyncContextUtil::Initialize();
        for (const char* name :
             {"Popup_WinStreak", "Screen_WinStreak_Info", "Screen_WinStreak_UnclaimedRewards"}) {
            const std::string key = std::string("popups/") + name;
            engine::AssetLibrary::Instance().Unload(key);
            engine::AssetLibrary::Instance().LoadFromJson(
                key,
                {{"type", "Popup"}, {"fields", {{"prefab", {{"asset", "tests/popup/View_A"}}}}}});
            keys.push_back(key);
        }
        // Bound before the container creates the two initializers below.
        container->Bind<IRemoteConfig>().FromInstance(remote);
        // EXPECT rather than ASSERT, because ASSERT returns from the function and GoogleTest does
        // not allow that in a constructor.
        EXPECT_TRUE(File::WriteAllText(data.File(WinStreakInitializer::kPersistentFileName),
                                       DocumentText(1, MakeData(std::move(windows), ladder))));
        initializer = container->Instantiate<WinStreakInitializer>(PathData(
            WinStreakInitializer::kPersistentFileName, WinStreakInitializer::kRemoteConfigKey,
            WinStreakInitializer::kResourcesFilePath));
        (void)initializer->InitializeAsync();
        // One hour into the first window, set before the rules are constructed so that they find
        // the run open.
        clock->now = Anchor().AddHours(1);
        schedule = std::make_shared<WinStreakDataController>(initializer, model, clock);
        // Declared before the rules are given the bus.
        bus->DeclareSignal<SignalLevelQuit>();
        // The feature opens on level 12.
        EXPECT_TRUE(File::WriteAllText(
            data.File(TutorialsContainerRemoteInitializer::kPersistentFileName),
            R"({"version": 1, "tutorialsRemoteData": [{"level": 12, "tutorials": ["WinStreak"]}]})"));
        tutorials = container->Instantiate<TutorialsContainerRemoteInitializer>(
            PathData(TutorialsContainerRemoteInitializer::kPersistentFileName,
                     TutorialsContainerRemoteInitializer::kRemoteConfigKey,
                     TutorialsContainerRemoteInitializer::kResourcesFilePath));
        (void)tutorials->InitializeAsync();
        // Past level 12, where the document above opens the feature.
        core->SetCurrentLevel(20);
        rules->Construct(schedule, clock, results, model, player, core, tutorials, bus);
        // A null popup is recorded as an empty name, the same value Top gives for an empty stack.
        opening = rig.manager->PopupOpened().Subscribe(
            [this](Popup* popup) { opened.push_back(popup ? popup->name() : ""); });
    }
    ~WinStreakRunFixture() override {
        for (const auto& key : keys) engine::AssetLibrary::Instance().Unload(key);
    }

    // Win and Lose report the level the core model holds at that moment and do not advance it, so
    // a test that needs another level sets it itself.
    void Win() { results->AddLevelResult(LevelResult::Win, core->CurrentLevel()); }
    void Lose() { results->AddLevelResult(LevelResult::Lose, core->CurrentLevel()); }
    // Settles the stack after the close, so that Top and opened can be read at once.
    void Close(const std::string& name) {
        rig.manager->ClosePopup(name);
        rig.Settle();
    }
    std::string Top() const {
        Popup* top = rig.manager->ActivePopup();
        return top ? top->name() : "";
    }

    // Declared first, so it outlives the rules, the models and the subscription below.
    PopupRig rig;
    TempDataFolder data;
    // The asset keys loaded by the constructor, kept so that the destructor can unload them again.
    std::vector<std::string> keys;
    std::shared_ptr<FakeRemoteConfig> remote = std::make_shared<FakeRemoteConfig>();
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<WinStreakInitializer> initializer;
    std::shared_ptr<WinStreakDataModel> model = std::make_shared<WinStreakDataModel>();
    std::shared_ptr<FakeWinStreakClock> clock = std::make_shared<FakeWinStreakClock>();
    std::shared_ptr<WinStreakDataController> schedule;
    std::shared_ptr<LevelResultDataModel> results = std::make_shared<LevelResultDataModel>();
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<TutorialsContainerRemoteInitializer> tutorials;
    std::shared_ptr<di::SignalBus> bus = std::make_shared<di::SignalBus>();
    std::shared_ptr<WinStreakSystemController> rules =
        std::make_shared<WinStreakSystemController>();
    // Every popup opened, by its full name.
    std::vector<std::string> opened;
    // Its callback writes to opened through this, so it is declared after opened and destroyed
    // before it.
    Subscription opening;
};

}  // namespace pev::test
