/*
 * Takes over the last step of the base check, once its wait is over or there was nothing to wait
 * for. The win count is stored before the load starts; a missing core data model skips only that
 * step.
 */
#include "startup/boot/first_session_initialization_checker.h"

#include "foundation/async/task_extensions.h"
#include "foundation/models/core_data_model.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "platform/engine/preferences.h"
#include "startup/scenes/scene_loader.h"

namespace pev {

void FirstSessionInitializationChecker::StoreLevelWinCountIfMissing(int currentLevel) {
    if (engine::Preferences::HasKey(ZoduruIntKey)) return;
    // Level 1 has no win to count, so the key stays absent. A player on level 5 gets 4 stored.
    if (currentLevel < 2) return;
    engine::Preferences::SetInt(ZoduruIntKey, currentLevel - 1);
}

void FirstSessionInitializationChecker::LoadNextScene() {
    if (_coreDataModel) {
        StoreLevelWinCountIfMissing(_coreDataModel->CurrentLevel());
    } else {
        engine::Debug::LogError(kNoCoreData, this);
    }
    if (!_sceneLoader) {
        // Leaving without the loader's steps beats staying at boot.
        engine::Debug::LogError(Format(kNoSceneLoader, _loadScene), this);
        InitializationChecker::LoadNextScene();
        return;
    }
    // The loader's task never fails; nobody waits for it here.
    TaskExtensions::FireAndForget(_sceneLoader->LoadSceneAsync(_loadScene));
}

}  // namespace pev
