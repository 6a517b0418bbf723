#include "levelend/level_play/register_level_play_types.h"

#include "levelend/level_play/level_play_buttons.h"
#include "platform/di/injectable_registry.h"
#include "ui/audio/audio_controller.h"

namespace pev {

void RegisterLevelPlayTypes() {
    di::RegisterComponent<LevelPlayButtonListener>("LevelPlayButtonListener")
        .Field("_button", &LevelPlayButtonListener::_button)
        .Field("_gameScene", &LevelPlayButtonListener::_gameScene);
    di::RegisterComponent<GameLiteLevelPlayButtonListener>("GameLiteLevelPlayButtonListener")
        .Field("_button", &GameLiteLevelPlayButtonListener::_button)
        .Field("_gameScene", &GameLiteLevelPlayButtonListener::_gameScene);
}

}  // namespace pev
