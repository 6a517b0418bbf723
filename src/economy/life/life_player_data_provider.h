#pragma once

#include <cstdint>
#include <memory>

#include "economy/life/i_data_provider.h"
#include "foundation/models/player_data.h"
#include "platform/base/date_time.h"
#include "platform/di/injection.h"

namespace pev {

// The life system's view of the player's balances: the saved model and the display copy
// "UIPlayerData", as the container binds them.
class LifePlayerDataProvider : public IDataProvider<PlayerData> {
  public:
    using Interfaces = di::TypeList<IDataProvider<PlayerData>>;

    PEV_INJECT(LifePlayerDataProvider, std::shared_ptr<PlayerData> playerData,
               di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>> uiPlayerData);

    std::shared_ptr<PlayerData> Fetch() override { return _playerData; }
    std::shared_ptr<PlayerData> FetchUI() override { return _uiPlayerData; }

    // The UTC date-time of a Unix time in seconds.
    static DateTime UnixTimeStampToDateTime(std::int64_t unixTimeStamp);

  private:
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<PlayerData> _uiPlayerData;
};

}  // namespace pev
