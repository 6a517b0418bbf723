/*
 * Carries the power-ups picked before the level through its start. The carrier's list is the
 * shared state: CreateMenuPlayUI reads it to build the intro overlay, and the first-input signal
 * then runs RemoveData, which charges the counted entries and clears the list. The intro therefore
 * has to be started before the first move, because a cleared list gives no overlay.
 */
#include "boosters/pre_level/menu_play_booster_controller.h"

#include <utility>

#include "foundation/player_data/consumable_names.h"
#include "foundation/player_data/transaction.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "platform/engine/rect_transform.h"
#include "startup/signals/match3d_signals.h"
#include "ui/haptics/menu_play_booster_ui.h"

namespace pev {

// Both halves of the pair must match exactly, so ("Rocket", "Normal") is known while ("Rocket",
// "Other") counts as unknown.
const MenuPlayBoosterController::BallType MenuPlayBoosterController::RocketStr{"Rocket", "Normal"};
const MenuPlayBoosterController::BallType MenuPlayBoosterController::HourglassStr{"Hourglass",
                                                                                  "Normal"};

void MenuPlayBoosterController::Constructor(
    di::WithId<"MenuPlayPowerUps", std::shared_ptr<MenuPlayPowerUpsCarrier>> menuPlayPowerUps,
    std::shared_ptr<PlayerData> playerData, std::shared_ptr<di::IInstantiator> instantiator,
    engine::Ref<const engine::ObjectTemplate> menuPlayBoosterUI, di::Optional<UIHolder> uiHolder,
    std::shared_ptr<di::SignalBus> signalBus) {
    _menuPlayPowerUps = std::move(menuPlayPowerUps).Get();
    _playerData = std::move(playerData);
    _instantiator = std::move(instantiator);
    _menuPlayBoosterUI = std::move(menuPlayBoosterUI);
    _uiHolder = uiHolder.Get();
    _signalBus = std::move(signalBus);
    if (_signalBus) {
        // The handler captures a bare this, so the subscription must end before the controller
        // does; Dispose sees to that.
        _firstInput = _signalBus->Subscribe<PevSignalFirstInput>(
            [this](const PevSignalFirstInput&) { RemoveData(); });
    }
}

ConsumableData MenuPlayBoosterController::GetDataToRemove(const std::string& name,
                                                          const std::string& variant) {
    // ("Hourglass", "Normal") gives one MPPowerUp2. An unknown pair falls through to empty data,
    // which RemoveData takes as nothing to charge.
    const BallType pair{name, variant};
    if (pair == RocketStr) return ConsumableData{ConsumableItem(ConsumableNames::MPPowerUp1, 1)};
    if (pair == HourglassStr) return ConsumableData{ConsumableItem(ConsumableNames::MPPowerUp2, 1)};
    return ConsumableData{};
}

engine::Routine MenuPlayBoosterController::CreateMenuPlayUI() {
    // Taken now: the routine may outlive a step of this controller's scene.
    std::shared_ptr<MPPowerUpList> list = _menuPlayPowerUps ? _menuPlayPowerUps->Data : nullptr;
    if (!list || list->empty()) co_return;
    if (!_instantiator || !_menuPlayBoosterUI) {
        engine::Debug::LogError(
            "MenuPlayBoosterController | The intro overlay template is missing");
        co_return;
    }
    engine::InstantiateOptions options;
    options.parent = _uiHolder ? _uiHolder->GetWindowsTransform() : nullptr;
    auto* overlay = _instantiator->InstantiatePrefabForComponent<MenuPlayBoosterUI>(
        *_menuPlayBoosterUI, options);
    if (overlay == nullptr) co_return;
    // Items follow the list's order; a repeated entry adds a repeated item, and an unknown pair
    // adds none.
    for (const MPPowerUpData& entry : *list) {
        if (entry.ballType == RocketStr) {
            overlay->InstantiateRocket();
        } else if (entry.ballType == HourglassStr) {
            overlay->InstantiateHourglass();
        }
    }
    co_yield overlay->PreAnimation();
}

void MenuPlayBoosterController::RemoveData() {
    if (!_menuPlayPowerUps || !_menuPlayPowerUps->Data) return;
    // A copy, so the loop stays valid if a commit leads other code to change the carrier's list.
    const MPPowerUpList chosen = *_menuPlayPowerUps->Data;
    for (const MPPowerUpData& entry : chosen) {
        // An unlimited entry costs nothing: with an unlimited rocket and a counted hourglass, one
        // MPPowerUp2 is asked for and no MPPowerUp1.
        if (entry.isUnlimited || !_playerData) continue;
        ConsumableData change = GetDataToRemove(entry.ballType.first, entry.ballType.second);
        if (change.ConsumableItems.empty()) continue;
        // One transaction per entry: a unit the stock lacks is skipped, never written below
        // zero, which would make every later transaction on the consumables invalid.
        if (!Transaction<ConsumableData>(_playerData->ConsumableData()).RemoveThenCommit(change))
            engine::Debug::LogWarning(Format(kNotCovered, change.ToString()));
    }
    // Reached even when an entry was skipped or not covered, so the same choices are not charged
    // by a later call.
    _menuPlayPowerUps->ResetData();
}

void MenuPlayBoosterController::ResetData() {
    if (_menuPlayPowerUps) _menuPlayPowerUps->ResetData();
}

void MenuPlayBoosterController::Dispose() {
    _firstInput.Reset();
}

}  // namespace pev
