#pragma once

#include <memory>

#include "gameplay/board/i_tutorial_controller.h"
#include "gameplay/board/input_manager.h"
#include "gameplay/level/i_can_spawn_power_ups.h"
#include "gameplay/loop/tick_base.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/data_asset.h"
#include "platform/engine/ref.h"

namespace pev {

// Switches board input on, unless the level-1 hard tutorial is due: it keeps input to itself.
class TickEnableInput : public TickBase {
  public:
    // The level-1 tutorial definition (an ITutorialDefinition asset).
    engine::Ref<engine::DataAsset> level1Tutorial;

    engine::Routine Tick() override;
    void Construct(std::shared_ptr<InputManager> inputManager,
                   di::Optional<ITutorialController> tutorialController);

  private:
    std::shared_ptr<InputManager> _inputManager;
    std::shared_ptr<ITutorialController> _tutorialController;
};

// Fires its button signal with `enable`. An enabling run leaves the buttons to a due hard
// tutorial, and holds its signal while power-ups are still spawning.
class TickEnableButtonsBase : public TickBase {
  public:
    bool enable = false;

    engine::Routine Tick() override;
    void Construct(std::shared_ptr<di::SignalBus> signalBus,
                   di::Optional<ITutorialController> tutorialControllerBase,
                   std::shared_ptr<ICanSpawnPowerUps> canSpawnPowerUps);

  protected:
    virtual void FireSignal() = 0;
    std::shared_ptr<di::SignalBus> _signalBus;

  private:
    std::shared_ptr<ITutorialController> _tutorialController;
    std::shared_ptr<ICanSpawnPowerUps> _canSpawnPowerUps;
};

// SignalEnableBoosterButton<IGPBoosterBase>: every bottom-booster button.
class TickEnableBoosterButtons : public TickEnableButtonsBase {
  protected:
    void FireSignal() override;
};

// SignalEnableSettingsButton: the in-level settings and pause buttons.
class TickEnableSettingsButton : public TickEnableButtonsBase {
  protected:
    void FireSignal() override;
};

}  // namespace pev
