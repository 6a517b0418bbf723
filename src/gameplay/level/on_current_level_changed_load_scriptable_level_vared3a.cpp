/*
 * Requests the current level's asset at construction unless the carrier already holds it. The load
 * routine waits for the remote path, skips levels past the schedule's end, calls the loader, and
 * then reports itself initialized whether or not an asset arrived.
 */
#include "gameplay/level/on_current_level_changed_load_scriptable_level_vared3a.h"

#include <utility>

#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"

namespace pev {

OnCurrentLevelChangedLoadScriptableLevelVared3A::OnCurrentLevelChangedLoadScriptableLevelVared3A(
    std::shared_ptr<CoreDataModel> coreDataModel,
    di::WithId<"ScriptableLevel", std::shared_ptr<Carrier>> scriptableLevelCarrier,
    std::shared_ptr<LevelLoader<ScriptableLevelVared3A>> levelLoader,
    di::Optional<CoroutineRunner> coroutineRunner,
    di::Optional<LevelUnlockConfigInitializer> levelUnlockConfig)
    : OnCurrentLevelChangedLoadScriptableLevelBase(std::move(coreDataModel),
                                                   coroutineRunner.Get().get()),
      _scriptableLevelCarrier(std::move(scriptableLevelCarrier).Get()),
      _levelLoader(std::move(levelLoader)),
      _levelUnlockConfig(std::move(levelUnlockConfig).Get()) {
    // The parameter has been moved from, so the base's member is read. A missing model counts as
    // no level held.
    LoadCurrentLevelUnlessHeld(_coreDataModel && CarrierHoldsLevel(_coreDataModel->CurrentLevel()));
}

bool OnCurrentLevelChangedLoadScriptableLevelVared3A::CarrierHoldsLevel(int level) const {
    if (!_scriptableLevelCarrier) return false;
    const auto& held = _scriptableLevelCarrier->Data;
    // The number must match too: a held level 4 does not count when level 5 is current.
    return held && !held->IsDestroyRequested() && held->LevelNumber() == level;
}

bool OnCurrentLevelChangedLoadScriptableLevelVared3A::IsPastMaxLevel(int level) {
    const auto config = _levelUnlockConfig ? _levelUnlockConfig->CurrentData() : nullptr;
    const int maxLevelCount = config ? config->maximumLevelCount : 0;
    // With a count of 100, level 100 still loads and 101 is stopped; a missing config gives 0,
    // which stops nothing.
    if (maxLevelCount <= 0 || level <= maxLevelCount) return false;
    // Remembers just the last level warned about, so repeated calls for it log once and a
    // different level logs again.
    if (_warnedPastMaxLevel != level) {
        _warnedPastMaxLevel = level;
        engine::Debug::LogWarning(Format(kPastMaxLevel, level, maxLevelCount));
    }
    return true;
}

tasks::FrameTask<> OnCurrentLevelChangedLoadScriptableLevelVared3A::LoadNewLevelCor(int level) {
    auto wait = WaitForRemotePathAsync();
    const bool alive = co_await std::move(wait);
    // After a false result no member is touched: nothing is loaded and the initialized flag is not
    // set.
    if (!alive) co_return;
    // The outcome is not used: a failed load still lets the boot go on, and the play button
    // retries after a download.
    if (_levelLoader && !IsPastMaxLevel(level)) _levelLoader->Load(level);
    SetIsInitialized(true);
}

}  // namespace pev
