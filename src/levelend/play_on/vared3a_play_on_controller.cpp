/*
 * Carries out a successful play-on: spawns extra items, closes the popups and resumes the game.
 * The general success signal is first translated into an out-of-moves or timeout signal, which
 * comes back through this controller's own subscriptions. Those signals and their rewarded forms
 * lead to PlayOnSuccessCommon, while the banner purchases skip the extra items. The game resumes
 * once the popup manager reports that all popups are closed, through a subscription kept in
 * _resumeGame.
 */
#include "levelend/play_on/vared3a_play_on_controller.h"

#include <utility>
#include <vector>

#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "platform/tasks/frame_tasks.h"
#include "startup/signals/gameplay_signals.h"
#include "startup/signals/match3d_signals.h"

namespace pev {

Vared3APlayOnController::Vared3APlayOnController(
    std::shared_ptr<di::SignalBus> signalBus,
    engine::Ref<Vared3AGameplayDataController> gameplayDataController,
    std::shared_ptr<IItemSpawner> gameItemSpawner,
    engine::Ref<PlayOnExtraItemsHolder> extraItemsHolder,
    std::shared_ptr<PopupManager> popupManager, engine::Ref<GameStateManager> gameStateManager,
    di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndData)
    : _signalBus(std::move(signalBus)),
      _gameplayDataController(std::move(gameplayDataController)),
      _gameItemSpawner(std::move(gameItemSpawner)),
      _extraItemsHolder(std::move(extraItemsHolder)),
      _popupManager(std::move(popupManager)),
      _gameStateManager(std::move(gameStateManager)),
      _levelEndData(std::move(levelEndData).Get()) {
    // The bus is dereferenced at once, so it must not be null. The handlers capture this and rely
    // on _subscriptions being cleared before the controller goes.
    auto& bus = *_signalBus;
    _subscriptions +=
        bus.Subscribe<SignalPlayOnSuccess>([this](const SignalPlayOnSuccess&) { PlayOnSuccess(); });
    _subscriptions += bus.Subscribe<PevSignalPlayOnSuccessTimeout>(
        [this](const PevSignalPlayOnSuccessTimeout&) { PlayOnSuccessCommon(); });
    _subscriptions += bus.Subscribe<PevSignalPlayOnSuccessTimeoutRewarded>(
        [this](const PevSignalPlayOnSuccessTimeoutRewarded&) { PlayOnSuccessCommon(); });
    _subscriptions += bus.Subscribe<PevSignalPlayOnSuccessOutOfMoves>(
        [this](const PevSignalPlayOnSuccessOutOfMoves&) { PlayOnSuccessCommon(); });
    _subscriptions += bus.Subscribe<PevSignalPlayOnSuccessOutOfMovesRewarded>(
        [this](const PevSignalPlayOnSuccessOutOfMovesRewarded&) { PlayOnSuccessCommon(); });
    _subscriptions += bus.Subscribe<PevSignalPlayOnBannerPurchaseSuccessOutOfMoves>(
        [this](const PevSignalPlayOnBannerPurchaseSuccessOutOfMoves&) {
            PlayOnSuccessPlayOnBanner();
        });
    _subscriptions += bus.Subscribe<PevSignalPlayOnBannerPurchaseSuccessTimeout>(
        [this](const PevSignalPlayOnBannerPurchaseSuccessTimeout&) {
            PlayOnSuccessPlayOnBanner();
        });
}

Vared3APlayOnController::~Vared3APlayOnController() {
    Dispose();
}

// Also drops a pending resume, so popups that close after this no longer touch the game state.
void Vared3APlayOnController::Dispose() {
    _subscriptions.Clear();
    _resumeGame.Reset();
}

void Vared3APlayOnController::OnSendVared3APlayOnSpendVirtualCurrencyEvent(
    const ConsumableData& changeSet, const std::string& playOnType) {
    _spendVirtualCurrency.Invoke(changeSet, playOnType);
}

void Vared3APlayOnController::OnSendVared3APlayOnStoreOpenEvent() {
    _storeOpen.Invoke();
}

// Looks up the count as given, without the cap at 3 that ProcessExtraRewards applies. A missing
// holder or entry gives 0.
int Vared3APlayOnController::GetExtraItemsToSpawnCount(int failCount) const {
    if (!_extraItemsHolder) return 0;
    const ItemListWrapper* items = _extraItemsHolder->ItemPrefabsDict.Find(failCount);
    return items ? static_cast<int>(items->Items.size()) : 0;
}

void Vared3APlayOnController::PlayOnSuccess() {
    // The lose chain's precedence: a full holder bar counts only while the time has not also
    // run out, so the step that waits is always the one answered.
    const LevelEndDataVared3A* record =
        _levelEndData && _levelEndData->Data ? _levelEndData->Data.get() : nullptr;
    // With both flags set the timeout signal goes out, as it does when there is no record at all.
    if (record && record->IsOutOfSpace && !record->IsLevelTimeEnded) {
        _signalBus->Fire(PevSignalPlayOnSuccessOutOfMoves{kSpaceAmount});
    } else {
        _signalBus->Fire(PevSignalPlayOnSuccessTimeout{kTimeAmount});
    }
}

// Spawning starts first but is not awaited, so the popups close without waiting for the items.
void Vared3APlayOnController::PlayOnSuccessCommon() {
    ProcessExtraRewards();
    CloseAndResumeLater();
}

void Vared3APlayOnController::PlayOnSuccessPlayOnBanner() {
    CloseAndResumeLater();
}

void Vared3APlayOnController::CloseAndResumeLater() {
    // Once however many successes arrive before the stack empties.
    _resumeGame.Reset();
    // Without a popup manager nothing would report the closing, so no resume is set up.
    if (!_popupManager) return;
    // Subscribed before the closing call, so that the event is not missed if it is raised during
    // that call.
    _resumeGame = _popupManager->AllPopupClosed().Subscribe([this] { ResumeGame(); });
    _popupManager->CloseAllPopups();
}

void Vared3APlayOnController::ResumeGame() {
    // Skips the change when the game is already in Resume, so the state is not set twice.
    if (_gameStateManager && _gameStateManager->GetGameState() != GameState::Resume)
        _gameStateManager->SetGameState(GameState::Resume);
    // Ends the subscription after one use; otherwise every later emptying of the popup stack would
    // resume the game again.
    _resumeGame.Reset();
}

void Vared3APlayOnController::ProcessExtraRewards() {
    // A missing data controller reads as 0 and so ends in the warning below, with no items
    // spawned.
    const int failCount =
        _gameplayDataController ? _gameplayDataController->GetLevelFailCount() : 0;
    if (failCount < 1) {
        engine::Debug::LogWarning(kFailCountTooLow);
        return;
    }
    // The first fail earns no extra items.
    if (failCount == 1) return;
    // Counts from 3 up share one list: 2 looks up key 2, while 3 and 7 both look up key 3. Forget
    // lets the task run on without a waiter.
    TrySpawnItems(failCount == 2 ? 2 : 3).Forget();
}

tasks::FrameTask<> Vared3APlayOnController::TrySpawnItems(int failCount) {
    // ProcessExtraRewards passes just 2 or 3; this guard covers other callers.
    if (failCount < 1) {
        engine::Debug::LogWarning(kInvalidFailCount);
        co_return;
    }
    const ItemListWrapper* list =
        _extraItemsHolder ? _extraItemsHolder->ItemPrefabsDict.Find(failCount) : nullptr;
    // A missing holder, list entry or spawner ends in the same logged error, with the looked-up
    // key in the message.
    if (!list || !_gameItemSpawner) {
        engine::Debug::LogError(Format(kMissingItems, failCount));
        co_return;
    }
    // The spawn tasks are gathered first and awaited together, so this task ends when the whole
    // list is done. An empty list leaves nothing to spawn.
    std::vector<tasks::FrameTask<>> spawns;
    spawns.reserve(list->Items.size());
    for (const auto& item : list->Items) spawns.push_back(_gameItemSpawner->SpawnItem(item.Get()));
    co_await tasks::FrameTasks::WhenAll(std::move(spawns));
}

}  // namespace pev
