/*
 * Chooses a scene name and loads it as the single scene, all within Awake. The default stays
 * chosen unless the level is exactly 1; a missing core data model is logged and keeps the default.
 * Without a runtime, nothing loads.
 */
#include "startup/boot/first_loading_scene_from_menu_controller.h"

#include "foundation/models/core_data_model.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "platform/engine/runtime.h"
#include "platform/engine/scene_manager.h"

namespace pev {

void FirstLoadingSceneFromMenuController::Awake() {
    const std::string* next = &_defaultNextScene;
    if (!_coreDataModel) {
        engine::Debug::LogError(Format(kNoCoreData, _defaultNextScene), this);
    } else if (_coreDataModel->CurrentLevel() == 1) {
        next = &_firstSessionNextScene;
    }
    auto* runtime = engine::Runtime::Current();
    if (!runtime) return;
    runtime->Scenes().LoadScene(*next, engine::LoadSceneMode::Single);
}

}  // namespace pev
