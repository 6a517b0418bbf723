/*
 * Opens the battle pass screen through a popup manager, scene and container of its own, and swaps
 * the claim flights for recorders. The constructor brings up the engine runtime, a scene with the
 * popup canvas and the tutorial signals; Start fills the container and makes the popup manager;
 * Open shows the screen and plants the recorders. A test has to call Start before Open, because
 * Open uses the manager made there, and the cell helpers need the screen that Open builds. The
 * helpers look the objects up anew at each call, so they go on working after the screen is closed
 * and opened again.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/player_data/consumable_names.h"
#include "live_events/battle_pass/battle_pass_test_support.h"
#include "live_events/battle_pass/controller/battle_pass_popup_names.h"
#include "live_events/battle_pass/screen/battle_pass_row.h"
#include "live_events/battle_pass/screen/battle_pass_row_bonus_bank.h"
#include "live_events/battle_pass/screen/battle_pass_row_button_listener.h"
#include "live_events/battle_pass/screen/battle_pass_row_progress_bar.h"
#include "live_events/battle_pass/screen/battle_pass_screen_ui.h"
#include "live_events/register_types.h"
#include "platform/engine/animation/animation_types.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/runtime.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/ui_types.h"
#include "platform/tween/tween_types.h"
#include "startup/signals/feature_signals.h"
#include "support/log_capture.h"
#include "ui/audio/recording_audio_controller.h"
#include "ui/popup/popup_canvas_builder.h"
#include "ui/popup/popup_manager.h"
#include "ui/register_types.h"
#include "ui/toolkit/popover/popover_provider.h"
#include "ui/toolkit/popover/popover_ui.h"

namespace pev::test {

// A flight that keeps what it was asked and never lands by itself; it counts as in the air
// from its start until it is killed.
class RecordingPassFlight : public InOutController<ConsumableData> {
  public:
    struct Start {
        std::string reward;
        engine::Vector3 position;
        std::string source;
        int layerOrder;
    };
    std::vector<Start> starts;
    // Counts the calls, whether or not a flight was in the air at the time.
    int kills = 0;

    void StartInoutSequence(const ConsumableData& data, engine::Vector3 startPosition,
                            EndAction& onEnded,
                            std::shared_ptr<InOutControllerReferences> references,
                            const std::string& source, int layerOrder) override {
        // The base keeps the running state and gets the end action. Nothing in this class raises
        // that action, so a test can look at the state between a claim and its landing.
        InOutController<ConsumableData>::StartInoutSequence(data, startPosition, onEnded,
                                                            references, source, layerOrder);
        starts.push_back({data.ToString(), startPosition, source, layerOrder});
    }
    void KillSequence(pev::CoroutineRunner*) override {
        ++kills;
        ReleaseKilledFlight();
    }
};

// The shipped "Screen_BattlePass" opened through a popup manager whose container serves a
// battle pass on the default 31-step ladder (step 0 needs 1 key, each other step 10). The
// claim flights of the buttons and of the cells are recorded, not flown.
class BattlePassScreenRig : public BattlePassFixture {
  protected:
    static constexpr const char* kScreen = BattlePassPopupNames::MainPopup;
    static constexpr const char* kPurchaseView = "tests/battle_pass/View_Purchase";

    BattlePassScreenRig() {
        runtime->AttachTo(app.Loop());
        engine::RegisterUiTypes();
        tween::RegisterTweenEnums();
        RegisterUiTypes();
        // This object and the runner are made before the scene loads, so they are marked to
        // survive the load; otherwise runner would point at a destroyed object.
        engine::Object::KeepAcrossSceneLoads(engine::EventSystem::EnsureExists()->gameObject());
        auto* runnerObject = engine::GameObject::Create("CoroutineRunner");
        engine::Object::KeepAcrossSceneLoads(runnerObject);
        runner = runnerObject->AddComponent<CoroutineRunner>();
        runtime->Scenes().RegisterScene("BattlePassScene", [this](engine::Scene) {
            auto* context = engine::GameObject::Create("SceneContext");
            installer = PopupCanvasBuilder::Build(*context);
        });
        // The builder above sets installer, which Start dereferences, so the scene has to be
        // loaded and a frame run before a test goes on.
        runtime->Scenes().LoadScene("BattlePassScene");
        app.RunFrame();
        engine::RegisterRenderingTypes();
        engine::RegisterAnimationTypes();
        RegisterLiveEventsTypes();
        bus->DeclareSignal<IBattlePassTutorialEvent::BattlePassScreenOpenedForTutorial>();
        bus->DeclareSignal<IBattlePassTutorialEvent::BattlePassTutorialScrollAnimationStart>();
        bus->DeclareSignal<IBattlePassTutorialEvent::BattlePassTutorialScrollAnimationFinished>();
        bus->DeclareSignal<IBattlePassTutorialEvent::BattlePassTutorialOnClaim>();
        finished_ =
            bus->Subscribe<IBattlePassTutorialEvent::BattlePassTutorialScrollAnimationFinished>(
                [this](const auto&) { ++scrollsFinished; });
        // A stand-in for the purchase popup, which lives elsewhere.
        auto& library = engine::AssetLibrary::Instance();
        // The library is a singleton shared by the tests of the process, so an entry left under
        // this key is dropped before the new one is loaded.
        library.Unload(kPurchaseView);
        library.LoadFromJson(
            kPurchaseView,
            {{"type", "ObjectTemplate"},
             {"root", {{"name", "View_Purchase"}, {"components", {{{"type", "RectTransform"}}}}}}});
        library.Unload(PurchaseKey());
        library.LoadFromJson(PurchaseKey(), {{"type", "Popup"},
                                             {"fields", {{"prefab", {{"asset", kPurchaseView}}}}}});
    }
    ~BattlePassScreenRig() override {
        // The manager goes while the container it was given still works, and the runtime goes
        // while the flights and the other members that screen objects point to are still alive.
        // The manager is null if a test never called Start.
        if (manager) manager->Dispose();
        manager.reset();
        container->Dispose();
        runtime.reset();
        auto& library = engine::AssetLibrary::Instance();
        library.Unload(PurchaseKey());
        library.Unload(kPurchaseView);
    }
    static std::string PurchaseKey() {
        return std::string("popups/") + BattlePassPopupNames::PurchasePopup;
    }

    // The pass started with `shown` keys seen on the screen and `earned` keys won.
    void Start(std::int32_t shown, std::int32_t earned, bool owned = false) {
        // The earned count goes in first and the shown count after it, so the two can differ:
        // Start(21, 41) is a player who saw 21 keys and has won 20 more since. With equal numbers
        // the screen has no new keys to catch up on.
        Create();
        StartAt(UnixOf(2026, 3, 2), earned, false);
        passModel->SetKeyCount(shown);
        passModel->SetIsOwned(owned);
        references->PlayerData = model;
        references->UIPlayerData = display;
        auto& c = *container;
        c.Bind<BattlePassController>().FromInstance(pass);
        c.Bind<BattlePassDataModel>().FromInstance(passModel);
        c.Bind<BattlePassConfig>().FromInstance(config);
        c.Bind<di::SignalBus>().FromInstance(bus);
        c.Bind<AudioController>().FromInstance(audio);
        c.Bind<InOutControllerReferences>().FromInstance(references);
        c.Bind<CoroutineRunner>().FromInstance(engine::Ref<CoroutineRunner>(runner));
        // Made by the container after the bindings above, so that they can be injected into it,
        // and then bound itself.
        popovers = container->Instantiate<PopoverProvider>();
        c.Bind<PopoverProvider>().FromInstance(popovers);
        manager = std::make_shared<PopupManager>(installer->_popupParent, installer->_background,
                                                 engine::Ref<CoroutineRunner>(runner), container,
                                                 nullptr);
        c.Bind<PopupManager>().FromInstance(manager);
    }

    // Opens the screen, runs until its window is built and swaps in the recording flights.
    void Open() {
        manager->OpenPopup(kScreen);
        // A failed ASSERT leaves only this helper; the test that called it runs on.
        ASSERT_TRUE(app.RunUntil([this] { return Screen() != nullptr; }, 40));
        // Cells share cellFlight and claim buttons share buttonFlight, so a test can tell a claim
        // through a popover from one through a button by the recorder that holds the start. Both
        // recorders are members of the rig, and the screen merely points to them.
        for (auto* cell : Cells()) {
            cell->_floatInOutController = engine::Ref<InOutController<ConsumableData>>(&cellFlight);
            if (cell->RewardClaimButton)
                cell->RewardClaimButton->_floatInOutController =
                    engine::Ref<InOutController<ConsumableData>>(&buttonFlight);
        }
    }
    void Close() {
        manager->ClosePopup(kScreen);
        app.RunFrames(8);
    }

    engine::GameObject* Window() const {
        // Gives null when the manager finds no popup of that name, or when the popup has no object
        // in the scene.
        Popup* popup = manager->GetPopupWithGiveName(kScreen);
        return popup ? popup->ObjectInScene.Get() : nullptr;
    }
    BattlePassScreenUI* Screen() const {
        auto* window = Window();
        // Passing true includes inactive objects, so the screen is still found while a test has
        // its window switched off.
        return window ? window->GetComponentInChildren<BattlePassScreenUI>(true) : nullptr;
    }
    // This and the next lookups need an opened screen, as they use the result of Screen()
    // directly; at() throws for an index outside the rows.
    BattlePassFreeStep* Free(int i) const { return Screen()->FreeSteps().at(i).Get(); }
    BattlePassPaidStep* Paid(int i) const { return Screen()->PaidSteps().at(i).Get(); }
    BattlePassRowProgressBar* Track(int i) const { return Screen()->ProgressBars().at(i).Get(); }
    BattlePassRowBonusBank* Bank() const { return Screen()->BonusBank(); }
    std::vector<BattlePassRow*> Cells() const {
        std::vector<BattlePassRow*> cells;
        for (const auto& c : Screen()->FreeSteps()) cells.push_back(c.Get());
        for (const auto& c : Screen()->PaidSteps()) cells.push_back(c.Get());
        return cells;
    }
    static bool ClaimShown(const BattlePassRow* cell) {
        // activeSelf is the object's own flag, so the answer stays the same when a parent such as
        // the window is hidden.
        return cell->RewardClaimButton && cell->RewardClaimButton->gameObject()->activeSelf();
    }
    static bool TickShown(const BattlePassRow* cell) {
        return cell->_tickImage && cell->_tickImage->activeSelf();
    }
    static bool LockShown(const BattlePassPaidStep* cell) {
        return cell->_lockAnimator && cell->_lockAnimator->gameObject()->activeSelf();
    }
    int Played(const std::string& sound) const {
        int n = 0;
        // Names are matched whole after the prefix: Played("PadlockUnlock") counts the entries
        // equal to "BattlePassSounds/PadlockUnlock".
        for (const auto& s : audio->played)
            if (s == std::string("BattlePassSounds/") + sound) ++n;
        return n;
    }
    std::string HeaderText() const { return Screen()->_progressText->text(); }
    std::string StepText() const { return Screen()->_stepText->text(); }
    float HeaderBar() const { return Screen()->_progressFill->value(); }
    float ListPosition() const { return Screen()->ScrollRect()->verticalNormalizedPosition(); }
    bool ContentBlocked() const { return Screen()->_contentInteractionBlocker->activeSelf(); }
    // The text of the open popover, or "" without one.
    std::string PopoverText() const {
        PopoverUI* popover = popovers->CurrentPopover();
        // A popover without a text object also gives "".
        return popover && popover->_popoverText ? popover->_popoverText->text() : "";
    }

    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    LogCapture log;
    CoroutineRunner* runner = nullptr;
    PopupManagerInstaller* installer = nullptr;
    std::shared_ptr<di::SignalBus> bus = std::make_shared<di::SignalBus>();
    std::shared_ptr<RecordingAudioController> audio = std::make_shared<RecordingAudioController>();
    std::shared_ptr<InOutControllerReferences> references =
        std::make_shared<InOutControllerReferences>();
    std::shared_ptr<PopoverProvider> popovers;
    std::shared_ptr<PopupManager> manager;
    RecordingPassFlight cellFlight;
    RecordingPassFlight buttonFlight;
    int scrollsFinished = 0;

  private:
    // Declared last and so destroyed first, before the bus and the counter that its handler
    // increments.
    Subscription finished_;
};

}  // namespace pev::test
