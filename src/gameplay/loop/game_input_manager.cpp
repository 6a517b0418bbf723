/*
 * Raises an event for reported input, and a debug click when a test user with the toggle on
 * presses mouse button 0.
 */
#include "gameplay/loop/game_input_manager.h"

#include "foundation/models/core_data_model.h"
#include "platform/engine/input.h"

namespace pev {

void GameInputManager::Construct(std::shared_ptr<CoreDataModel> coreDataModel) {
    _coreDataModel = std::move(coreDataModel);
}

void GameInputManager::OnFirstInputReceived() {
    // Set before the raise, so that a listener reading the flag sees true.
    FirstInputReceived = true;
    onFirstInput_.Invoke();
}

void GameInputManager::Update() {
    if (_coreDataModel && _coreDataModel->IsTestUser() && _isRightClickDebugToggleOn &&
        engine::Input::GetMouseButtonDown(0)) {
        onDebugClick_.Invoke();
    }
}

}  // namespace pev
