#pragma once

#include <memory>
#include <string>
#include <utility>

#include "boosters/pre_level/mp_power_up_data.h"
#include "foundation/data_carrier/data_carrier_ids.h"
#include "foundation/models/player_data.h"
#include "gameplay/board/ui_holder.h"
#include "gameplay/powerups/i_menu_play_booster_controller.h"
#include "platform/base/event.h"
#include "platform/di/container.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"

namespace pev {

// The chosen pre-level power-ups in the level: their intro at the start, their units taken
// from the stock at the first move. One per level scene.
class MenuPlayBoosterController : public IMenuPlayBoosterController, public di::IDisposable {
  public:
    using Interfaces = di::TypeList<IMenuPlayBoosterController>;
    using BallType = std::pair<std::string, std::string>;
    static const BallType RocketStr;
    static const BallType HourglassStr;
    static constexpr const char* kNotCovered =
        "MenuPlayBoosterController | The stock cannot cover {0}; it is not taken";

    engine::Routine CreateMenuPlayUI() override;
    void ResetData() override;
    // Takes the counted power-ups from the saved stock and clears the carrier.
    void RemoveData();
    // The units one chosen power-up costs; empty for an unknown pair.
    static ConsumableData GetDataToRemove(const std::string& name, const std::string& variant);
    void Dispose() override;

  private:
    friend struct pev::di::InjectAccess;
    void Constructor(
        di::WithId<"MenuPlayPowerUps", std::shared_ptr<MenuPlayPowerUpsCarrier>> menuPlayPowerUps,
        std::shared_ptr<PlayerData> playerData, std::shared_ptr<di::IInstantiator> instantiator,
        engine::Ref<const engine::ObjectTemplate> menuPlayBoosterUI,
        di::Optional<UIHolder> uiHolder, std::shared_ptr<di::SignalBus> signalBus);

    std::shared_ptr<MenuPlayPowerUpsCarrier> _menuPlayPowerUps;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<di::IInstantiator> _instantiator;
    engine::Ref<const engine::ObjectTemplate> _menuPlayBoosterUI;
    std::shared_ptr<UIHolder> _uiHolder;
    std::shared_ptr<di::SignalBus> _signalBus;
    Subscription _firstInput;
};

}  // namespace pev
