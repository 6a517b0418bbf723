#pragma once

#include <memory>
#include <string>

#include "foundation/data_carrier/data_carrier.h"
#include "foundation/models/player_data.h"
#include "foundation/models/player_data_synchronizer.h"
#include "gameplay/loop/game_state_manager.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/ref.h"
#include "ticks/lose/i_hard_level_variants.h"
#include "ui/buttons/services/in_out_controller.h"
#include "ui/buttons/slider_menu/slider_menu_controller.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

// The confirm button of a purchase-complete popup outside the map: the display copy catches
// up with the model at once. After a lost level with the remove-ads campaign open, the retry
// popup of the level's difficulty comes back on top.
class PurchaseCompleteButtonListener : public AbstractButtonListener {
  public:
    std::string retryPopupName = "Popup_RetryLevel";
    std::string removeAdsPopupName = "Popup_RemoveAdsCampaign";

  protected:
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PopupManager> popupManager,
                   std::shared_ptr<PlayerData> playerData,
                   di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>> uiPlayerData,
                   std::shared_ptr<PlayerDataSynchronizer> playerDataSynchronizer,
                   di::Optional<IHardLevelRetryVariant> retryVariant,
                   di::Optional<GameStateManager> gameStateManager,
                   std::shared_ptr<di::SignalBus> signalBus);
    bool IsInStack(const std::string& popupName) const;

    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<PlayerData> _uiPlayerData;
    std::shared_ptr<PlayerDataSynchronizer> _playerDataSynchronizer;
    std::shared_ptr<IHardLevelRetryVariant> _retryVariant;
    engine::Ref<GameStateManager> _gameStateManager;
    std::shared_ptr<di::SignalBus> _signalBus;
};

// The confirm button of a purchase-complete popup on the map: back to the map page, and the
// bought rewards fly into their bars, which commit them to the display copy as they land.
class PurchaseCompleteWithInOutButtonListener : public AbstractButtonListener {
  public:
    using Rewards = DataCarrier<std::shared_ptr<ConsumableData>>;
    static constexpr int kMapPage = 1;
    static constexpr int kLayerOrder = -1;
    static constexpr const char* kNoController =
        "PurchaseCompleteWithInOutButtonListener | No flight controller is set; the display "
        "copy is brought up to date at once.";

    engine::Ref<InOutController<ConsumableData>> multipleInOutController;

  protected:
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PopupManager> popupManager,
                   di::Optional<SliderMenuController> sliderMenuController,
                   di::Optional<InOutControllerReferences> inOutControllerReferences,
                   di::WithId<"CurrentInAppRewards", std::shared_ptr<Rewards>> carrier);

    std::shared_ptr<PopupManager> _popupManager;
    engine::Ref<SliderMenuController> _sliderMenuController;
    std::shared_ptr<InOutControllerReferences> _inOutControllerReferences;
    std::shared_ptr<Rewards> _currentInAppDataCarrier;
};

}  // namespace pev
