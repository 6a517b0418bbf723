#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "foundation/models/concept_data_model.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "foundation/models/player_data_synchronizer.h"
#include "platform/di/injection.h"

namespace pev {

// A one-time repair after an app update: a player on level L has won L - 1 levels, one star
// each, so the stars owned plus those spent on quests (from the price table of rooms 1 to
// 25) must reach L - 1; the shortfall is granted. The repair runs in the constructor; a
// composition that binds it creates it after the player models.
class MetaCurrencyFixer {
  public:
    static constexpr const char* kFixedPreference = "MetaCurrencyFixed";
    static constexpr const char* kVersionNotChanged =
        "MetaCurrencyFixer | Version is not changed. Currency fix will be next version.";
    static constexpr const char* kAlreadyFixed = "MetaCurrencyFixer | Meta Currency already fixed.";
    static constexpr const char* kStarsAdded = "MetaCurrencyFixer | {0} star(s) added.";
    static constexpr const char* kCurrencyFixed = "MetaCurrencyFixer | Currency fixed.";

    PEV_INJECT(MetaCurrencyFixer, std::shared_ptr<PlayerData> kestroPlayerData,
               di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>> kestroUIPlayerData,
               std::shared_ptr<ConceptDataModel> conceptDataModel,
               std::shared_ptr<CoreDataModel> coreDataModel,
               std::shared_ptr<PlayerDataSynchronizer> playerDataSynchronizer);

    void FixTheCurrency();
    // Stars spent on the rooms before the current one and the decorated quests of it.
    std::int32_t CalculateCurrentSum() const;
    void AdjustCurrency(std::int32_t sum);

    const std::map<std::int32_t, std::vector<std::int32_t>>& CurrencyValues() const {
        return _currencyValues;
    }

  private:
    std::map<std::int32_t, std::vector<std::int32_t>> _currencyValues;
    std::shared_ptr<PlayerData> _kestroPlayerData;
    std::shared_ptr<PlayerData> _kestroUIPlayerData;
    std::shared_ptr<ConceptDataModel> _conceptDataModel;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<PlayerDataSynchronizer> _playerDataSynchronizer;
};

}  // namespace pev
