/*
 * Tells the injected audio controller to start the game scene's sounds, then ends at once without
 * waiting for them.
 */
#include "ticks/start/tick_start_game_scene_sounds.h"

#include <utility>

namespace pev {

void TickStartGameSceneSounds::Construct(std::shared_ptr<AudioController> audioController) {
    _audioController = std::move(audioController);
}

engine::Routine TickStartGameSceneSounds::Tick() {
    _audioController->StartGameSceneSounds();
    co_return;
}

}  // namespace pev
