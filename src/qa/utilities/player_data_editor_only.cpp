/*
 * Adds or removes a player's consumables as one transaction, logs whether it committed and can
 * then refresh the display copy. Construct supplies the three shared pointers; until it has run,
 * _playerData is null and a request fails. Both requests end in Finish, which turns the
 * transaction's answer into the log line, the optional refresh and the returned value.
 */
#include "qa/utilities/player_data_editor_only.h"

#include <utility>

#include "foundation/models/player_data.h"
#include "foundation/models/player_data_synchronizer.h"
#include "foundation/player_data/transaction.h"
#include "platform/engine/debug.h"

namespace pev {

void PlayerDataEditorOnly::Construct(
    std::shared_ptr<PlayerData> playerData,
    di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>> uiPlayerData,
    std::shared_ptr<PlayerDataSynchronizer> playerDataSynchronizer) {
    _playerData = std::move(playerData);
    _uiPlayerData = std::move(uiPlayerData).Get();
    _playerDataSynchronizer = std::move(playerDataSynchronizer);
}

bool PlayerDataEditorOnly::CreateTransactionAndAdd(const ConsumableData& consumableData,
                                                   bool synchronizeUI) {
    // Without player data there is no transaction, but going through Finish still logs the
    // failure.
    if (!_playerData) return Finish(false, synchronizeUI);
    return Finish(
        Transaction<ConsumableData>(_playerData->ConsumableData()).AddThenCommit(consumableData),
        synchronizeUI);
}

bool PlayerDataEditorOnly::CreateTransactionAndRemove(const ConsumableData& consumableData,
                                                      bool synchronizeUI) {
    if (!_playerData) return Finish(false, synchronizeUI);
    return Finish(
        Transaction<ConsumableData>(_playerData->ConsumableData()).RemoveThenCommit(consumableData),
        synchronizeUI);
}

bool PlayerDataEditorOnly::Finish(bool committed, bool synchronizeUI) {
    if (committed)
        engine::Debug::Log(kSucceeded);
    else
        engine::Debug::Log(kFailed);
    // Finish is also reached with null player data, so the pointers are tested before the two
    // dereferences.
    if (synchronizeUI && _playerDataSynchronizer && _playerData && _uiPlayerData)
        _playerDataSynchronizer->Synchronize(*_uiPlayerData, *_playerData);
    return committed;
}

}  // namespace pev
