/*
 * Turns the bar's full event into a lost level: it flags the level-end record, then starts the
 * lose actions.
 */
#include "gameplay/board/platform_controller_game_looper_manager_middle_man.h"

#include "gameplay/board/platform_controller.h"
#include "gameplay/loop/game_looper_manager.h"

namespace pev {

PlatformControllerGameLooperManagerMiddleMan::PlatformControllerGameLooperManagerMiddleMan(
    engine::Ref<GameLooperManager> gameLooperManager,
    engine::Ref<PlatformController> platformController,
    di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndData)
    : _gameLooperManager(gameLooperManager), _levelEndData(levelEndData.Get()) {
    // If the bar does not resolve, nothing is subscribed and this object stays idle.
    if (PlatformController* bar = platformController.Get()) {
        _subscription = bar->OnPlatformFull().Subscribe([this] { OnPlatformFull(); });
    }
}

void PlatformControllerGameLooperManagerMiddleMan::OnPlatformFull() {
    // The carrier's record is replaced at each level start: read it now.
    if (_levelEndData && _levelEndData->Data) _levelEndData->Data->IsOutOfSpace = true;
    // Comes after the flag is set, so the lose actions can already read IsOutOfSpace from the
    // record.
    if (GameLooperManager* looper = _gameLooperManager.Get()) looper->StartLoseActions();
}

}  // namespace pev
