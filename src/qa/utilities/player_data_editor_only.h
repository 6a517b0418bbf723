#pragma once

#include <memory>

#include "foundation/models/player_data.h"
#include "foundation/models/player_data_synchronizer.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"

namespace pev {

// Grants or takes consumables for editor tools; nothing in the game calls it.
class PlayerDataEditorOnly : public engine::Behaviour {
  public:
    static constexpr const char* kSucceeded = "PlayerDataEditorOnly | Transaction successful.";
    static constexpr const char* kFailed = "PlayerDataEditorOnly | Transaction failed.";

    // One transaction on the player's consumables; a refused one (an amount would go
    // negative) changes nothing. With synchronizeUI the display copy then follows the model,
    // committed or not. Both answer whether the transaction committed.
    bool CreateTransactionAndAdd(const ConsumableData& consumableData, bool synchronizeUI);
    bool CreateTransactionAndRemove(const ConsumableData& consumableData, bool synchronizeUI);

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PlayerData> playerData,
                   di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>> uiPlayerData,
                   std::shared_ptr<PlayerDataSynchronizer> playerDataSynchronizer);

    bool Finish(bool committed, bool synchronizeUI);

    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<PlayerData> _uiPlayerData;
    std::shared_ptr<PlayerDataSynchronizer> _playerDataSynchronizer;
};

}  // namespace pev
