/*
 * Registers the button listeners and the opener's installer under string names, the listeners
 * together with the fields that can be reached by name.
 */
#include "levelend/level_play/register_level_play_types.h"

#include "levelend/level_play/level_play_buttons.h"
#include "levelend/level_play/level_play_opener_installer.h"
#include "levelend/level_play/open_level_play_popup_button_listener.h"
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
    using MapLevelButton = OpenLevelPlayPopupButtonListener;
    // The alias only shortens the member pointers; the registered name stays the full class name.
    // _button is inherited from the base class, tutorialArrowObject belongs to the listener
    // itself.
    di::RegisterComponent<MapLevelButton>("OpenLevelPlayPopupButtonListener")
        .Field("_button", &MapLevelButton::_button)
        .Field("tutorialArrowObject", &MapLevelButton::tutorialArrowObject);
    di::RegisterComponent<LevelPlayOpenerInstaller>("LevelPlayOpenerInstaller");
}

}  // namespace pev
