#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/models/player_data.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/ref.h"
#include "platform/tasks/cancellation_token.h"
#include "platform/tasks/frame_task.h"
#include "sequence/engine/new_sequence_element.h"
#include "sequence/engine/sequence_controller_base.h"
#include "sequence/engine/sequence_manager.h"
#include "startup/scenes/scene_loader.h"

namespace pev {

class MapButtonEffectedBySequence;
class SliderMenuController;

// Plays the map scene's lists when the scene has loaded: "Session" after the boot scene (or
// the first load), "Map" after anything else. When an element will need the player the map's
// buttons and pager stay locked for the run; otherwise they stay usable, starting a level
// cancels the run and the freeze middle man holds it while the player is elsewhere. One per
// map scene: made with the scene, so it hears the load of its own scene, disposed with it.
class MapSequenceController : public SequenceControllerBase,
                              public di::IDisposable,
                              public std::enable_shared_from_this<MapSequenceController> {
  public:
    using Interfaces = di::TypeList<SequenceControllerBase>;
    using Element = std::shared_ptr<NewSequenceElement>;

    static constexpr const char* kSessionName = "Session";
    static constexpr const char* kMapName = "Map";
    static constexpr const char* kStartSession = "Sequence: Map loaded start session sequence";
    static constexpr const char* kStartMap = "Sequence: Map loaded start map sequence";
    static constexpr const char* kHasAction = " Has Action ";
    static constexpr const char* kInteractable = "Sequence : Map Button interactable : ";
    static constexpr const char* kCanceled = "Sequence: Canceled";
    static constexpr const char* kInspectKill =
        "Sequence: DecorationInspectStarted Fire SequenceElementKill";
    static constexpr const char* kFailed = "Sequence: the {0} sequence failed: {1}";

    // How the sequence's log lines write a flag.
    static constexpr const char* LogText(bool value) { return value ? "True" : "False"; }

    PEV_INJECT(
        MapSequenceController, std::shared_ptr<SequenceManager> sequenceManager,
        std::shared_ptr<di::SignalBus> signalBus, std::shared_ptr<SceneLoader> sceneLoader,
        di::Optional<SliderMenuController> sliderMenuController,
        std::shared_ptr<PlayerData> playerData,
        di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>> uIPlayerData,
        di::WithId<"LoadScreen", Element> loadScreen,
        di::WithId<"GameWinRewardsMetaCurrency", Element> gameWinRewardsMetaCurrency,
        di::WithId<"GameWinRewardsVirtualCurrency", Element> gameWinRewardsVirtualCurrency,
        di::WithId<"LevelReachRewards", Element> levelReachRewards,
        di::WithId<"DailyEvent", Element> dailyEvent, di::WithId<"MapFlayer", Element> mapFlayer,
        di::WithId<"PiggyBank", Element> piggyBank,
        di::WithId<"RewardedCampaignMapSequence", Element> rewardedCampaignMapSequence,
        di::WithId<"EndlessTreasureMapSequence", Element> endlessTreasureMapSequence,
        di::WithId<"CrossPromo", Element> crossPromo,
        di::WithId<"OffersAvailabilityControl", Element> offersAvailabilityControl,
        di::WithId<"OffersMapSequence", Element> offersMapSequence,
        di::WithId<"MapTutorial", Element> mapTutorial,
        di::WithId<"DecorationTutorial", Element> decorationTutorial,
        di::WithId<"UpdateController", Element> updateController,
        di::WithId<"LoginLogoutSequence", Element> loginLogoutSequence,
        di::WithId<"RewardedCampaignSessionSequence", Element> rewardedCampaignSessionSequence,
        di::WithId<"DailyReward", Element> dailyReward,
        di::WithId<"CampaignTheme", Element> campaignTheme,
        di::WithId<"EndlessTreasureSessionSequence", Element> endlessTreasureSessionSequence);
    ~MapSequenceController() override;

    tasks::CancellationTokenSource cancellationTokenSource() const override {
        return cancellationTokenSource_;
    }
    void SetCancellationTokenSource(tasks::CancellationTokenSource value) override {
        cancellationTokenSource_ = std::move(value);
    }
    // The "Map" list.
    const SequenceElementList& SequenceElementsList() const override {
        return sequenceElementsList_;
    }
    void SetSequenceElementsList(SequenceElementList value) override {
        sequenceElementsList_ = std::move(value);
    }
    // The "Session" list.
    const SequenceElementList& SessionSequenceElementsList() const {
        return sessionSequenceElementsList_;
    }

    // Cancels the run when one plays (a level is being started).
    void CancelSequence() override;
    // Starts a run and returns at once.
    void StartSequence(std::string name, SequenceElementList elements) override;
    // Makes the buttons and the pager usable (a mandatory run's early unlock).
    void ActivateMapButtons();
    void AddElementToMapButtons(MapButtonEffectedBySequence* button);
    // Empties the buttons, drops every handler, and cancels a run still going, so that no
    // further element starts once the scene is gone.
    void Dispose() override;

    // Whether a mandatory feature will open.
    EventSink<bool> OnMapSequenceStart() { return onMapSequenceStart_.AsSink(); }
    // The end of a run that was not given up with the scene (completed, cancelled or failed).
    EventSink<> OnMapSequenceComplete() { return onMapSequenceComplete_.AsSink(); }

    const std::vector<engine::Ref<MapButtonEffectedBySequence>>& MapButtons() const {
        return mapButtons;
    }

  private:
    // What a run's handlers and the inspection waits share; `ended` is set when the run has
    // gone through its end, or the controller was disposed.
    struct RunState {
        std::string name;
        bool ended = false;
    };

    static tasks::FrameTask<> Run(std::weak_ptr<MapSequenceController> weak,
                                  std::shared_ptr<SequenceManager> manager,
                                  std::shared_ptr<RunState> state, SequenceElementList elements,
                                  tasks::CancellationToken token);
    static tasks::FrameTask<> WaitFrozenThenKill(std::shared_ptr<SequenceManager> manager,
                                                 std::shared_ptr<di::SignalBus> bus,
                                                 std::shared_ptr<RunState> state);

    void OnSceneLoaded(const SceneLoader::SceneLoadEventArgs& args);
    bool AnyMandatoryFeatureOpen(const SequenceElementList& elements) const;
    void SetButtonState(bool state);
    void OnDecorationInspectStarted();
    void EndRun(RunState& state);
    void UnsubscribeRunHandlers();
    void SynchronizeDisplayCopy() const;

    std::shared_ptr<SequenceManager> _sequenceManager;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<SceneLoader> _sceneLoader;
    engine::Ref<SliderMenuController> _sliderMenuController;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<PlayerData> _uIPlayerData;
    std::vector<engine::Ref<MapButtonEffectedBySequence>> mapButtons;
    tasks::CancellationTokenSource cancellationTokenSource_;
    SequenceElementList sequenceElementsList_;
    SequenceElementList sessionSequenceElementsList_;
    std::shared_ptr<RunState> currentRun_;
    bool disposed_ = false;
    Subscription sceneLoadedSubscription_;
    Subscription mapButtonActivateSubscription_;
    Subscription startGameSubscription_;
    Subscription inspectStartedSubscription_;
    Event<bool> onMapSequenceStart_;
    Event<> onMapSequenceComplete_;
};

}  // namespace pev
