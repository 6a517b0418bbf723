/*
 * Applies test-panel input to the player's consumables, lives and buyer flag. Coin, star and
 * remove-ads changes go through SetConsumable, which commits to the player data first and then
 * repeats the change on the UI copy. Life actions pass through HasLives before they touch the
 * controller. Absent services are logged by the action that needs them.
 */
#include "qa/panel/actions/currency_test_actions.h"

#include <exception>
#include <utility>

#include "foundation/player_data/consumable_item.h"
#include "foundation/player_data/transaction.h"
#include "platform/engine/debug.h"
#include "qa/panel/actions/panel_numbers.h"

namespace pev {

// The UI copy is unwrapped twice: the first Get takes off the WithId wrapper, the second the
// Optional.
CurrencyTestActions::CurrencyTestActions(
    di::Optional<PlayerData> playerData,
    di::WithId<"UIPlayerData", di::Optional<PlayerData>> uiPlayerData,
    di::Optional<CoreDataModel> coreDataModel,
    di::Optional<PlayerDataSynchronizer> playerDataSynchronizer,
    di::Optional<LifeController> lifeController)
    : _playerData(std::move(playerData).Get()),
      _uiPlayerData(std::move(uiPlayerData).Get().Get()),
      _coreDataModel(std::move(coreDataModel).Get()),
      _playerDataSynchronizer(std::move(playerDataSynchronizer).Get()),
      _lifeController(std::move(lifeController).Get()) {}

bool CurrencyTestActions::SetConsumable(const char* name, std::int64_t amount) {
    if (!_playerData) {
        PanelNumbers::LogMissing(name, "player data");
        return false;
    }
    const ConsumableData change{ConsumableItem(name, amount)};
    // The UI copy is touched only after the player data has accepted the change, so a refused
    // commit cannot make the display run ahead.
    if (!Transaction<ConsumableData>(_playerData->ConsumableData()).SetThenCommit(change))
        return false;
    // The UI copy may be absent; the answer reports the player data alone, so that still counts as
    // success.
    if (_uiPlayerData)
        Transaction<ConsumableData>(_uiPlayerData->ConsumableData()).SetThenCommit(change);
    return true;
}

std::optional<std::string> CurrencyTestActions::SetCoin(const std::string& text) {
    const auto number = PanelNumbers::WholeNumber(text);
    if (!number) {
        engine::Debug::Log(kCoinNotANumber);
        return std::nullopt;
    }
    // The number replaces the balance and is not added to it: entering 500 with 120 coins gives
    // 500, not 620.
    if (SetConsumable("VirtualCurrency", *number)) engine::Debug::Log(kCoinSet);
    return kDone;
}

std::optional<std::string> CurrencyTestActions::SetStar(const std::string& text) {
    const auto number = PanelNumbers::WholeNumber(text);
    if (!number) {
        engine::Debug::Log(kStarNotANumber);
        return std::nullopt;
    }
    if (SetConsumable("MetaCurrency", *number)) engine::Debug::Log(kStarSet);
    return kDone;
}

// Takes the caller's name so that the log tells which action found no life controller.
bool CurrencyTestActions::HasLives(const char* action) const {
    if (_lifeController) return true;
    PanelNumbers::LogMissing(action, "life controller");
    return false;
}

void CurrencyTestActions::AddUnlimitedLife(const std::string& text) {
    const auto number = PanelNumbers::WholeNumber(text);
    if (!number) {
        engine::Debug::Log(kLifeNotANumber);
        return;
    }
    if (!HasLives("AddUnlimitedLife")) return;
    // The life system refuses zero and negative times; its refusal is the tester's answer.
    try {
        _lifeController->AddUnlimitedLife(*number, true);
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
}

void CurrencyTestActions::AddSingleLife() {
    if (HasLives("AddSingleLife")) _lifeController->AddLife(1, true, "", false);
}

void CurrencyTestActions::SpendSingleLife() {
    if (HasLives("SpendSingleLife")) _lifeController->TrySpendLife(true);
}

void CurrencyTestActions::ResetUnlimitedLife() {
    if (HasLives("ResetUnlimitedLife")) _lifeController->ResetUnlimitedLife(true);
}

void CurrencyTestActions::SetRemoveAdsFalse() {
    // Remove-ads is stored as a consumable, so an amount of 0 takes it away. With no player data,
    // both the missing-service line and this one are logged.
    if (!SetConsumable("RemoveAds", 0)) engine::Debug::Log(kTransactionFailed);
}

void CurrencyTestActions::SetIsBuyerFalse() {
    if (!_coreDataModel) {
        PanelNumbers::LogMissing("SetIsBuyerFalse", "core data");
        return;
    }
    _coreDataModel->SetIsBuyer(false);
    // Synchronize takes both copies by reference, so neither may be null. If one is, the buyer
    // flag is still cleared and only this step is skipped.
    if (_playerDataSynchronizer && _playerData && _uiPlayerData)
        _playerDataSynchronizer->Synchronize(*_uiPlayerData, *_playerData);
}

}  // namespace pev
