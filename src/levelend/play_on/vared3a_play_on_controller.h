#pragma once

#include <memory>
#include <string>

#include "foundation/player_data/consumable_data.h"
#include "gameplay/board/i_item_spawner.h"
#include "gameplay/level/vared3a_gameplay_data_controller.h"
#include "gameplay/loop/game_state_manager.h"
#include "levelend/play_on/play_on_extra_items_holder.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/ref.h"
#include "platform/tasks/frame_task.h"
#include "ticks/start/level_end_carrier.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// What sits behind every play-on of the level scene. It is the only place that turns a
// generic SignalPlayOnSuccess into the continue of its kind (the lose chain's steps wait for
// the specific signals only), so one payment gives exactly one continue. On each specific
// success it drops the help items of a level lost again and again, closes all popups and
// returns the game to Resume once the popup stack is empty.
class Vared3APlayOnController : public di::IDisposable {
  public:
    using Interfaces = di::TypeList<di::IDisposable>;

    static constexpr int kSpaceAmount = 7;
    static constexpr int kTimeAmount = 60;
    static constexpr const char* kFailCountTooLow =
        "Fail count is too low, skipping extra rewards.";
    static constexpr const char* kInvalidFailCount = "Invalid fail count for spawning items.";
    static constexpr const char* kMissingItems =
        "[Vared3APlayOnController] Could not fetch playon extra items for fail count '{0}'!";

    PEV_INJECT(Vared3APlayOnController, std::shared_ptr<di::SignalBus> signalBus,
               engine::Ref<Vared3AGameplayDataController> gameplayDataController,
               std::shared_ptr<IItemSpawner> gameItemSpawner,
               engine::Ref<PlayOnExtraItemsHolder> extraItemsHolder,
               std::shared_ptr<PopupManager> popupManager,
               engine::Ref<GameStateManager> gameStateManager,
               di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndData);
    ~Vared3APlayOnController() override;

    // Raised only for its subscribers; nothing in the game listens yet.
    EventSink<const ConsumableData&, const std::string&>
    SendVared3APlayOnSpendVirtualCurrencyEvent() {
        return _spendVirtualCurrency.AsSink();
    }
    EventSink<> SendVared3APlayOnStoreOpenEvent() { return _storeOpen.AsSink(); }

    void Dispose() override;
    virtual void OnSendVared3APlayOnSpendVirtualCurrencyEvent(const ConsumableData& changeSet,
                                                              const std::string& playOnType);
    virtual void OnSendVared3APlayOnStoreOpenEvent();

    // The number of templates listed under `failCount`, 0 when the key is absent.
    int GetExtraItemsToSpawnCount(int failCount) const;
    bool IsResumePending() const { return _resumeGame.Active(); }

  private:
    void PlayOnSuccess();
    void PlayOnSuccessCommon();
    void PlayOnSuccessPlayOnBanner();
    void CloseAndResumeLater();
    void ResumeGame();
    void ProcessExtraRewards();
    tasks::FrameTask<> TrySpawnItems(int failCount);

    std::shared_ptr<di::SignalBus> _signalBus;
    engine::Ref<Vared3AGameplayDataController> _gameplayDataController;
    std::shared_ptr<IItemSpawner> _gameItemSpawner;
    engine::Ref<PlayOnExtraItemsHolder> _extraItemsHolder;
    std::shared_ptr<PopupManager> _popupManager;
    engine::Ref<GameStateManager> _gameStateManager;
    std::shared_ptr<LevelEndCarrier> _levelEndData;

    SubscriptionBag _subscriptions;
    Subscription _resumeGame;
    Event<const ConsumableData&, const std::string&> _spendVirtualCurrency;
    Event<> _storeOpen;
};

}  // namespace pev
