/*
 * Opens the win streak popup through a PopupManager and lets a test choose the state it animates
 * from and to. Build must come first, as it loads the ladder, binds the services and swaps the
 * cat's player for a recording one. Set then writes the run and the values shown last, Open shows
 * the popup, and RunUntilFinished advances frames until the system controller reports the end of
 * the animation. Results are read back from the cat, the audio record, the model and the bars.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "foundation/async/sync_context_util.h"
#include "foundation/models/win_streak_data_model.h"
#include "live_events/win_streak/audio/win_streak_audio_controller.h"
#include "live_events/win_streak/controller/win_streak_data_controller.h"
#include "live_events/win_streak/controller/win_streak_system_controller.h"
#include "live_events/win_streak/ladder/win_streak_main_popup_animation_controller.h"
#include "live_events/win_streak/ladder/win_streak_main_popup_controller.h"
#include "live_events/win_streak/ladder/win_streak_progress_bar_ui.h"
#include "live_events/win_streak/ladder/win_streak_step_ui.h"
#include "live_events/win_streak/win_streak_test_support.h"
#include "platform/base/file_system.h"
#include "platform/engine/animation/animation_types.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/resources.h"
#include "platform/skeleton/skeleton_animation.h"
#include "startup/remote_data/fake_remote_config.h"
#include "support/temp_folder.h"
#include "ui/audio/audio_controller.h"
#include "ui/audio/recording_audio_controller.h"
#include "ui/popup/popup_manager.h"
#include "ui/popup/popup_rig.h"
#include "ui/toolkit/popover/popover_provider.h"

namespace pev::test {

// Keeps every sound the win streak asks for: "Sound" for a one-shot, "+Sound" and "-Sound"
// for the start and the stop of a loop.
class LadderAudio : public RecordingAudioController {
  public:
    // The first argument is left out of the record, so tests compare sound names only.
    void PlayOneShot(const std::string&, const std::string& sound) override {
        played.push_back(sound);
    }
    void PlayLoopedSound(const std::string&, const std::string& sound) override {
        played.push_back("+" + sound);
    }
    void StopLoopedSound(const std::string&, const std::string& sound) override {
        played.push_back("-" + sound);
    }
};

// The shipped ladder popup opened through a popup manager whose container serves the win
// streak: a run of the week's first window on a ladder the test chooses. The cat plays on the
// recording player (the shipped view with its player swapped), so its animations are listed.
class LadderRig : public ::testing::Test {
  protected:
    static constexpr const char* kView = "popups/views/View_WinStreak";
    static constexpr const char* kPopup = "popups/Popup_WinStreak";

    // Component types are registered before Build loads any asset, and the remote config is bound
    // before the container instantiates the initializer.
    LadderRig() {
        engine::RegisterRenderingTypes();
        engine::RegisterAnimationTypes();
        SyncContextUtil::Initialize();
        container->Bind<IRemoteConfig>().FromInstance(remote);
    }
    // The manager exists only once Build got that far. The assets are unloaded because the library
    // is shared between tests and would otherwise keep the altered view.
    ~LadderRig() override {
        if (manager) manager->Dispose();
        container->Dispose();
        auto& library = engine::AssetLibrary::Instance();
        library.Unload(kPopup);
        library.Unload(kView);
    }

    // Opens a run on the ladder; `failOn` makes the cat's player throw on that animation.
    void Build(const std::vector<StepSpec>& steps, const std::string& failOn = "") {
        // A failed ASSERT returns from Build only; when Build is called from SetUp, GoogleTest
        // then skips the test body.
        WinStreakData document = MakeData(TwoWindows(), steps);
        document.NormalScreenSloganLocalizationKey = "WinStreak_Slogan_Normal";
        document.CompletedScreenSloganLocalizationKey = "WinStreak_Slogan_Completed";
        document.TimeUpScreenSloganLocalizationKey = "WinStreak_Slogan_TimeUp";
        ASSERT_TRUE(File::WriteAllText(data.File(WinStreakInitializer::kPersistentFileName),
                                       DocumentText(1, document)));
        initializer = container->Instantiate<WinStreakInitializer>(PathData(
            WinStreakInitializer::kPersistentFileName, WinStreakInitializer::kRemoteConfigKey,
            WinStreakInitializer::kResourcesFilePath));
        (void)initializer->InitializeAsync();
        clock->now = Anchor().AddHours(1);
        schedule = std::make_shared<WinStreakDataController>(initializer, model, clock);
        ASSERT_TRUE(schedule->CanWinStreakSystemActive());
        // Results, player, core, tutorials and bus are null: the rig feeds in no level results and
        // grants no rewards, but writes progress and lives straight into the model through Set.
        system->Construct(schedule, clock, nullptr, model, nullptr, nullptr, nullptr, nullptr);
        sounds->Construct(audio);
        auto& c = *container;
        c.Bind<WinStreakDataController>().FromInstance(schedule);
        c.Bind<WinStreakSystemController>().FromInstance(system);
        c.Bind<WinStreakDataModel>().FromInstance(model);
        c.Bind<WinStreakAudioController>().FromInstance(sounds);
        c.Bind<AudioController>().FromInstance(audio);
        c.Bind<CoroutineRunner>().FromInstance(rig.runner);
        // Instantiated after the bindings above so that they can be resolved, then bound itself
        // for the popup.
        popovers = container->Instantiate<PopoverProvider>();
        c.Bind<PopoverProvider>().FromInstance(popovers);
        manager = std::make_shared<PopupManager>(
            rig.installer->_popupParent, rig.installer->_background,
            engine::Ref<CoroutineRunner>(rig.runner), container, nullptr);
        c.Bind<PopupManager>().FromInstance(manager);
        // Counts reports over all openings of the fixture; RunUntilFinished compares with the
        // count taken at Open.
        finished_ = system->OnPopupAnimationFinishedAction.Subscribe([this] { ++finished; });
        // Done before anything opens the popup, so that its first load already finds the altered
        // view.
        UseRecordingPlayer(failOn);
    }

    // The run as the player left it and as the popup showed it last.
    void Set(int progress, int life, int tempProgress, int tempLife,
             const std::vector<int>& claimed = {}, bool animatedBefore = true) {
        // Writes the values without applying the rules: progress 8 on a ladder that ends at 8 does
        // not mark the run completed. Claims are only added, so a second call does not take back
        // earlier ones.
        model->SetProgress(progress);
        model->SetLife(life);
        for (int step : claimed) model->SetRewardClaimed(step, true);
        // False makes the next opening count as the run's first, the one with the camera move.
        model->SetIsPopupAnimationAnimated(animatedBefore);
        auto& temp = system->GetTempDataModel();
        temp.TempProgress = tempProgress;
        temp.TempLife = tempLife;
    }

    // Opens the popup and runs until its view exists.
    void Open() {
        // Taken before OpenPopup, because an opening with nothing to animate reports its end while
        // Open is still running.
        finishedBeforeOpen_ = finished;
        manager->OpenPopup(WinStreakMainPopupController::kPopupName);
        ASSERT_TRUE(rig.world.RunUntil([this] { return Ladder() != nullptr; }, 20));
        // Looked up at each opening, since the player belongs to the view that was just created.
        cat = Window()->GetComponentInChildren<skeleton::RecordingSkeletonAnimation>(true);
        ASSERT_NE(cat, nullptr);
        rig.world.RunFrame();  // the popup's components start
    }
    void Close() {
        manager->ClosePopup(WinStreakMainPopupController::kPopupName);
        rig.Settle();
    }
    // Until this opening's animation has told the system controller it is over.
    bool RunUntilFinished(int maxFrames = 200) {
        // Gives false when maxFrames pass without a report. If one earlier opening has finished,
        // the count must go from 1 to 2, so an old report does not satisfy the wait.
        return rig.world.RunUntil([&] { return finished > finishedBeforeOpen_; }, maxFrames);
    }

    // Null while there is no such popup. Ladder and Animation pass the null on, whereas Bar needs
    // an open popup.
    engine::GameObject* Window() const {
        Popup* popup = manager->GetPopupWithGiveName(WinStreakMainPopupController::kPopupName);
        return popup ? popup->ObjectInScene.Get() : nullptr;
    }
    WinStreakMainPopupController* Ladder() const {
        auto* window = Window();
        return window ? window->GetComponentInChildren<WinStreakMainPopupController>(true)
                      : nullptr;
    }
    WinStreakMainPopupAnimationController* Animation() const {
        auto* window = Window();
        return window ? window->GetComponentInChildren<WinStreakMainPopupAnimationController>(true)
                      : nullptr;
    }
    // Bar i is the rung that leads up to step i; at() throws for an index past the list.
    WinStreakProgressBarUI* Bar(int i) const {
        return Ladder()->ProgressBarList.at(static_cast<std::size_t>(i)).Get();
    }
    // Also false for a bar without a claim button.
    bool ClaimButtonShown(int i) const {
        return Bar(i)->_claimButton && Bar(i)->_claimButton->gameObject()->activeSelf();
    }

    PopupRig rig{false};
    TempDataFolder data;
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<FakeRemoteConfig> remote = std::make_shared<FakeRemoteConfig>();
    std::shared_ptr<WinStreakInitializer> initializer;
    std::shared_ptr<WinStreakDataModel> model = std::make_shared<WinStreakDataModel>();
    std::shared_ptr<FakeWinStreakClock> clock = std::make_shared<FakeWinStreakClock>();
    std::shared_ptr<WinStreakDataController> schedule;
    std::shared_ptr<WinStreakSystemController> system =
        std::make_shared<WinStreakSystemController>();
    std::shared_ptr<LadderAudio> audio = std::make_shared<LadderAudio>();
    std::shared_ptr<WinStreakAudioController> sounds = std::make_shared<WinStreakAudioController>();
    std::shared_ptr<PopoverProvider> popovers;
    std::shared_ptr<PopupManager> manager;
    // Null until the first Open, and replaced by each later one.
    skeleton::RecordingSkeletonAnimation* cat = nullptr;
    int finished = 0;

  private:
    void UseRecordingPlayer(const std::string& failOn) {
        auto& library = engine::AssetLibrary::Instance();
        // The popup is unloaded together with its view so that neither comes from an earlier load.
        library.Unload(kPopup);
        library.Unload(kView);
        const auto text =
            File::ReadAllText(engine::Resources::AssetsDirectory() + "/" + kView + ".json");
        ASSERT_TRUE(text.has_value());
        // Editing the shipped view's JSON keeps its layout and its other components as they are.
        nlohmann::json view = nlohmann::json::parse(*text);
        bool swapped = false;
        // A std::function, because the lambda has to call itself for the children.
        std::function<void(nlohmann::json&)> walk = [&](nlohmann::json& object) {
            // On a non-const json object, operator[] adds a null for a missing key, and a loop
            // over null runs zero times, so objects without components pass through.
            for (auto& component : object["components"]) {
                if (component["type"] != skeleton::SkeletonAnimation::kTypeName) continue;
                component["type"] = skeleton::RecordingSkeletonAnimation::kTypeName;
                component["fields"]["failOnAnimation"] = failOn;
                swapped = true;
            }
            if (object.contains("children"))
                for (auto& child : object["children"]) walk(child);
        };
        walk(view["root"]);
        // If the shipped view used another component type, nothing would be swapped and Open would
        // later find no cat; this stops at the cause.
        ASSERT_TRUE(swapped);
        // Stored under the shipped view's own path, so the popup picks it up without being changed
        // itself.
        ASSERT_NE(library.LoadFromJson(kView, view), nullptr);
    }

    Subscription finished_;
    int finishedBeforeOpen_ = 0;
};

}  // namespace pev::test
