/*
 * Implements level steps as coroutines that each make one call on a service, the signal bus or a
 * static helper. Only the popup step can suspend; the others finish in a single pass. Steps that
 * use a service or bus need it injected before Tick runs, because Tick uses the pointer directly.
 */
#include "ticks/common/common_ticks.h"

#include "foundation/device/device_info.h"
#include "gameplay/board/input_manager.h"
#include "gameplay/powerups/i_menu_play_booster_controller.h"
#include "gameplay/topbar/game_top_bar.h"
#include "platform/di/signal_bus.h"
#include "startup/signals/gameplay_signals.h"
#include "startup/signals/level_signals.h"
#include "ui/popup/popup_manager.h"

namespace pev {

void TickStopTimer::Construct(std::shared_ptr<GameTopBar> gameTopBar) {
    _gameTopBar = std::move(gameTopBar);
}

engine::Routine TickStopTimer::Tick() {
    _gameTopBar->StopTimeCounting();
    // With no co_yield in the body, this co_return is what makes the function a coroutine and so
    // produces the Routine; the other single-pass steps rely on it too.
    co_return;
}

void TickDisableInput::Construct(std::shared_ptr<InputManager> inputManager) {
    _inputManager = std::move(inputManager);
}

engine::Routine TickDisableInput::Tick() {
    _inputManager->DisableInput();
    co_return;
}

void TickCloseAllPopups::Construct(std::shared_ptr<PopupManager> popupManager) {
    _popupManager = std::move(popupManager);
}

engine::Routine TickCloseAllPopups::Tick() {
    // The close-all routine itself, not AllPopupClosed: that event is also raised on the
    // way, before the last pop-out has ended.
    engine::Coroutine closing = _popupManager->CloseAllPopups();
    // An empty handle leaves nothing to wait for, so the step ends at once; otherwise it stays
    // suspended until the closing routine ends.
    if (closing) co_yield closing;
}

void TickCloseAllUI::Construct(std::shared_ptr<di::SignalBus> signalBus) {
    _signalBus = std::move(signalBus);
}

engine::Routine TickCloseAllUI::Tick() {
    // Fires only the UI member of the family; balls, level objects and terrain have signals of
    // their own.
    _signalBus->Fire(ICloseGameplayObjects::CloseUI{});
    co_return;
}

void TickResetMenuPlayPowerUpSpawn::Construct(
    std::shared_ptr<IMenuPlayBoosterController> menuPlayBoosterController) {
    _menuPlayBoosterController = std::move(menuPlayBoosterController);
}

engine::Routine TickResetMenuPlayPowerUpSpawn::Tick() {
    _menuPlayBoosterController->ResetData();
    co_return;
}

void TickFireContinueGameplayEvent::Construct(std::shared_ptr<di::SignalBus> signalBus) {
    _signalBus = std::move(signalBus);
}

engine::Routine TickFireContinueGameplayEvent::Tick() {
    _signalBus->Fire(SignalContinueGameplay{});
    co_return;
}

// There is no Construct here: the bus arrives through the field injection declared in the header.
engine::Routine TickTriggerDataSynchronizeEvent::Tick() {
    _signalBus->Fire(IUpdateServerUserData::UpdateServerUserData{});
    co_return;
}

engine::Routine TickUnloadUnusedAssets::Tick() {
    DeviceInfo::UnloadUnusedAssets();
    co_return;
}

}  // namespace pev
