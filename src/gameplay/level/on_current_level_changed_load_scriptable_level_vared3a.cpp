#include "gameplay/level/on_current_level_changed_load_scriptable_level_vared3a.h"

#include <utility>

namespace pev {

OnCurrentLevelChangedLoadScriptableLevelVared3A::OnCurrentLevelChangedLoadScriptableLevelVared3A(
    std::shared_ptr<CoreDataModel> coreDataModel,
    di::WithId<"ScriptableLevel", std::shared_ptr<Carrier>> scriptableLevelCarrier,
    std::shared_ptr<LevelLoader<ScriptableLevelVared3A>> levelLoader,
    di::Optional<CoroutineRunner> coroutineRunner)
    : OnCurrentLevelChangedLoadScriptableLevelBase(std::move(coreDataModel),
                                                   coroutineRunner.Get().get()),
      _scriptableLevelCarrier(std::move(scriptableLevelCarrier).Get()),
      _levelLoader(std::move(levelLoader)) {
    LoadCurrentLevelUnlessHeld(_coreDataModel && CarrierHoldsLevel(_coreDataModel->CurrentLevel()));
}

bool OnCurrentLevelChangedLoadScriptableLevelVared3A::CarrierHoldsLevel(int level) const {
    if (!_scriptableLevelCarrier) return false;
    const auto& held = _scriptableLevelCarrier->Data;
    return held && !held->IsDestroyRequested() && held->LevelNumber() == level;
}

tasks::FrameTask<> OnCurrentLevelChangedLoadScriptableLevelVared3A::LoadNewLevelCor(int level) {
    auto wait = WaitForRemotePathAsync();
    const bool alive = co_await std::move(wait);
    if (!alive) co_return;
    // The outcome is not used: a failed load still lets the boot go on, and the play button
    // retries after a download.
    if (_levelLoader) _levelLoader->Load(level);
    SetIsInitialized(true);
}

}  // namespace pev
