/*
 * Carries out the single steps that follow a lost level: a last check for a win, the loss signals,
 * the fail counters, the resets, the fail ad and the closing popups. Construct hands each step its
 * services and must have run before Tick, which uses them without a null check. A step either
 * finishes on its first resumption or yields until a callback raises its flag. The steps pass
 * nothing to one another directly; results go into the saved models, the level-end record or the
 * signal bus.
 */
#include "ticks/lose/lose_ticks.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "foundation/routines/wait_for.h"
#include "platform/engine/debug.h"
#include "startup/signals/analytics_signals.h"
#include "startup/signals/level_signals.h"

namespace pev {

engine::Routine TickLogGameLose::Tick() {
    engine::Debug::Log(kLog, this);
    co_return;
}

// Tests the goals through the inherited IsLevelComplete. While goals are still open it does
// nothing and the lose chain goes on to its next step.
engine::Routine TickCheckIfLoseToWin::Tick() {
    if (IsLevelComplete()) {
        engine::Debug::Log(kLog, this);
        // Both stop this chain: the lose chain's run starts nothing after this step.
        GameLooperManager_->StartWinActions();
        GameLooperManager_->StopLoseActions();
    }
    co_return;
}

void TickOnGameLoseTrigger::Construct(std::shared_ptr<di::SignalBus> signalBus,
                                      engine::Ref<GameStateManager> gameStateManager) {
    _signalBus = std::move(signalBus);
    _gameStateManager = gameStateManager;
}

engine::Routine TickOnGameLoseTrigger::Tick() {
    // Fired before the state changes, so listeners called during Fire still see the state from
    // before the loss.
    _signalBus->Fire(IGameplayEvents::OnGameLose{});
    _gameStateManager->SetGameState(GameState::Lose);
    co_return;
}

void TickOnGameLoseLevelResultSet::Construct(
    std::shared_ptr<ILevelResultRecorder> levelResultDataModel,
    std::shared_ptr<CoreDataModel> coreDataModel) {
    _levelResultDataModel = std::move(levelResultDataModel);
    _coreDataModel = std::move(coreDataModel);
}

engine::Routine TickOnGameLoseLevelResultSet::Tick() {
    _levelResultDataModel->RecordLose(_coreDataModel->CurrentLevel());
    co_return;
}

void TickTriggerLevelLoseEvent::Construct(std::shared_ptr<di::SignalBus> signalBus) {
    _signalBus = std::move(signalBus);
}

engine::Routine TickTriggerLevelLoseEvent::Tick() {
    _signalBus->Fire(ISendLevelDesignEvents::SendLevelDesignLoseEvents{});
    co_return;
}

void TickIncreaseFailCount::Construct(
    std::shared_ptr<IPlayOnCommonState> playOnDataModel,
    engine::Ref<Vared3AGameplayDataController> gameplayDataController) {
    _playOnDataModel = std::move(playOnDataModel);
    _gameplayDataController = gameplayDataController;
}

// Until the free play-on has been taken neither count moves. After that a saved count of 2 becomes
// 3 and the level scene's controller is asked to raise its own count too.
engine::Routine TickIncreaseFailCount::Tick() {
    if (_playOnDataModel->HasPlayerGetFreePlayOn()) {
        _playOnDataModel->SetGameFailCount(_playOnDataModel->GameFailCount() + 1);
        _gameplayDataController->TryIncreaseGameFailCountForLevel();
    }
    co_return;
}

void TickInreaseLevelFailCount::Construct(std::shared_ptr<CoreDataModel> coreDataModel) {
    _coreDataModel = std::move(coreDataModel);
}

// Unlike TickIncreaseFailCount, this does not depend on the free play-on.
engine::Routine TickInreaseLevelFailCount::Tick() {
    _coreDataModel->SetLevelFailCount(_coreDataModel->LevelFailCount() + 1);
    co_return;
}

void TickResetCrownStage::Construct(
    std::shared_ptr<CrownManager> crownManager,
    di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndData) {
    _crownManager = std::move(crownManager);
    _levelEndDataCarrier = levelEndData.Get();
}

engine::Routine TickResetCrownStage::Tick() {
    // The copy has to come before ResetCrownStage, or the stage the level was played at would be
    // lost. Without a record there is nowhere to keep it, but the streak is still reset.
    if (auto& record = _levelEndDataCarrier->Data) {
        record->previousCrownStage = _crownManager->CachedCrownStage();
    }
    _crownManager->ResetCrownStage();
    co_return;
}

void TickDailyEventResetTempProgress::Construct(
    std::shared_ptr<IDailyEventManager> dailyEventManager) {
    _dailyEventManager = std::move(dailyEventManager);
}

// The controller is fetched on each run rather than kept, since there is none while no event is
// running.
engine::Routine TickDailyEventResetTempProgress::Tick() {
    IDailyEventController* controller = _dailyEventManager->Controller();
    if (controller != nullptr && controller->IsEventAvailable()) controller->ResetTempProgress();
    co_return;
}

void TickShowFailInterstitial::Construct(std::shared_ptr<IAdsController> adsController) {
    _adsController = std::move(adsController);
}

engine::Routine TickShowFailInterstitial::Tick() {
    // A fresh flag per run, shared with the callback by value, so a late answer still has valid
    // memory to write to even after this routine is gone.
    auto canContinue = std::make_shared<bool>(false);
    _canContinue = canContinue;
    engine::Debug::Log(kTrying, this);
    auto release = [canContinue] { *canContinue = true; };
    try {
        // The same release serves as both callbacks, so either answer frees the chain. One that
        // arrives during the call itself sets the flag before the loop tests it, and no frame is
        // waited.
        _adsController->ShowInterstitialAds(release, release, "", kTag);
    } catch (...) {
        // After a throw no callback can be counted on, so the flag is raised here; otherwise the
        // loop below could wait for ever.
        engine::Debug::Log(kFailed, this);
        *canContinue = true;
    }
    while (!*canContinue) co_yield WaitFor::EndOfFrame();
}

void TickShowRetryLevelPopup::Construct(std::shared_ptr<PopupManager> popupManager,
                                        std::shared_ptr<IHardLevelRetryVariant> retryVariant) {
    _popupManager = std::move(popupManager);
    _retryVariant = std::move(retryVariant);
}

engine::Routine TickShowRetryLevelPopup::Tick() {
    _popupManager->OpenPopup(_retryVariant->SetLevelString(), true);
    co_return;
}

void GameLiteTickReturnToMap::Construct(std::shared_ptr<PopupManager> popupManager,
                                        std::shared_ptr<IHardLevelRetryVariant> retryVariant) {
    _popupManager = std::move(popupManager);
    _retryVariant = std::move(retryVariant);
}

engine::Routine GameLiteTickReturnToMap::Tick() {
    // The chosen name is stored back, so a later run hands over the last choice as its fallback.
    _popupName = _retryVariant->SetLevelString(_popupName);
    _popupManager->OpenPopup(_popupName, true);
    co_return;
}

void TickShowNoPossibleMovesPopup::Construct(std::shared_ptr<PopupManager> popupManager) {
    _popupManager = std::move(popupManager);
}

engine::Routine TickShowNoPossibleMovesPopup::Tick() {
    // The flag is a member and still holds true from an earlier completed run; without this reset
    // the wait would end at once.
    _canContinue = false;
    // The bar is looked up before it is opened, because the close handler needs its pointer to
    // tell this bar from others.
    Popup* bar = _popupManager->GetPopupWithGiveName(NoPossibleMovesPopupName);
    if (bar == nullptr) {
        // A bar that cannot open can never close: waiting would hold the chain for good.
        engine::Debug::LogError(std::string(kNoBar) + NoPossibleMovesPopupName, this);
        co_return;
    }
    // One subscription at a time; a new run replaces the old one.
    _popupClosed = _popupManager->PopupClosed().Subscribe([this, bar](Popup* closed) {
        // Another popup closing while the bar is up does not release the chain.
        if (closed != nullptr && closed == bar) _canContinue = true;
    });
    // Opened only after subscribing, so a close that happens during the opening is not missed.
    _popupManager->OpenPopup(bar, true);
    while (!_canContinue) co_yield nullptr;
    _popupClosed.Reset();
}

}  // namespace pev
