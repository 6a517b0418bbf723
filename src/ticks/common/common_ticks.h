#pragma once

#include <memory>

#include "gameplay/board/input_manager.h"
#include "gameplay/loop/tick_base.h"
#include "gameplay/powerups/i_menu_play_booster_controller.h"
#include "gameplay/topbar/game_top_bar.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// Small steps any list may hold; each does one thing and carries no condition.

// Stops the level countdown, a running freeze and the hourglass; the time left stays.
class TickStopTimer : public TickBase {
  public:
    engine::Routine Tick() override;
    void Construct(std::shared_ptr<GameTopBar> gameTopBar);

  private:
    std::shared_ptr<GameTopBar> _gameTopBar;
};

// Taps on the board are ignored from now on.
class TickDisableInput : public TickBase {
  public:
    engine::Routine Tick() override;
    void Construct(std::shared_ptr<InputManager> inputManager);

  private:
    std::shared_ptr<InputManager> _inputManager;
};

// Closes the popups from the top down and ends once the last one has closed.
class TickCloseAllPopups : public TickBase {
  public:
    engine::Routine Tick() override;
    void Construct(std::shared_ptr<PopupManager> popupManager);

  private:
    std::shared_ptr<PopupManager> _popupManager;
};

// Sends the in-level UI away (ICloseGameplayObjects::CloseUI).
class TickCloseAllUI : public TickBase {
  public:
    engine::Routine Tick() override;
    void Construct(std::shared_ptr<di::SignalBus> signalBus);

  private:
    std::shared_ptr<di::SignalBus> _signalBus;
};

// Forgets the pre-level power-ups chosen for the level.
class TickResetMenuPlayPowerUpSpawn : public TickBase {
  public:
    engine::Routine Tick() override;
    void Construct(std::shared_ptr<IMenuPlayBoosterController> menuPlayBoosterController);

  private:
    std::shared_ptr<IMenuPlayBoosterController> _menuPlayBoosterController;
};

// Announces that play continues (SignalContinueGameplay).
class TickFireContinueGameplayEvent : public TickBase {
  public:
    engine::Routine Tick() override;
    void Construct(std::shared_ptr<di::SignalBus> signalBus);

  private:
    std::shared_ptr<di::SignalBus> _signalBus;
};

// Asks for a cloud-save synchronisation and does not wait for it.
class TickTriggerDataSynchronizeEvent : public TickBase {
  public:
    engine::Routine Tick() override;

    std::shared_ptr<di::SignalBus> _signalBus;
    PEV_INJECT_FIELDS(di::Field(&TickTriggerDataSynchronizeEvent::_signalBus))
};

// Asks the asset owners to release what nothing uses any more; the release is not waited
// for.
class TickUnloadUnusedAssets : public TickBase {
  public:
    engine::Routine Tick() override;
};

}  // namespace pev
