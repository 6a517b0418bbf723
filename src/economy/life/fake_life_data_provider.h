#pragma once

#include <memory>
#include <utility>

#include "economy/life/i_data_provider.h"
#include "foundation/models/player_data.h"

namespace pev {

// Two given models in place of the container's, for running the life rules on their own.
// Nothing is saved.
class FakeLifeDataProvider : public IDataProvider<PlayerData> {
  public:
    FakeLifeDataProvider(std::shared_ptr<PlayerData> playerData,
                         std::shared_ptr<PlayerData> uiPlayerData)
        : _playerData(std::move(playerData)), _uiPlayerData(std::move(uiPlayerData)) {}

    std::shared_ptr<PlayerData> Fetch() override { return _playerData; }
    std::shared_ptr<PlayerData> FetchUI() override { return _uiPlayerData; }
    void Save() {}

  private:
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<PlayerData> _uiPlayerData;
};

}  // namespace pev
