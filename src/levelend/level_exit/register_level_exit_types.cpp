/*
 * Registers the level-exit buttons, the app-quit hook and the life rule's installer under their
 * class names.
 */
#include "levelend/level_exit/register_level_exit_types.h"

#include "levelend/level_exit/level_exit_buttons.h"
#include "levelend/level_exit/on_level_exit_try_spend_life_installer.h"
#include "platform/di/injectable_registry.h"
#include "ui/audio/audio_controller.h"

namespace pev {

void RegisterLevelExitTypes() {
    // _button is not declared in the listener but inherited from AbstractButtonListener, so each
    // button type has to register it for itself.
    di::RegisterComponent<LevelQuitPopupQuitButtonListener>("LevelQuitPopupQuitButtonListener")
        .Field("_button", &LevelQuitPopupQuitButtonListener::_button);
    di::RegisterComponent<RetryLevelPopupCloseButtonListener>("RetryLevelPopupCloseButtonListener")
        .Field("_button", &RetryLevelPopupCloseButtonListener::_button);
    di::RegisterComponent<RetryLevelPopupRetryButtonListener>("RetryLevelPopupRetryButtonListener")
        .Field("_button", &RetryLevelPopupRetryButtonListener::_button);
    // This type and the installer below have no fields to register; the controller gets its
    // services through Construct().
    di::RegisterComponent<GameQuitController>("GameQuitController");
    di::RegisterComponent<OnLevelExitTrySpendLifeInstaller>("OnLevelExitTrySpendLifeInstaller");
}

}  // namespace pev
