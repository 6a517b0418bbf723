/*
 * Keeps a win streak in two places: the saved stage in the model and a cached copy in memory. Once
 * the crown spawn has finished, the stage is cached and the saved one drops to the lowest, so the
 * streak is at stake while the level is played. A win resumes from the cache, while a loss clears
 * both.
 */
#include "gameplay/crown/crown_manager.h"

#include <algorithm>

#include "foundation/models/core_data_model.h"
#include "foundation/models/crown_data_model.h"
#include "platform/base/composite_format.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/debug.h"
#include "startup/signals/gameplay_signals.h"

namespace pev {

void CrownManager::Construct(std::shared_ptr<CoreDataModel> coreDataModel,
                             std::shared_ptr<di::SignalBus> signalBus,
                             std::shared_ptr<CrownDataModel> crownDataModel) {
    _coreDataModel = std::move(coreDataModel);
    _signalBus = std::move(signalBus);
    _crownDataModel = std::move(crownDataModel);
    if (_signalBus) {
        // The handlers capture this, so the subscriptions must end before the object does; the
        // destructor calls Dispose for that.
        _levelQuitSubscription = _signalBus->Subscribe<SignalLevelQuit>(
            [this](const SignalLevelQuit& signal) { OnLevelExit(signal); });
        _gameQuitSubscription = _signalBus->Subscribe<SignalGameQuit>(
            [this](const SignalGameQuit& signal) { OnGameQuit(signal); });
    }
}

void CrownManager::Dispose() {
    _levelQuitSubscription.Reset();
    _gameQuitSubscription.Reset();
}

int CrownManager::SavedStage() const {
    return _crownDataModel ? _crownDataModel->GetStage() : 0;
}

int CrownManager::CurrentLevel() const {
    return _coreDataModel ? _coreDataModel->CurrentLevel() : 0;
}

void CrownManager::SetCrownStage(int newStage) {
    if (!_crownDataModel) {
        engine::Debug::LogError("Crown Manager | No crown model to set the stage on.");
        return;
    }
    // With 3 saved, a request for 4 becomes 3 and counts as unchanged, so no event fires.
    newStage = std::clamp(newStage, MinCrownStage, MaxCrownStage);
    const int current = _crownDataModel->GetStage();
    if (newStage == current) {
        engine::Debug::Log(Format(kAlreadyLog, newStage, current));
        _crownDataModel->UpdateModel(newStage, 0);
        return;
    }
    _crownDataModel->UpdateModel(newStage, newStage - current);
    engine::Debug::Log(Format(kSetLog, newStage));
    _onStageChanged.Invoke(newStage);
}

void CrownManager::TryIncreaseCrownStage() {
    if (CurrentLevel() < MinOpeningLevel) return;
    if (_cachedCrownStage < 1) {
        SetCrownStage(SavedStage() + 1);
        return;
    }
    engine::Debug::Log(kFromCacheLog);
    // The cache is used once: with 2 cached and 0 saved, a win gives 3, and the next win counts
    // from the saved stage unless the cache is filled again.
    const int cached = _cachedCrownStage;
    _cachedCrownStage = 0;
    SetCrownStage(cached + 1);
}

void CrownManager::ResetToLowest() {
    _cachedCrownStage = MinCrownStage;
    SetCrownStage(MinCrownStage);
}

void CrownManager::ResetCrownStage() {
    ResetToLowest();
}

void CrownManager::TrySetCrownStage(int newStage) {
    if (CurrentLevel() >= MinOpeningLevel) SetCrownStage(newStage);
}

void CrownManager::OnLevelExit(const SignalLevelQuit& signal) {
    if (signal.isGameWin) return;
    ResetToLowest();
}

void CrownManager::OnGameQuit(const SignalGameQuit& signal) {
    // Quitting before the first input costs nothing: cache and stage stay as they are.
    if (!signal.isFirstInputReceived || signal.isGameWin) return;
    ResetToLowest();
}

void CrownManager::OnCrownSpawnFinished() {
    CacheAndResetCrownStage();
}

void CrownManager::CacheAndResetCrownStage() {
    // Must come before the reset, which overwrites the saved stage.
    _cachedCrownStage = SavedStage();
    engine::Debug::Log(std::string(kCachedLog) + std::to_string(_cachedCrownStage));
    SetCrownStage(MinCrownStage);
}

std::vector<std::string> CrownManager::GetBallsToBeSpawned() const {
    // Stage 2 gives three names, or fewer if the list is shorter. Ask before OnCrownSpawnFinished,
    // which puts the stage back to 0 and so leaves one name.
    const auto count = static_cast<std::size_t>(std::max(0, SavedStage() + 1));
    const auto end =
        _crownGifts.begin() + static_cast<std::ptrdiff_t>(std::min(count, _crownGifts.size()));
    return {_crownGifts.begin(), end};
}

}  // namespace pev
