#pragma once

#include <memory>
#include <optional>
#include <string>

#include "economy/life/life_controller.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "foundation/models/player_data_synchronizer.h"
#include "platform/di/injection.h"

namespace pev {

// The panel's currency, life and purchase-flag actions. Each takes the text of its field and
// answers the field's new text (empty: leave the field as it is).
class CurrencyTestActions {
  public:
    static constexpr const char* kCoinNotANumber = "Coin value couldn't parse check value";
    static constexpr const char* kCoinSet = "Coin value set, from test popup";
    static constexpr const char* kStarNotANumber = "Star value couldn't parse check value";
    static constexpr const char* kStarSet = "Star value set, from test popup";
    static constexpr const char* kLifeNotANumber = "Life value couldn't parse check value";
    static constexpr const char* kTransactionFailed = "Test Popup | Transaction failed.";
    static constexpr const char* kDone = "Done";

    PEV_INJECT(CurrencyTestActions, di::Optional<PlayerData> playerData,
               di::WithId<"UIPlayerData", di::Optional<PlayerData>> uiPlayerData,
               di::Optional<CoreDataModel> coreDataModel,
               di::Optional<PlayerDataSynchronizer> playerDataSynchronizer,
               di::Optional<LifeController> lifeController);

    std::optional<std::string> SetCoin(const std::string& text);
    std::optional<std::string> SetStar(const std::string& text);
    void AddUnlimitedLife(const std::string& text);
    void AddSingleLife();
    void SpendSingleLife();
    void ResetUnlimitedLife();
    void SetRemoveAdsFalse();
    void SetIsBuyerFalse();

  private:
    // A set-transaction of one consumable; on success the display copy follows.
    bool SetConsumable(const char* name, std::int64_t amount);
    bool HasLives(const char* action) const;

    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<PlayerData> _uiPlayerData;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<PlayerDataSynchronizer> _playerDataSynchronizer;
    std::shared_ptr<LifeController> _lifeController;
};

}  // namespace pev
