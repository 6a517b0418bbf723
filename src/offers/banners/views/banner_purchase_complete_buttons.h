#pragma once

#include <memory>

#include "foundation/models/player_data.h"
#include "foundation/models/player_data_synchronizer.h"
#include "levelend/play_on/play_on_banner_state.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "ticks/start/level_end_carrier.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

// The claim of a bought play-on banner: the display copy catches up, the banner counts as
// bought, and the lost level goes on (7 places back at a full bar, else 60 s more).
class PlayOnBannersPurchaseCompleteButtonListener : public AbstractButtonListener {
  public:
    static constexpr int kWithSpace = 7;
    static constexpr std::int64_t kWithTime = 60;

  protected:
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<di::SignalBus> signalBus,
                   std::shared_ptr<BannersDataModel> bannersDataModel,
                   di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>> uiPlayerData,
                   std::shared_ptr<PlayerData> playerData,
                   std::shared_ptr<PlayerDataSynchronizer> playerDataSynchronizer,
                   di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndData);

    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<BannersDataModel> _bannersDataModel;
    std::shared_ptr<PlayerData> _uiPlayerData;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<PlayerDataSynchronizer> _playerDataSynchronizer;
    std::shared_ptr<LevelEndCarrier> _levelEndDataVared3A;
};

// The claim of a life banner bought in a level: the display copy catches up, the popup closes.
class InGameBannersLifeBannerPurchaseCompleteButtonListener : public AbstractButtonListener {
  protected:
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PopupManager> popupManager,
                   di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>> uiPlayerData,
                   std::shared_ptr<PlayerData> playerData,
                   std::shared_ptr<PlayerDataSynchronizer> playerDataSynchronizer);

    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<PlayerData> _uiPlayerData;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<PlayerDataSynchronizer> _playerDataSynchronizer;
};

}  // namespace pev
