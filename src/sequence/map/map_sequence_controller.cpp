/*
 * Starts one of two element lists whenever a scene has loaded and keeps the map's buttons, signal
 * handlers and display copy in step with that run. StartSequence sets these up and launches Run,
 * which waits for the shared manager; EndRun takes them down again, whether the run finished,
 * failed or was superseded. The run's state is shared by the controller, the waiting coroutine and
 * the pending kill waits, and its ended flag tells a late one that the controller is no longer its
 * concern. Dispose closes the controller for good.
 */
#include "sequence/map/map_sequence_controller.h"

#include <exception>
#include <functional>
#include <utility>

#include "foundation/models/player_data_synchronizer.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "platform/tasks/frame_tasks.h"
#include "sequence/map/map_button_effected_by_sequence.h"
#include "startup/scenes/scene_names.h"
#include "startup/signals/meta_signals.h"
#include "startup/signals/sequence_signals.h"
#include "startup/signals/ui_signals.h"
#include "ui/buttons/slider_menu/slider_menu_controller.h"

namespace pev {

// The order of each list is the order of play. The level-reach rewards must stay behind the two
// currency elements, because they fly whatever those have left in the carrier.
MapSequenceController::MapSequenceController(
    std::shared_ptr<SequenceManager> sequenceManager, std::shared_ptr<di::SignalBus> signalBus,
    std::shared_ptr<SceneLoader> sceneLoader,
    di::Optional<SliderMenuController> sliderMenuController, std::shared_ptr<PlayerData> playerData,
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
    di::WithId<"EndlessTreasureSessionSequence", Element> endlessTreasureSessionSequence)
    : _sequenceManager(std::move(sequenceManager)),
      _signalBus(std::move(signalBus)),
      _sceneLoader(std::move(sceneLoader)),
      _sliderMenuController(sliderMenuController.Get().get()),
      _playerData(std::move(playerData)),
      _uIPlayerData(std::move(uIPlayerData).Get()) {
    // The shared elements (load screen, daily event, flyer, map tutorial) are one object in
    // both lists.
    sequenceElementsList_ = {loadScreen.Get(),
                             gameWinRewardsMetaCurrency.Get(),
                             gameWinRewardsVirtualCurrency.Get(),
                             levelReachRewards.Get(),
                             dailyEvent.Get(),
                             mapFlayer.Get(),
                             piggyBank.Get(),
                             rewardedCampaignMapSequence.Get(),
                             endlessTreasureMapSequence.Get(),
                             crossPromo.Get(),
                             offersAvailabilityControl.Get(),
                             offersMapSequence.Get(),
                             mapTutorial.Get()};
    sessionSequenceElementsList_ = {loadScreen.Get(),
                                    decorationTutorial.Get(),
                                    updateController.Get(),
                                    loginLogoutSequence.Get(),
                                    rewardedCampaignSessionSequence.Get(),
                                    dailyReward.Get(),
                                    dailyEvent.Get(),
                                    campaignTheme.Get(),
                                    endlessTreasureSessionSequence.Get(),
                                    mapFlayer.Get(),
                                    piggyBank.Get(),
                                    mapTutorial.Get()};
    if (_sceneLoader) {
        // The handler captures a bare this, so the subscription must end before the object does;
        // Dispose resets it.
        sceneLoadedSubscription_ = _sceneLoader->OnSceneLoaded().Subscribe(
            [this](const SceneLoader::SceneLoadEventArgs& args) { OnSceneLoaded(args); });
    }
}

// Covers an owner that never called Dispose; after an earlier Dispose the call returns at its
// guard.
MapSequenceController::~MapSequenceController() {
    Dispose();
}

void MapSequenceController::OnSceneLoaded(const SceneLoader::SceneLoadEventArgs& args) {
    // An empty OldScene or Main gives the session list; any other name gives the map list, which
    // begins with the reward flights.
    if (args.OldScene.empty() || args.OldScene == SceneNames::Main) {
        engine::Debug::Log(kStartSession);
        StartSequence(kSessionName, sessionSequenceElementsList_);
    } else {
        engine::Debug::Log(kStartMap);
        StartSequence(kMapName, sequenceElementsList_);
    }
}

void MapSequenceController::StartSequence(std::string name, SequenceElementList elements) {
    if (disposed_) return;
    // A run still held somewhere is superseded by the manager; its handlers and waits end.
    if (auto previous = currentRun_) EndRun(*previous);

    // Must follow the EndRun above, which unlocks the buttons and drops the run handlers: done
    // later, it would undo the lock and subscriptions made from here on.
    const bool mandatory = AnyMandatoryFeatureOpen(elements);
    SetButtonState(!mandatory);
    // The two kinds of run listen to different signals. A mandatory one keeps the buttons locked
    // until MapButtonActivate or its end; the other leaves them usable, so starting a game cancels
    // it and inspecting a decoration kills its current element.
    if (mandatory) {
        mapButtonActivateSubscription_ =
            _signalBus->Subscribe<IButtonActivateEvents::MapButtonActivate>(
                [this] { ActivateMapButtons(); });
    } else {
        startGameSubscription_ =
            _signalBus->Subscribe<ILoadingEffectEvent::OnStartGame>([this] { CancelSequence(); });
        inspectStartedSubscription_ =
            _signalBus->Subscribe<IConceptEvents::DecorationInspectStarted>(
                [this] { OnDecorationInspectStarted(); });
    }
    // A cancelled source stays cancelled, so every run gets a fresh one.
    cancellationTokenSource_ = tasks::CancellationTokenSource();
    auto state = std::make_shared<RunState>();
    state->name = name;
    // Set before the run starts, because the inspect handler reads it and an element may cause
    // that signal as soon as it plays.
    currentRun_ = state;
    onMapSequenceStart_.Invoke(mandatory);
    // The run may already be over when Run returns; its handlers have then been dropped.
    Run(weak_from_this(), _sequenceManager, state, std::move(elements),
        cancellationTokenSource_.Token())
        .Forget();
}

// Static and holding the controller weakly, so that a run stuck in an element does not keep the
// controller alive. The parameters are taken by value because the coroutine outlives the call that
// started it.
tasks::FrameTask<> MapSequenceController::Run(std::weak_ptr<MapSequenceController> weak,
                                              std::shared_ptr<SequenceManager> manager,
                                              std::shared_ptr<RunState> state,
                                              SequenceElementList elements,
                                              tasks::CancellationToken token) {
    std::string failure;
    try {
        auto run = manager->StartSequence(state->name, std::move(elements), std::move(token), 0);
        co_await std::move(run);
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown error";
    }
    // A failed run ends as any other, so that the map is not left locked for the visit.
    if (!failure.empty()) engine::Debug::LogError(Format(kFailed, state->name, failure));
    // Already true when the run was superseded or the controller disposed. If run A is held, B
    // starts and A resumes later, A stops here and B's button lock stays as it is.
    if (state->ended) co_return;
    auto self = weak.lock();
    if (!self) co_return;
    self->EndRun(*state);
}

void MapSequenceController::EndRun(RunState& state) {
    if (state.ended) return;
    // Set first, so a second call for the same run, even one made from a listener below, returns
    // at once.
    state.ended = true;
    // A killed flight leaves its share off the display copy: show what the model holds.
    SynchronizeDisplayCopy();
    if (disposed_) return;
    SetButtonState(true);
    UnsubscribeRunHandlers();
    // Raised last: a listener may start a new run, and nothing after this line would undo that
    // run's lock or handlers.
    onMapSequenceComplete_.Invoke();
}

// Stops at the first element with an action, so later ones are neither asked nor logged. In the
// session list, with no decoration tutorial due and an update available, LoadScreen and
// DecorationTutorial answer false, UpdateController answers true, and the rest are passed over. An
// empty list gives false, which leaves the buttons usable.
bool MapSequenceController::AnyMandatoryFeatureOpen(const SequenceElementList& elements) const {
    for (const auto& element : elements) {
        if (!element) continue;
        const bool hasAction = element->HasAction();
        engine::Debug::Log(element->Name() + kHasAction + LogText(hasAction));
        if (hasAction) return true;
    }
    return false;
}

void MapSequenceController::SetButtonState(bool state) {
    engine::Debug::Log(std::string(kInteractable) + LogText(state));
    for (const auto& button : mapButtons) {
        if (!button) continue;
        if (engine::Button* target = button->Button()) target->SetInteractable(state);
    }
    // The slide menu follows the buttons, so the player cannot slide away from a locked map.
    if (_sliderMenuController) _sliderMenuController->canSlide = state;
}

void MapSequenceController::CancelSequence() {
    if (!_sequenceManager || !_sequenceManager->IsSequencePlaying()) return;
    engine::Debug::Log(kCanceled);
    // This only asks the run to stop; buttons and handlers are put right when the manager gives up
    // and Run reaches EndRun.
    cancellationTokenSource_.Cancel();
}

void MapSequenceController::ActivateMapButtons() {
    SetButtonState(true);
}

// Only stores the button: its state changes at the next SetButtonState. A null is ignored.
void MapSequenceController::AddElementToMapButtons(MapButtonEffectedBySequence* button) {
    if (button) mapButtons.emplace_back(button);
}

void MapSequenceController::OnDecorationInspectStarted() {
    // The wait is bound to this run's state, not to currentRun_, which may name another run by the
    // time the freeze comes.
    auto run = currentRun_;
    if (!run || run->ended) return;
    WaitFrozenThenKill(_sequenceManager, _signalBus, std::move(run)).Forget();
}

// Killing before the freeze would let the run go straight on to its next element during the
// inspection; a frozen run holds after the killed one.
tasks::FrameTask<> MapSequenceController::WaitFrozenThenKill(
    std::shared_ptr<SequenceManager> manager, std::shared_ptr<di::SignalBus> bus,
    std::shared_ptr<RunState> state) {
    // The freeze comes from the middle man; a wait whose run has ended (or whose controller
    // is gone) gives up without firing, so no kill lands in a later run.
    std::function<bool()> frozenOrEnded = [manager, state] {
        return state->ended || manager->IsSequenceFrozen();
    };
    auto wait = tasks::FrameTasks::WaitUntil(std::move(frozenOrEnded));
    co_await std::move(wait);
    // The wait ends for either reason, so the state is asked again to tell a freeze from an ended
    // run.
    if (state->ended) co_return;
    engine::Debug::Log(kInspectKill);
    bus->Fire<ISequenceElementKillTrigger::SequenceElementKill>();
}

// Resets all three, whichever kind of run set them. The scene-loaded subscription is left out
// because it has to outlast each run.
void MapSequenceController::UnsubscribeRunHandlers() {
    mapButtonActivateSubscription_.Reset();
    startGameSubscription_.Reset();
    inspectStartedSubscription_.Reset();
}

void MapSequenceController::SynchronizeDisplayCopy() const {
    // Nothing is copied when both names are bound to one object.
    if (_playerData && _uIPlayerData && _playerData != _uIPlayerData)
        PlayerDataSynchronizer().Synchronize(*_uIPlayerData, *_playerData);
}

void MapSequenceController::Dispose() {
    if (disposed_) return;
    // Set before the teardown, so a StartSequence that arrives during it does nothing.
    disposed_ = true;
    mapButtons.clear();
    sceneLoadedSubscription_.Reset();
    UnsubscribeRunHandlers();
    // A run still going would start its next element in the next scene.
    if (currentRun_ && !currentRun_->ended) {
        // Marked as ended before the cancel, which may resume Run at once: Run then returns
        // without touching the buttons or raising the completion event.
        currentRun_->ended = true;
        cancellationTokenSource_.Cancel();
    }
}

}  // namespace pev
